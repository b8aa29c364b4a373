#include "word/word_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/core/utf8.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderers.h"
#include "field/balloon.h"
#include "field/letter.h"
#include "session/board_controller.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "kit/color_lerp.h"
#include "kit/color_manager.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "language/language_controller.h"
#include "ui/sound_manager.h"
#include "word/word_letter.h"

namespace letterloft {

WordController* WordController::Instance = nullptr;
std::u32string WordController::GeneratedWord;
int WordController::LetterIndex = 0;
engine::Event<const std::string&> WordController::onRefused;

ENGINE_STATIC_RESET(WordController) {
  WordController::Instance = nullptr;
  WordController::onRefused.clear();
  WordController::GeneratedWord.clear();
  WordController::LetterIndex = 0;
}

namespace {

// The em of a glyph renderer's letter in world units: its quad is the font box of the
// glyph, `height` tall in the renderer's own units.
float glyphEm(const engine::GlyphRenderer& g) {
  constexpr float kProbe = 100;
  const engine::FontMetrics& fonts = engine::Engine::current().fonts();
  const engine::Vec2 box = fonts.measure(engine::EncodeUtf8(g.glyph), kProbe);
  const float boxPerEm = box.y > 0 ? box.y / kProbe : 1;
  return g.height * std::abs(g.transform().lossyScale().y) / boxPerEm;
}

std::string vectorText(engine::Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

}  // namespace

void WordController::awake() {
  Instance = this;
  if (letterHolder)
    _horizontalLayoutGroup = letterHolder->gameObject().getComponent<engine::HorizontalLayoutGroup>();
}

// Handlers hold a weak reference: the session outlives nothing here, but a bar destroyed
// on its own must not be called back.
void WordController::start() {
  if (!GameManager::Instance) return;
  engine::Ref<WordController> self(this);
  GameManager::Instance->onNewGame += [self] {
    if (self) self->handleNewGame();
  };
  GameManager::Instance->onResume += [self] {
    if (self) self->handleGameResume();
  };
}

void WordController::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void WordController::handleNewGame() { updateWordCount(); }

void WordController::handleGameResume() {
  GeneratedWord.clear();
  LetterIndex = 0;
  _nextLetter = _letters.empty() ? engine::Ref<WordLetter>() : _letters.front();
}

void WordController::updateWordCount() {
  if (!wordCount) return;
  const auto& game = *GameManager::Game;
  // The endless mode has no plan to count against: its words are a plain count.
  wordCount->text = GameConfig::Mode == GameType::Endless
                        ? std::to_string(game.foundWords)
                        : std::to_string(game.foundWords) + "/" + std::to_string(game.wordLengthArray.size());
}

// The holder may have other children (the skip button): the tiles are moved ahead of
// them, in order.
void WordController::buildWord() {
  resetWord();
  const engine::Vec3 s = calculateSize();
  for (int i = 0; i < GameManager::Game->wordLength; ++i) _letters.push_back(makeTile(i, s));
  for (auto it = _letters.rbegin(); it != _letters.rend(); ++it)
    if (*it) (*it)->transform().setAsFirstSibling();
  if (LetterIndex < static_cast<int>(_letters.size())) _nextLetter = _letters[LetterIndex];
  _takesLetter = static_cast<bool>(_nextLetter);
  onWordBuilt(static_cast<int>(_letters.size()));
}

engine::Ref<WordLetter> WordController::makeTile(int i, engine::Vec3 size) {
  engine::GameObject& tile = engine::instantiate(letterTemplate, letterHolder);
  tile.transform().setLocalPosition({0, 0, 0});
  tile.transform().setLocalScale({1, 1, 1});
  tile.transform().setLocalScale({0, 0, 0});
  if (engine::RectTransform* r = tile.rectTransform()) {
    r->setSizeDelta({size.x, size.y});
    r->setAnchoredPosition({0, 0});
  }
  engine::Ref<WordLetter> letter(tile.getComponent<WordLetter>());
  kit::Moves::instance->executeWithDelay(
      [letter] {
        if (letter) letter->openAnim();
      },
      static_cast<float>(i) * TileStagger);
  return letter;
}

void WordController::addLetter(Balloon& b) {
  if (b.type == BallonType::Score) return;
  Letter* glyph = b.letter.get();
  WordLetter* tile = _nextLetter.get();
  // Without a tile to fly into (the bar is torn down) the letter is not taken.
  if (!glyph || !tile) return;
  GeneratedWord += glyph->letter;
  fallAnimation(*glyph);
  engine::destroy(b.gameObject());
  ++LetterIndex;
  if (LetterIndex < static_cast<int>(_letters.size())) {
    _nextLetter = _letters[LetterIndex];
  } else {
    _takesLetter = false;
    checkWord();
    --LetterIndex;
  }
  onLetterAdded();
}

// The letter flies as an interface text, so no bar or panel covers it on its way, and it
// lands at exactly the size the tile then shows. The tile's text stays empty while the
// letter is in flight, so a letter cannot be taken back before it has landed.
void WordController::fallAnimation(const Letter& glyph) {
  engine::Ref<WordLetter> tile = _nextLetter;
  tile->center = tile->transform().find("Center");
  const engine::Transform& target = tile->center ? *tile->center : tile->transform();
  engine::GameObject& flying = makeFlyingLetter(glyph, *tile);
  auto m = kit::Move::create(flying);
  m->moveType = kit::MoveType::WORLD;
  m->obj.endPosition = target.position();
  // At rest a tile stands at scale 1 in the letter holder; a tile still opening (or
  // bouncing) must not shrink or swell where the letter lands.
  const float end = letterHolder->lossyScale().y / flying.transform().parent()->lossyScale().y;
  m->obj.endScale = {end, end, end};
  m->curveY = parabola;
  m->animTime = FlightTime;
  const char32_t letter = glyph.letter;
  engine::Ref<engine::GameObject> flyingRef(flying);
  engine::Ref<WordController> self(this);
  const int index = LetterIndex;
  m->callback = [self, tile, flyingRef, letter, index] {
    if (flyingRef) engine::destroy(*flyingRef);
    if (!tile) return;
    tile->bounce();
    tile->setLetter(std::u32string_view(&letter, 1));
    if (self) self->onLetterLanded(index);
  };
  m->run();
}

engine::GameObject& WordController::makeFlyingLetter(const Letter& glyph, const WordLetter& tile) {
  engine::Transform* layer = flightLayer ? flightLayer : wordHolder;
  auto& flying = engine::createRectObject("FlyingLetter", layer);
  auto& text = flying.addComponent<engine::Text>();
  text.text = engine::EncodeUtf8(glyph.letter);
  text.fontSize = tile.display ? tile.display->fontSize : 0;
  const engine::GlyphRenderer* mesh = glyph.meshRenderer;
  if (mesh) {
    text.color = mesh->color;
    // The balloon letter's ring flies with it.
    text.outline = mesh->outline;
    text.outlineColor = mesh->outlineColor;
  }
  flying.rectTransform()->setSizeDelta({text.fontSize * 2, text.fontSize * 2});
  const engine::Vec3 from = glyph.transform().position();
  flying.transform().setPosition({from.x, from.y, layer->position().z});
  // The glyph's quad is its font box tall; a text's font size is its em. Both come from
  // the same font measure, so the ratio of the two ems sets the starting scale.
  const float textEm = text.fontSize * layer->lossyScale().y;
  const float s = mesh && textEm > 0 ? glyphEm(*mesh) / textEm : 1;
  flying.transform().setLocalScale({s, s, s});
  // From the balloon's glyph colour to the tile's ink on the way, so it reads on the sky
  // and lands as the letter the tile then shows.
  if (kit::ColorManager::instance && tile.display) {
    kit::ColorLerp ink(text);
    ink.end = tile.display->color;
    ink.animTime = FlightTime;
    ink.run();
  }
  return flying;
}
void WordController::checkWord() {
  const bool found = GameManager::Game->wordLength == static_cast<int>(GeneratedWord.size()) &&
                     LanguageController::isWord(GeneratedWord);
  if (found)
    wordFound();
  else
    notFound();
}

// The session advances the plan first, so subscribers already see the new found count and
// the next word's length.
void WordController::wordFound() {
  GameManager::Instance->sectionCompleted();
  const std::u32string word = GeneratedWord;
  onWordFound(word);
  updateWordCount();
}

void WordController::notFound() {
  onWordNotFound();
  engine::Ref<WordController> self(this);
  GameManager::ScheduleStep(
      [self] {
        if (self) self->clearWord();
      },
      ClearDelay);
}

void WordController::clearWord() {
  if (BoardController::Instance) BoardController::Instance->RaiseBottomLimit(1);
  GeneratedWord.clear();
  LetterIndex = 0;
  _nextLetter = _letters.empty() ? engine::Ref<WordLetter>() : _letters.front();
  _takesLetter = static_cast<bool>(_nextLetter);
  LanguageController::ResetNodes();
  for (auto& l : _letters)
    if (l) l->wrongAnim();
  if (SoundManager::Instance) SoundManager::Instance->WrongWord();
}

void WordController::RefusePress(const std::string& target) {
  if (SoundManager::Instance) SoundManager::Instance->Refused();
  onRefused(target);
}

void WordController::removeLetter() {
  if (!_takesLetter) {
    // In a game only: after a loss or a win the button's press means nothing.
    if (GameManager::IsPlaying) RefusePress("RemoveLetterButton");
    return;
  }
  const int last = LetterIndex - 1;
  if (!GeneratedWord.empty() && last >= 0 && last < static_cast<int>(_letters.size()) &&
      _letters[last] && _letters[last]->hasLetter()) {
    if (BoardController::Instance) BoardController::Instance->RaiseBottomLimit(0.25f);
    GeneratedWord.pop_back();
    LetterIndex = last;
    _letters[last]->setLetter({});
    _nextLetter = _letters[last];
    LanguageController::parentNode();
    if (SoundManager::Instance) SoundManager::Instance->RemoveLetter();
  }
  onLetterRemoved();
}

bool WordController::skipWord() {
  if (!_takesLetter) return false;
  _takesLetter = false;
  GameManager::Instance->sectionCompleted();
  onWordSkipped();
  updateWordCount();
  return true;
}

float WordController::closeWord() {
  _takesLetter = false;
  for (std::size_t i = 0; i < _letters.size(); ++i) {
    engine::Ref<WordLetter> letter = _letters[i];
    kit::Moves::instance->executeWithDelay(
        [letter] {
          if (letter) letter->closeAnim();
        },
        static_cast<float>(i) * TileStagger);
  }
  if (_letters.empty()) return 0;
  return static_cast<float>(_letters.size() - 1) * TileStagger + WordLetter::AnimTime;
}

void WordController::resetWord() {
  for (auto& l : _letters)
    if (l) engine::destroy(l->gameObject());
  GeneratedWord.clear();
  _letters = {};
  _nextLetter.reset();
  _takesLetter = false;
  LetterIndex = 0;
}

engine::Vec3 WordController::calculateSize(int l) {
  const int m = std::max(6, l);
  _wordScale = 6.0f / static_cast<float>(m);
  const float width = wordHolder ? wordHolder->rect().w : 0;
  const float w = width * tileShare / static_cast<float>(m);
  return {w, w, 0};
}

engine::Vec3 WordController::calculateSize() { return calculateSize(GameManager::Game->wordLength); }

void WordController::resizeWord(int /*amount*/) {
  const engine::Vec3 a = calculateSize(GameManager::Game->wordLength);
  const engine::Vec3 b = calculateSize(GameManager::Game->wordLength + 1);
  engine::Debug::Log(vectorText(a) + "  " + vectorText(b));
  startRoutine(resizeRoutine(a.x, b.x));
}

// Counts game time, so a resize halts while the game's time is stopped.
engine::Routine WordController::resizeRoutine(float start, float end) {
  float t = 0;
  while (t < ResizeTime) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
    const float p = t / ResizeTime;
    onResize(engine::lerp(start, end, p), p);
    refreshSizeFitter();
  }
  co_await engine::NextFrame{};
  onResize(end, 1);
  refreshSizeFitter();
}

void WordController::refreshSizeFitter() {
  if (!_horizontalLayoutGroup) return;
  _horizontalLayoutGroup->setEnabled(false);
  _horizontalLayoutGroup->setEnabled(true);
}

}  // namespace letterloft
