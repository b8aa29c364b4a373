/*
 * Runs the play loop through simulated frames so that tests can launch, tap, pop balloons and
 * watch tutorial panels come and go. The constructor starts an engine over an empty settings file;
 * a test then calls launch() or launchSeen(), which loads the scene through buildScene() and fills
 * the object pointers. Helpers that go through TutorialController::Instance need that launch
 * first. Notices collect across relaunches, while the object pointers are replaced by each scene
 * load.
 */
#pragma once
// A headless game scene for the tutorial tests: the play loop's components in the game
// scene's wake order (hosts, session, spawner, thorn, word bar, board, tutorials,
// screens, click handlers), with bare panel and hand templates, loaded by name like the
// game's. The stored settings live in a file of the test's own, so a relaunch (a new
// engine) finds the flags that the last run stored. The language knows the letters A, Ş,
// K and E and the words AŞK and KAŞ.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input_events.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/color_controller.h"
#include "field/letter.h"
#include "field/thorn.h"
#include "game/asset_dirs.h"
#include "session/board_controller.h"
#include "game/flag_ship.h"
#include "session/game_manager.h"
#include "game/play_scene.h"
#include "kit/color_manager.h"
#include "kit/moves.h"
#include "language/language_controller.h"
#include "language/language_pack.h"
#include "tutorial/tutorial_controller.h"
#include "ui/click_listener.h"
#include "ui/sound_manager.h"
#include "ui/ui_controller.h"
#include "word/word_controller.h"
#include "word/word_letter.h"

namespace tutorial_test {

using namespace letterloft;
using game_test::scene_test::marker;
using game_test::scene_test::screen;
using game_test::scene_test::text;

// A function static, because LanguageController::words keeps its address and the list has to
// outlive each engine that a relaunch replaces.
inline const WordList& fixtureWords() {
  static const WordList words = WordList::Parse("AŞK\nKAŞ\n", "tutorial words");
  return words;
}

class TutorialTest : public ::testing::Test {
 protected:
  static constexpr const char* kScene = "TutorialTest";

  TutorialTest() : _settings(settingsFile()) {
    engine::Debug::setEcho(false);
    // Done before startProcess() opens the file, so flags left by an earlier run of the same test
    // cannot make a tutorial count as seen.
    std::filesystem::remove(_settings);
    startProcess();
  }
  ~TutorialTest() override {
    engine::Debug::setEcho(true);
    _engine.reset();
    std::filesystem::remove(_settings);
  }

  engine::Engine& engine() { return *_engine; }

  // Loads the game scene; it has started when this returns.
  void launch() {
    engine::SceneManager::LoadScene(kScene);
    engine().frame();
  }
  // A later launch: the write tutorial was seen.
  void launchSeen() {
    FlagShip::SetFlag(FlagShip::TutorialWrite);
    launch();
  }
  // The player quits and starts the game again: a new engine (every static back to its
  // start) over the same stored settings.
  void relaunch() {
    // The settings file stays, unlike in the constructor, and so carries the flags over. word,
    // holder and the other object pointers dangle from here until launch() has rebuilt the scene.
    _engine.reset();
    startProcess();
    launch();
  }
  void run(double seconds) { engine().runFor(seconds); }
  // Runs frames until a panel shows (at most a second).
  void runUntilPanel() {
    // Gives up silently after 60 frames, so a test still has to check currentTutorial().
    for (int i = 0; i < 60 && !TutorialController::Instance->currentTutorial(); ++i)
      engine().frame();
  }

