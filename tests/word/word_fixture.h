#pragma once
// A headless word bar with just enough of the board around it: the session (for
// sectionCompleted), a board coordinator with a spawner and a thorn (for the thorn
// penalties), the sound effects, the tween and colour hosts, and a canvas holding the bar.
// The dictionary is a handful of words with lone-root letter trees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "field/thorn.h"
#include "game/asset_dirs.h"
#include "session/board_controller.h"
#include "session/game_manager.h"
#include "kit/color_manager.h"
#include "kit/moves.h"
#include "language/language_controller.h"
#include "language/language_pack.h"
#include "ui/sound_manager.h"
#include "word/word_controller.h"
#include "word/word_letter.h"

namespace word_test {

using namespace letterloft;

// The words the fixture's language knows (the list ends with a line feed, as the real
// ones do).
inline std::shared_ptr<const LanguagePack> fixturePack() {
  static const std::shared_ptr<const LanguagePack> pack = [] {
    auto p = std::make_shared<LanguagePack>();
    p->words = WordList::Parse("ARI\nKAR\nAŞK\nKEDİ\nKALEM\n", "fixture words");
    return std::shared_ptr<const LanguagePack>(std::move(p));
  }();
  return pack;
}

inline void installFixtureLanguage() {
  LanguageController::pack = fixturePack();
  LanguageController::words = &fixturePack()->words;
  for (int len = 3; len <= 7; ++len) LanguageController::MainNodes[len] = {&fixturePack()->tree(len), 0};
}

// One tile: background, "Center" marker and letter text, like the scene's template.
inline engine::Template tileTemplate() {
  return []() -> engine::GameObject& {
    auto& tile = engine::createRectObject("Tile");
    auto& bg = tile.addComponent<engine::Image>();
    bg.color = engine::Color::white;
    auto& letter = tile.addComponent<WordLetter>();
    engine::createRectObject("Center", &tile.transform());
    auto& label = engine::createRectObject("Text", &tile.transform());
    auto& text = label.addComponent<engine::Text>();
    letter.bg = &bg;
    letter.display = &text;
    return tile;
  };
}

class WordTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // The bar is 1000 canvas units wide: tiles of 1000 x 0.8 / 6 for words up to 6 letters.
  static constexpr float kBarWidth = 1000;

  WordTest() {
    engine::Debug::setEcho(false);
    engine::Prefs::openInMemory();
    installFixtureLanguage();
    engine.buildDeferred([this] { build(); });
    SoundManager::onSound += [this](const std::string& op, const std::string&) { sounds.push_back(op); };
    engine.frame();  // everything starts
  }
  ~WordTest() override { engine::Debug::setEcho(true); }

  // A balloon as the word bar receives it from the pop event: already disabled by its
  // pop, with its letter glyph as a child. It stands at `pos` in the world.
  Balloon& poppedBalloon(char32_t c, engine::Vec3 pos = {0, 4, 0}, BallonType type = BallonType::Letter) {
    auto& obj = engine::createGameObject("Balloon");
    obj.transform().setPosition(pos);
    auto& b = obj.addComponent<Balloon>();
    b.setEnabled(false);
    auto& glyph = engine::createGameObject("Letter", &obj.transform());
    auto& l = glyph.addComponent<Letter>();
    l.letter = c;
    b.letter = &l;
    b.type = type;
    return b;
  }
  // Pops the letters one per frame (the bar takes them between frames, as a press does).
  void spell(std::u32string_view letters) {
    for (char32_t c : letters) {
      word->addLetter(poppedBalloon(c));
      engine.frame();
    }
  }
  // A bar for a plan with these lengths, its tiles built and opened, in a game in play
  // (the session takes words only then).
  void startWord(std::array<int, 3> lengths) {
    GameManager::Game = std::make_unique<Game>(lengths);
    GameManager::IsPlaying = true;
    LanguageController::ResetNodes();
    word->buildWord();
    engine.runFor(1.0);
  }
  [[nodiscard]] std::string tileText(int i) const { return word->letters().at(i)->display->text; }
  [[nodiscard]] float thornY() const { return thornMarker->localPosition().y; }

  engine::Engine engine;
  WordController* word = nullptr;
  GameManager* session = nullptr;
  engine::GameObject* letterRow = nullptr;
  engine::Transform* thornMarker = nullptr;
  engine::Text* counter = nullptr;
  std::vector<std::string> sounds;

 private:
  void build() {
    auto& hosts = engine::createGameObject("Hosts");
    hosts.addComponent<kit::Moves>();
    hosts.addComponent<kit::ColorManager>();
    engine::createGameObject("Sound").addComponent<SoundManager>(AssetDirs::assets() / "sounds");

    auto& canvas = engine::createRectObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& holder = engine::createRectObject("WordHolder", &canvas.transform());
    holder.rectTransform()->setSizeDelta({kBarWidth, 200});
    letterRow = &engine::createRectObject("LetterHolder", &holder.transform());
    letterRow->rectTransform()->setSizeDelta({kBarWidth, 200});
    letterRow->addComponent<engine::HorizontalLayoutGroup>();
    // Another child of the row (the skip button's place): the tiles go ahead of it.
    engine::createRectObject("SkipButton", &letterRow->transform());
    auto& count = engine::createRectObject("WordCount", &canvas.transform());
    counter = &count.addComponent<engine::Text>();

    auto& field = engine::createGameObject("Field");
    auto& spawner = field.addComponent<BalloonGenerator>();  // wakes before the board
    auto& thornObj = engine::createGameObject("Thorn");
    thornMarker = &engine::createGameObject("Spikes", &thornObj.transform()).transform();
    auto& thorn = thornObj.addComponent<Thorn>();
    thorn.thornTransform = thornMarker;

    auto& game = engine::createGameObject("Game");
    session = &game.addComponent<GameManager>();
    auto& bar = engine::createGameObject("WordController");
    word = &bar.addComponent<WordController>();
    word->wordHolder = holder.rectTransform();
    word->letterHolder = letterRow->rectTransform();
    word->letterTemplate = tileTemplate();
    word->wordCount = counter;
    auto& board = game.addComponent<BoardController>();
    board.balloonGenerator = &spawner;
    board.thorn = &thorn;
    board.wordController = word;
  }
};

}  // namespace word_test
