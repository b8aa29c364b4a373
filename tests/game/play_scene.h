/*
 * Builds a small playable game for tests in steps that must keep their order. The constructor
 * points the static language state at a one-word tree and its glyphs; build() then creates the
 * objects, wires them by pointer, runs one frame and starts the log; run() plays on from there.
 * The component pointers are null until build() has run, so a test sets its stored level or other
 * preferences before it and touches the scene after it. The log begins after the first frame, so
 * what is announced during start up is not in it.
 */
#pragma once
// A headless game scene with the real play-loop components wired the way the game scene
// wires them (sound, session, spawner, thorn, word bar, board coordinator, screens, click
// handlers), and a log of what they announce, in order, for the session and board tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/core/transform.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/color_controller.h"
#include "field/thorn.h"
#include "game/asset_dirs.h"
#include "session/board_controller.h"
#include "game/game_fixture.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "kit/color_manager.h"
#include "ui/click_listener.h"
#include "ui/sound_manager.h"
#include "ui/ui_controller.h"
#include "word/word_controller.h"
#include "word/word_letter.h"

namespace game_test {

// A small language: the length-3 tree of AŞK (other lengths are lone roots) and glyphs
// for its letters, so balloons can take letters without a dictionary.
inline const std::map<int, letterloft::LetterTree>& sceneTrees() {
  // The trees are static because MainNodes keeps pointers to them, which must stay valid from one
  // test to the next.
  static const std::map<int, letterloft::LetterTree> trees = [] {
    std::map<int, letterloft::LetterTree> t;
    // The single path A, Ş, K ends in a "$" node, which closes the word; a letter off that path
    // has no node to go to.
    t.emplace(3, letterloft::LetterTree::Parse(
                     R"({"n":{"A":{"n":{"Ş":{"n":{"K":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":1}},"c":1})",
                     "scene tree3"));
    // Empty trees still give lengths 4 to 7 a root, so moving on to a longer word finds a node to
    // start from.
    for (int len = 4; len <= 7; ++len) t.emplace(len, letterloft::LetterTree{});
    return t;
  }();
  return trees;
}

// Static for the same reason as the trees: _SelectedLanguage holds its address. E has a glyph
// although no word in the tree uses it, so a test can show a letter that is wrong at every step.
inline const letterloft::LanguageData& sceneLanguage() {
  static const letterloft::LanguageData data = [] {
    letterloft::LanguageData d;
    for (char32_t c : std::u32string(U"AŞKE")) d.letterMeshDict[c] = letterloft::GlyphModel{c};
    for (char32_t c = U'0'; c <= U'9'; ++c) d.digitMeshDict[c] = letterloft::GlyphModel{c};
    return d;
  }();
  return data;
}

// Scene objects the fixtures wire by hand: a world point, a hidden screen, a label.
namespace scene_test {

inline engine::GameObject& marker(const std::string& name, float x, float y) {
  auto& o = engine::createGameObject(name);
  o.transform().setPosition({x, y, 0});
  return o;
}

// The screen starts inactive, so a test that finds it active knows the game has shown it.
inline engine::GameObject& screen(const std::string& name, engine::GameObject& parent) {
  auto& o = engine::createRectObject(name, &parent.transform());
  o.setActive(false);
  return o;
}

inline engine::Text& text(const std::string& name, engine::GameObject& parent) {
  return engine::createRectObject(name, &parent.transform()).addComponent<engine::Text>();
}

}  // namespace scene_test

class PlaySceneTest : public GameTest {
 protected:
  PlaySceneTest() {
    using letterloft::LanguageController;
    // The base constructor has already installed the lone trees, so this replaces them; the
    // current node must then be set again, or it would not point into the scene's length-3 tree.
    for (const auto& [len, tree] : sceneTrees()) LanguageController::MainNodes[len] = {&tree, 0};
    LanguageController::CurrentNode = LanguageController::MainNodes[3];
    LanguageController::_SelectedLanguage = &sceneLanguage();
    // With A as the vowel and K as the consonant, letters drawn from the dice stay within those
    // that have a glyph.
    LanguageController::VowelDice.add(U"A", 1);
    LanguageController::ConsonantDice.add(U"K", 1);
    // Not the first launch: the spawner opens every game with a few balloons.
    engine::Prefs::SetInt("one_shottutorial_1", 1);
  }

