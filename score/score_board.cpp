/*
 * Keeps score while an endless game runs and shows it. start either calls init, which hooks the
 * board to its events, or removes the board. From then on a popped balloon or a found word ends in
 * addScore, which scales the gain by Multiplier, reports the new total, compares it with the
 * stored record and refreshes the texts. Refreshing the running score also restarts its pulse.
 * onDestroy undoes what would outlive the board: the static pop handler and Instance.
 */
#include "score/score_board.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/rect_transform.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/core/utf8.h"
#include "field/balloon.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "kit/transform_extentions.h"
#include "services/analytics.h"
#include "word/word_controller.h"

namespace letterloft {

ScoreBoard* ScoreBoard::Instance = nullptr;
float ScoreBoard::Multiplier = 1.0f;

ENGINE_STATIC_RESET(ScoreBoard) {
  ScoreBoard::Instance = nullptr;
  ScoreBoard::Multiplier = 1.0f;
}

// Multiplier is static, so it is set back here: a factor raised in one scene does not carry over
// to the next board.
void ScoreBoard::awake() {
  Multiplier = 1.0f;
  Instance = this;
}

void ScoreBoard::start() {
  if (GameConfig::Mode == GameType::Endless) {
    init();
    return;
  }
  if (highScore) engine::destroy(*highScore);
  if (scoreBoard) engine::destroy(*scoreBoard);
  engine::destroy(*this);
}

// The flag is needed because a board that never ran init holds no token of its own to remove.
// Instance is cleared only while it still points here, so a newer board that woke first keeps its
// place.
void ScoreBoard::onDestroy() {
  // The pop event is static and outlives the scene.
  if (_subscribedToPops) Balloon::OnBalloonPop.remove(_popToken);
  _subscribedToPops = false;
  if (Instance == this) Instance = nullptr;
}

// Meant to run once per board: a second call would add the handlers again and overwrite _popToken,
// leaving onDestroy able to remove only the later one.
void ScoreBoard::init() {
  if (scoreBoard) scoreBoard->setActive(true);
  // Each handler tests this reference before use, since an event may fire after the board is gone.
  engine::Ref<ScoreBoard> self(this);
  if (GameManager::Instance)
    GameManager::Instance->onNewGame.add([self] {
      if (self) self->handleNewGame();
    });
  if (WordController::Instance)
    WordController::Instance->onWordFound.add([self](const std::u32string& word) {
      if (self) self->handleWordFound(word);
    });
  _popToken = Balloon::OnBalloonPop.add([self](Balloon& b) {
    if (self) self->handleBallonPopped(b);
  });
  _subscribedToPops = true;
  updateDisplay();
  updateHighScore();
}

void ScoreBoard::handleNewGame() {
  _score = 0;
  updateDisplay();
}

void ScoreBoard::handleBallonPopped(Balloon& b) {
  spawnPoint(b);
  addScore(b.score);
}

void ScoreBoard::handleWordFound(const std::u32string& word) {
  engine::Debug::Log("word found " + engine::EncodeUtf8(word));
  // Clamping to 3..10 keeps the index within the eight entries of Scores. Five letters give index
  // 2 and 7 points; twelve letters count as ten and give 57. The size counts code points, so an
  // accented letter stored as one code point is one letter.
  const int length = std::clamp(static_cast<int>(word.size()), 3, 10);
  addScore(Scores[static_cast<std::size_t>(length - 3)]);
}

void ScoreBoard::addScore(int s) {
  _score += static_cast<int>(Multiplier * static_cast<float>(s));  // truncated toward zero
  Analytics::ScoreReached(_score);
  // The record is compared with the running total, not the gain, and its text is redrawn only when
  // it changed.
  if (CheckHighScore(_score)) updateHighScore();
  updateDisplay();
}

// Examples: Multiplier 2 and 3 points give "+6"; Multiplier 1.5 and 3 points give "+4.5".
std::string ScoreBoard::pointText(int points) {
  const float value = Multiplier * static_cast<float>(points);
  // The limit keeps the cast to long long in range; larger values take the path below.
  if (value == std::trunc(value) && std::fabs(value) < 1e9f)
    return "+" + std::to_string(static_cast<long long>(value));
  char buffer[32];
  // to_chars writes the shortest text that reads back as the same float, without trailing zeros
  // and whatever the locale.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return "+" + std::string(buffer, ec == std::errc{} ? end : buffer);
}

// The label is made on the camera canvas, where the balloon's world position gives it
// its anchored position, and then shown on the overlay at that anchored position.
void ScoreBoard::spawnPoint(Balloon& balloon) {
  // Without a template or canvas only the label is skipped; the points still count, because the
  // caller adds them itself.
  if (!pointTemplate || !cameraCanvas || !overlayCanvas) return;
  engine::GameObject& label = engine::instantiate(pointTemplate, cameraCanvas);
  engine::Transform& t = label.transform();
  kit::TransformExtentions::ResetTransform(t);
  const engine::Vec3 at = balloon.transform().position();
  // The canvas plane's depth is kept: only x and y come from the balloon.
  t.setPosition({at.x, at.y, t.position().z});
  engine::RectTransform* rect = label.rectTransform();
  // Read while the label still hangs on the camera canvas; after setParent the value would no
  // longer be the one to restore.
  const engine::Vec2 anchored = rect ? rect->anchoredPosition() : engine::Vec2{};
  t.setParent(overlayCanvas);
  if (rect) rect->setAnchoredPosition(anchored);
  t.setLocalScale({1, 1, 1});
  const std::string text = pointText(balloon.score);
  for (engine::Text* shown : label.getComponentsInChildren<engine::Text>(true)) shown->text = text;
  if (!kit::Moves::instance) return;

  auto rise = kit::Move::create(label);
  // The end position is in world space, so the rise is scaled by the canvas: at a lossy scale of
  // 0.01, 200 canvas units become 2 world units.
  rise->moveType = kit::MoveType::WORLD;
  // Canvas units of the overlay, in world units.
  rise->obj.endPosition =
      t.position() + engine::Vec3{0, kPointRise * overlayCanvas->lossyScale().y, 0};
  rise->animTime = kPointTime;
  // The rise alone destroys the label when it ends; the fade lasts equally long and has no
  // callback. The reference covers a label that is already gone by then.
  engine::Ref<engine::GameObject> ref(label);
  rise->callback = [ref] {
    if (ref) engine::destroy(*ref);
  };
  rise->run();
  auto fade = kit::Move::create(label);
  fade->obj.endScale = {0, 0, 0};
  fade->animTime = kPointTime;
  fade->curve = shrink;
  fade->run();
}

void ScoreBoard::updateDisplay() {
  const std::string text = std::to_string(_score);
  if (display) display->text = text;
  if (endScore) endScore->text = text;
  pulse();
}

void ScoreBoard::pulse() {
  if (!display) return;
  if (_pulse) _pulse->stop();
  _pulse.reset();
  // Starts from full size again, so a pulse cut off halfway does not leave the text enlarged.
  display->transform().setLocalScale({1, 1, 1});
  if (!kit::Moves::instance) return;
  auto up = kit::Move::create(display->gameObject());
  up->obj.endScale = {kPulseScale, kPulseScale, kPulseScale};
  up->animTime = kPulseTime;
  engine::Ref<ScoreBoard> self(this);
  up->callback = [self] {
    if (!self || !self->display || !kit::Moves::instance) return;
    auto down = kit::Move::create(self->display->gameObject());
    down->obj.endScale = {1, 1, 1};
    down->animTime = kPulseTime;
    self->_pulse = down;
    down->run();
  };
  // Stored before run, so this assignment can never replace the down half that the callback puts
  // in _pulse.
  _pulse = up;
  up->run();
}

void ScoreBoard::updateHighScore() {
  if (highScoreDisplay) highScoreDisplay->text = std::to_string(GetHighScore());
}

int ScoreBoard::GetHighScore() { return engine::Prefs::GetInt(PrefsManager::kHighScore, 0); }

void ScoreBoard::SetHighScore(int s) { engine::Prefs::SetInt(PrefsManager::kHighScore, s); }

// Only a strictly higher score counts: with 50 stored, 50 returns false, while 51 is stored and
// returns true.
bool ScoreBoard::CheckHighScore(int s) {
  if (GetHighScore() >= s) return false;
  SetHighScore(s);
  return true;
}

}  // namespace letterloft