  // A press and its release anywhere (here on nothing), delivered next frame.
  void tap() {
    engine().injectInput({engine::RawInputKind::PointerDown, {5, 5}, 0});
    engine().injectInput({engine::RawInputKind::PointerUp, {5, 5}, 0});
    engine().frame();
  }
  // The live letter balloon with this letter, if any.
  static Balloon* balloon(char32_t c) {
    for (const auto& r : BalloonGenerator::BalloonList)
      if (Balloon* b = r.get(); b && b->enabled() && b->letter && b->letter->letter == c) return b;
    return nullptr;
  }
  // Pops the balloons of these letters, one frame apart, as presses would.
  void pop(std::u32string_view letters) {
    // Each balloon is looked up only when its turn comes, since the frame after a pop can change
    // the list. U"KAŞ" pops K, A, Ş over three frames. A missing letter ends pop() alone:
    // ASSERT_NE returns from this function, and the calling test runs on with the failure
    // recorded.
    for (char32_t c : letters) {
      Balloon* b = balloon(c);
      ASSERT_NE(b, nullptr) << "no balloon for a letter";
      b->Pop();
      engine().frame();
    }
  }
  // Letters in list order, with repeats. Unlike balloon(), this does not ask whether a balloon is
  // enabled, so it can name a letter that balloon() will not find.
  [[nodiscard]] static std::u32string fieldLetters() {
    std::u32string out;
    for (const auto& r : BalloonGenerator::BalloonList)
      if (Balloon* b = r.get(); b && b->letter) out += b->letter->letter;
    return out;
  }
  [[nodiscard]] TutorialController& tutorials() const { return *TutorialController::Instance; }

  std::vector<std::string> notices;
  // Of the latest launch.
  engine::GameObject* startScreen = nullptr;
  // This and the three below are the very objects handed to the TutorialController, so tests can
  // compare by address. thornMarker is the Spikes child, not the Thorn object.
  engine::GameObject* holder = nullptr;
  engine::GameObject* overlay = nullptr;
  engine::GameObject* barMarker = nullptr;
  engine::GameObject* thornMarker = nullptr;
  WordController* word = nullptr;

 private:
  // Named after the running test, so tests with different names do not share flags.
  // current_test_info() is null outside a test; the fixture's constructor runs inside one.
  static std::filesystem::path settingsFile() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(::testing::TempDir()) /
           (std::string("letterloft_tutorial_") + info->name() + ".txt");
  }

  // The engine comes first because a new one resets the statics, and anything set earlier would be
  // lost. For the same reason a relaunch sets it all again, and the onTutorial handler is not
  // doubled.
  void startProcess() {
    _engine.emplace();
    engine::Prefs::open(_settings);
    for (const auto& [len, tree] : game_test::sceneTrees())
      LanguageController::MainNodes[len] = {&tree, 0};
    LanguageController::CurrentNode = LanguageController::MainNodes[3];
    LanguageController::_SelectedLanguage = &game_test::sceneLanguage();
    LanguageController::words = &fixtureWords();
    // With a single entry in each, a random draw leaves no choice: E from the vowels, K from the
    // consonants.
    LanguageController::VowelDice.add(U"E", 1);
    LanguageController::ConsonantDice.add(U"K", 1);
    // The builder runs at scene load, not here, so the object pointers are not set until launch().
    engine::SceneManager::registerScene(kScene, [this] { buildScene(); });
    TutorialController::onTutorial += [this](const std::string& key, const std::string& op) {
      notices.push_back(key + " " + op);
    };
  }

  // Holds its own copy of the name, because the argument may be gone by the time the template is
  // called. Each call makes a new object.
  static engine::Template panelTemplate(const std::string& name) {
    return [name]() -> engine::GameObject& {
      auto& p = engine::createRectObject(name);
      p.addComponent<engine::Image>().raycastTarget = false;
      return p;
    };
  }
  // Alpha 0 and no raycast target: it neither shows nor catches a press.
  static engine::GameObject& hand() {
    auto& h = engine::createRectObject("Hand");
    auto& img = h.addComponent<engine::Image>();
    img.color = {0, 0, 0, 0};
    img.raycastTarget = false;
    return h;
  }