  // Builds and wakes the scene; the first frame starts it.
  void build() {
    // Fields are filled in only after addComponent returns, and later objects point to earlier
    // ones. Building deferred keeps the components from waking until the wiring is complete.
    engine.buildDeferred([&] {
      colors = &hostObject.addComponent<letterloft::ColorController>();
      // The colour-transition host: a wrong word's tiles fade red and back.
      hostObject.addComponent<kit::ColorManager>();
      auto& soundObject = engine::createGameObject("SoundManager");
      sound = &soundObject.addComponent<letterloft::SoundManager>(letterloft::AssetDirs::assets() / "sounds");

      auto& sessionObject = engine::createGameObject("GameManager");
      session = &sessionObject.addComponent<letterloft::GameManager>();
      // The one band serves every level, as the last band also covers levels past its count. The
      // first word has 3 letters to match the AŞK tree; the 4 and 5 after it fall on lone roots.
      session->lengthDatas = {{1, {{3, 1}}, {{4, 1}}, {{5, 1}}}};

      auto& genObject = engine::createGameObject("BalloonGenerator");
      generator = &genObject.addComponent<letterloft::BalloonGenerator>();
      // The markers give the generator a span from x = -3 to 3 and a point at y = -8.
      generator->left = &marker("Left", -3, 0);
      generator->right = &marker("Right", 3, 0);
      generator->minus8 = &marker("Minus8", 0, -8);

      auto& thornObject = engine::createGameObject("Thorn");
      // The spikes are a child with their own offset, and the thorn is given that child's
      // transform. Their height is therefore the local y, -400 at first, which thornY() reads.
      auto& spikes = engine::createGameObject("Spikes", &thornObject.transform());
      spikes.transform().setLocalPosition({0, -400, 0});
      thorn = &thornObject.addComponent<letterloft::Thorn>();
      thorn->thornTransform = &spikes.transform();

      auto& barObject = engine::createRectObject("WordBar");
      word = &barObject.addComponent<letterloft::WordController>();
      auto& holder = engine::createRectObject("WordHolder", &barObject.transform());
      holder.rectTransform()->setSizeDelta({600, 120});
      auto& letters = engine::createRectObject("LetterHolder", &holder.transform());
      letters.addComponent<engine::HorizontalLayoutGroup>();
      word->wordHolder = holder.rectTransform();
      word->letterHolder = letters.rectTransform();
      // The template is a function, so each call makes a new tile and tiles share no state. The
      // background image sits on the tile itself, while the letter's text needs a child of its
      // own.
      word->letterTemplate = []() -> engine::GameObject& {
        auto& tile = engine::createRectObject("Letter");
        auto& l = tile.addComponent<letterloft::WordLetter>();
        l.bg = &tile.addComponent<engine::Image>();
        engine::createRectObject("Center", &tile.transform());
        auto& text = engine::createRectObject("Text", &tile.transform());
        l.display = &text.addComponent<engine::Text>();
        return tile;
      };

      auto& boardObject = engine::createGameObject("BoardController");
      board = &boardObject.addComponent<letterloft::BoardController>();
      // The board gets plain pointers, so the generator, thorn and word bar must have been created
      // above; moved higher, this would copy nulls.
      board->balloonGenerator = generator;
      board->thorn = thorn;
      board->wordController = word;

      auto& uiObject = engine::createRectObject("UI");
      ui = &uiObject.addComponent<letterloft::UIController>();
      startScreen = &engine::createRectObject("StartScreen", &uiObject.transform());
      startScreen->setActive(false);
      ui->startScreen = startScreen;
      // The canvas group belongs to the start screen itself, so it acts on the header and amount
      // labels beneath it as well.
      ui->canvasGroup = &startScreen->addComponent<engine::CanvasGroup>();
      ui->menuHighScoreHeader = &text("Header", *startScreen);
      ui->menuHighScoreAmount = &text("Amount", *startScreen);
      levelObject = &engine::createRectObject("Level", &uiObject.transform());
      ui->level = levelObject;
      ui->levelDisplay = &text("LevelDisplay", *levelObject);
      winScreen = &screen("WinScreen", uiObject);
      ui->winScreen = winScreen;
      ui->levelText = &text("LevelText", *winScreen);
      gameOverNormal = &screen("GameOverNormal", uiObject);
      gameOverEndless = &screen("GameOverEndless", uiObject);
      ui->gameOverNormal = gameOverNormal;
      ui->gameOverEndless = gameOverEndless;
      ui->splashNormal = &gameOverNormal->addComponent<letterloft::AnimationController>();
      ui->splashEndless = &gameOverEndless->addComponent<letterloft::AnimationController>();
      // Each game-over screen has its own pair of restart panels, one with an ad and one without.
      // They are children of that screen, so an active panel is still unseen while its screen is
      // hidden.
      ui->normalAdRestart = &screen("NormalAdRestart", *gameOverNormal);
      ui->normalNoAdRestart = &screen("NormalNoAdRestart", *gameOverNormal);
      ui->endlessAdRestart = &screen("EndlessAdRestart", *gameOverEndless);
      ui->endlessNoAdRestart = &screen("EndlessNoAdRestart", *gameOverEndless);

      clicks = &uiObject.addComponent<letterloft::ClickListener>();
    });
    // The frame comes before listen() so that the components have started and their first
    // announcements stay out of the log.
    engine.frame();
    listen();
  }

