#include "session/game_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "session/board_controller.h"
#include "game/game_config.h"
#include "game/prefs_manager.h"
#include "kit/moves.h"
#include "kit/vibration_manager.h"
#include "language/language_controller.h"
#include "services/ad_bridge.h"
#include "services/remote_config.h"
#include "services/remote_keys.h"
#include "tutorial/tutorial_controller.h"
#include "ui/safe_area.h"
#include "ui/sound_manager.h"
#include "ui/ui_controller.h"

namespace letterloft {

namespace {

// 60 frames a second: smooth enough for the rising balloons without draining a phone.
constexpr int kTargetFrameRate = 60;

// A level won and a game lost each have their own sound (not the word's chime).
void playWin() {
  if (SoundManager::Instance) SoundManager::Instance->Win();
}

void playGameOver() {
  if (SoundManager::Instance) SoundManager::Instance->GameOver();
}

// The session drives components of the same scene; a scene built without one of them
// (a headless test, a tool) skips its steps instead of failing.
BoardController* board() { return BoardController::Instance; }
UIController* screens() { return UIController::Instance; }

}  // namespace

GameManager* GameManager::Instance = nullptr;
std::unique_ptr<letterloft::Game> GameManager::Game =
    std::make_unique<letterloft::Game>(std::array<int, 3>{3, 3, 3});
bool GameManager::IsPlaying = false;

ENGINE_STATIC_RESET(GameManager) {
  GameManager::Instance = nullptr;
  GameManager::Game = std::make_unique<letterloft::Game>(std::array<int, 3>{3, 3, 3});
  GameManager::IsPlaying = false;
}

void GameManager::awake() {
  // A remote rate of exactly 0 means "not tuned": the language model keeps its own.
  const float guideRate = RemoteConfig::GetFloatValue(RemoteKeys::GuideRate, RemoteKeys::GuideRateDefault);
  if (guideRate != 0) LanguageController::GuidedLetterRate = guideRate;
  // Ordinal, case-sensitive: only "normal" exactly is the normal mode. An empty remote
  // value reads as the default, so it is normal too.
  const std::string mode = RemoteConfig::GetStringValue(RemoteKeys::GameMode, RemoteKeys::GameModeDefault);
  GameConfig::Mode = mode == "normal" ? GameType::Normal : GameType::Endless;

  Instance = this;
  // The engine has no vertical-sync or multi-touch switch to turn off: the headless and
  // desktop loops never wait for vsync, and input delivers one primary pointer.
  engine::Application::setTargetFrameRate(kTargetFrameRate);

  kit::VibrationManager::Init(*this);
  AdBridge::Init();
}

void GameManager::start() {
  engine::Ref<GameManager> self(this);
  kit::Moves::instance->executeWithDelay(
      [self] {
        if (self) self->arrangeTop();
      },
      kArrangeTopDelay);
}

void GameManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameManager::arrangeTop() {
  if (!safeArea || !top || !bottom || !ceiling) {
    engine::Debug::LogWarning("GameManager.arrangeTop: safeArea, top, bottom or ceiling is not set");
    return;
  }
  const engine::RectTransform* rect = safeArea->gameObject().rectTransform();
  if (!rect) {
    engine::Debug::LogWarning("GameManager.arrangeTop: safeArea is not on an interface object");
    return;
  }
  const float h = top->transform().position().y - bottom->transform().position().y;
  const float a = rect->anchorMax().y;
  engine::Transform& c = ceiling->transform();
  engine::Vec3 p = c.position();
  p.y -= h * (1 - a) / safeArea->safeAreaScale;
  c.setPosition(p);
}

std::array<int, 3> GameManager::getWordLengths() const {
  if (lengthDatas.empty()) {
    engine::Debug::LogError("GameManager.getWordLengths: no level bands; playing three 3-letter words");
    return {3, 3, 3};
  }
  const int level = PrefsManager::GetLevel();
  // Band 0 serves level 0; band k serves the `count` of band k-1 levels after those of
  // the bands before. A level past the table plays the last band.
  std::size_t i = 0;
  long long s = 0;
  while (s < level && i < lengthDatas.size()) {
    s += lengthDatas[i].count;
    ++i;
  }
  const LengthData& band = lengthDatas[std::min(i, lengthDatas.size() - 1)];
  // Drawn in this order: first, second, third word.
  const int first = band.getLenght(1);
  const int second = band.getLenght(2);
  const int third = band.getLenght(3);
  return {first, second, third};
}

// The game that opens the write tutorial plays the sample word first, so the word bar has
// as many tiles as the sample has balloons.
void GameManager::newGame() {
  Game = std::make_unique<letterloft::Game>();
  if (const int sample = TutorialController::writeTutorialWordLength()) Game->setFirstWordLength(sample);
  LanguageController::ResetNodes();
  startPlaying();
  if (BoardController* b = board()) {
    b->ResetBoard();
    b->GenerateBoard();
  }
  onNewGame.invoke();
}

void GameManager::restart() { newGame(); }

void GameManager::nextLevel() { newGame(); }

void GameManager::resume() {
  LanguageController::ResetNodes();
  startPlaying();
  if (UIController* ui = screens()) {
    ui->closeGameOver();
    ui->closeGameWin();
  }
  if (BoardController* b = board()) {
    b->ResetBoard();
    b->GenerateBoard();
  }
  onResume.invoke();
}

// A fresh game drops whatever the one before it left scheduled.
void GameManager::startPlaying() {
  endSteps();
  _winPending = false;
  IsPlaying = true;
}

void GameManager::ScheduleStep(std::function<void()> step, float delay) {
  if (!Instance) {
    kit::Moves::instance->executeWithDelay(std::move(step), delay);
    return;
  }
  engine::Ref<GameManager> self(Instance);
  kit::Moves::instance->executeWithDelay(
      [self, steps = Instance->_steps, step = std::move(step)] {
        if (self && self->_steps == steps) step();
      },
      delay);
}

// The level's last word decides the game: from here on neither a balloon at the red line
// nor a further word changes it, and nothing restarts the spawner (play is off).
void GameManager::sectionCompleted() {
  if (!IsPlaying) return;
  if (Game->nextWord()) {
    IsPlaying = false;
    _winPending = true;
    if (BoardController* b = board()) b->PrepareForNextLevel();
    engine::Ref<GameManager> self(this);
    ScheduleStep(
        [self] {
          if (self) self->gameWin();
        },
        kOutcomeDelay);
  } else {
    if (BoardController* b = board()) b->PrepareForNextWord();
    ScheduleStep(
        [] {
          if (BoardController* b = board()) b->OnNextWordReady();
        },
        kNextWordDelay);
  }
}

void GameManager::gameWin() {
  if (!IsPlaying && !_winPending) return;
  endSteps();
  _winPending = false;
  PrefsManager::AddLevel(1);
  IsPlaying = false;
  playWin();
  if (UIController* ui = screens()) ui->openGameWin();
  onGameWin.invoke();
}

// The lost game's pending steps (its next word and that word's sounds and spawns, a wrong
// word's clear) are dropped; only the bursts of the cleared field and the screen go on.
void GameManager::gameOver() {
  if (!IsPlaying) return;
  endSteps();
  IsPlaying = false;
  playGameOver();
  if (BoardController* b = board()) b->ClearBoard();
  kit::Moves::instance->executeWithDelay(
      [] {
        if (UIController* ui = screens()) ui->openGameOver();
      },
      kOutcomeDelay);
  onGameOver.invoke();
}

}  // namespace letterloft