  // The order also follows the references: the board takes the generator, the thorn and the word
  // controller, and the tutorials take the spikes, so those must exist first.
  void buildScene() {
    auto& hosts = engine::createGameObject("Hosts");
    hosts.addComponent<kit::Moves>();
    hosts.addComponent<kit::ColorManager>();
    hosts.addComponent<ColorController>();
    engine::createGameObject("SoundManager").addComponent<SoundManager>(AssetDirs::assets() / "sounds");

    auto& session = engine::createGameObject("GameManager").addComponent<GameManager>();
    session.lengthDatas = {{1, {{3, 1}}, {{4, 1}}, {{5, 1}}}};

    auto& generator = engine::createGameObject("BalloonGenerator").addComponent<BalloonGenerator>();
    generator.left = &marker("Left", -3, 0);
    generator.right = &marker("Right", 3, 0);
    generator.minus8 = &marker("Minus8", 0, -8);

    auto& thornObject = engine::createGameObject("Thorn");
    auto& spikes = engine::createGameObject("Spikes", &thornObject.transform());
    auto& thorn = thornObject.addComponent<Thorn>();
    thorn.thornTransform = &spikes.transform();

    buildWordBar();
    auto& board = engine::createGameObject("BoardController").addComponent<BoardController>();
    board.balloonGenerator = &generator;
    board.thorn = &thorn;
    board.wordController = word;

    buildTutorials(spikes);
    buildScreens();
  }

  // Nests WordBar, WordHolder and LetterHolder, whose layout group places the tiles, and sets word
  // for the board.
  void buildWordBar() {
    auto& bar = engine::createRectObject("WordBar");
    word = &bar.addComponent<WordController>();
    auto& holderRect = engine::createRectObject("WordHolder", &bar.transform());
    holderRect.rectTransform()->setSizeDelta({600, 120});
    auto& letters = engine::createRectObject("LetterHolder", &holderRect.transform());
    letters.addComponent<engine::HorizontalLayoutGroup>();
    word->wordHolder = holderRect.rectTransform();
    word->letterHolder = letters.rectTransform();
    word->letterTemplate = []() -> engine::GameObject& {
      auto& tile = engine::createRectObject("Letter");
      auto& l = tile.addComponent<WordLetter>();
      l.bg = &tile.addComponent<engine::Image>();
      engine::createRectObject("Center", &tile.transform());
      l.display = &engine::createRectObject("Text", &tile.transform()).addComponent<engine::Text>();
      return tile;
    };
  }

  void buildTutorials(engine::GameObject& spikes) {
    holder = &engine::createRectObject("TutorialHolder");
    overlay = &engine::createRectObject("Overlay");
    barMarker = &marker("ProgressBar", 0, 9);
    thornMarker = &spikes;
    auto& t = engine::createGameObject("TutorialController").addComponent<TutorialController>();
    t.popin = engine::AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
    t.tutorialHolder = holder;
    t.overlayCanvas = overlay;
    t.progressBar = barMarker;
    t.thorn = thornMarker;
    t.tutorialWriteTemplate = panelTemplate("WritePanel");
    t.tutorialProgressTemplate = panelTemplate("ProgressPanel");
    t.tutorialThornTemplate = panelTemplate("ThornPanel");
    t.tutorialHandTemplate = hand;
  }

  void buildScreens() {
    auto& uiObject = engine::createRectObject("UI");
    auto& ui = uiObject.addComponent<UIController>();
    startScreen = &screen("StartScreen", uiObject);
    ui.startScreen = startScreen;
    ui.canvasGroup = &startScreen->addComponent<engine::CanvasGroup>();
    ui.menuHighScoreHeader = &text("Header", *startScreen);
    ui.menuHighScoreAmount = &text("Amount", *startScreen);
    auto& level = engine::createRectObject("Level", &uiObject.transform());
    ui.level = &level;
    ui.levelDisplay = &text("LevelDisplay", level);
    ui.winScreen = &screen("WinScreen", uiObject);
    ui.levelText = &text("LevelText", *ui.winScreen);
    ui.gameOverNormal = &screen("GameOverNormal", uiObject);
    ui.gameOverEndless = &screen("GameOverEndless", uiObject);
    ui.normalNoAdRestart = &screen("RestartButton", *ui.gameOverNormal);
    ui.endlessNoAdRestart = &screen("RestartButton", *ui.gameOverEndless);
    uiObject.addComponent<ClickListener>();
  }

  std::filesystem::path _settings;
  // Declared last, so even without the destructor's reset it would be destroyed before the members
  // its callbacks write to.
  std::optional<engine::Engine> _engine;
};

}  // namespace tutorial_test