  // Appends what the session, the sounds and the store announce to `log`.
  void listen() {
    // All sources append to one list, so a test can check the order between them, for instance
    // that a level was stored before a win was announced. Call this once for each scene: a second
    // call would add every entry twice.
    session->onNewGame += [this] { log.push_back("onNewGame"); };
    session->onGameOver += [this] { log.push_back("onGameOver"); };
    session->onGameWin += [this] { log.push_back("onGameWin"); };
    session->onResume += [this] { log.push_back("onResume"); };
    // Only the operation is logged; the second argument is dropped, so tests do not depend on
    // which sound was chosen.
    letterloft::SoundManager::onSound += [this](const std::string& op, const std::string&) {
      log.push_back("sound " + op);
    };
    engine::Prefs::onWrite() += [this](const std::string& key, const engine::PrefValue& v) {
      // Other keys are ignored. Storing level 3 logs "level 3"; std::get<int> throws if a test
      // stores the level as another type.
      if (key == "level") log.push_back("level " + std::to_string(std::get<int>(v)));
    };
  }

  [[nodiscard]] bool generating() const { return generator->generationRoutine.running(); }
  // Counts the tiles now in the word bar, so it follows the word as letters are added or cleared.
  [[nodiscard]] std::size_t tiles() const { return word->letters().size(); }
  [[nodiscard]] float thornY() const { return thorn->thornTransform->localPosition().y; }

  // Runs whole frames for about `seconds` (frame time, 1/60 s each).
  void run(double seconds) { engine.runFor(seconds); }

  // These forward to scene_test so that derived tests can call them by their short names, while
  // other fixtures use the free functions without this class.
  static engine::GameObject& marker(const std::string& name, float x, float y) {
    return scene_test::marker(name, x, y);
  }
  static engine::GameObject& screen(const std::string& name, engine::GameObject& parent) {
    return scene_test::screen(name, parent);
  }
  static engine::Text& text(const std::string& name, engine::GameObject& parent) {
    return scene_test::text(name, parent);
  }

  // The scene's objects belong to the engine; these pointers only refer to them and must not be
  // deleted.
  letterloft::ColorController* colors = nullptr;
  letterloft::SoundManager* sound = nullptr;
  letterloft::GameManager* session = nullptr;
  letterloft::BalloonGenerator* generator = nullptr;
  letterloft::Thorn* thorn = nullptr;
  letterloft::WordController* word = nullptr;
  letterloft::BoardController* board = nullptr;
  letterloft::UIController* ui = nullptr;
  letterloft::ClickListener* clicks = nullptr;
  engine::GameObject* startScreen = nullptr;
  engine::GameObject* levelObject = nullptr;
  engine::GameObject* winScreen = nullptr;
  engine::GameObject* gameOverNormal = nullptr;
  engine::GameObject* gameOverEndless = nullptr;
  std::vector<std::string> log;
};

}  // namespace game_test
