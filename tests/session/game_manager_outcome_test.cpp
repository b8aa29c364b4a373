// The session between states: presses that come while the bar has no free tile, a level
// that is won once, and a loss that ends everything its game had scheduled. Each case
// plays a short timeline of presses on the real board and checks what was announced, the
// stored level, the thorn and whether the field goes on spawning.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/physics/collider.h"
#include "field/layers.h"
#include "field/letter.h"
#include "session/game_manager.h"
#include "game/play_scene.h"
#include "language/word_list.h"

namespace game_test {
namespace {

using letterloft::Balloon;
using letterloft::GameManager;
using letterloft::LanguageController;
using letterloft::PrefsManager;
using letterloft::WordController;
using Strings = std::vector<std::string>;

// What a timeline step does. A letter press spawns a fresh balloon carrying the letter
// and presses it, so every press has its own balloon to look at afterwards.
enum class Act { Letter, Score, Remove, Skip, RedLine };

struct Step {
  double at;  // seconds after the new game
  Act act;
  char32_t letter = 0;
  bool pops = true;  // a press the board should take (false: the balloon must stay)
};

struct Case {
  const char* id;
  int foundBefore;  // words of the level already found when the timeline starts
  std::vector<Step> steps;
  Strings log;  // counted pops, word and session events, sounds other than pops, level writes
  int level;
  float thorn;       // the spikes' height at the end
  bool spawnsAtEnd;  // whether the field still spawns in the last 3 s
  bool winScreen, overScreen;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.id; }

Step letter(double at, char32_t c, bool pops = true) { return {at, Act::Letter, c, pops}; }
Step act(double at, Act a) { return {at, a}; }

const letterloft::WordList& words() {
  static const letterloft::WordList list = letterloft::WordList::Parse("AŞK\n", "outcome words");
  return list;
}

class OutcomeTest : public PlaySceneTest, public ::testing::WithParamInterface<Case> {
 protected:
  void play(const Case& c) {
    LanguageController::words = &words();
    build();
    session->newGame();
    GameManager::Game->foundWords = c.foundBefore;
    watchWords();
    log.clear();
    double now = 0;
    for (const Step& s : c.steps) {
      run(s.at - now);
      now = s.at;
      perform(s);
    }
    run(2.5);
    const int spawnedBefore = fieldSpawns();
    run(3);
    spawnedAtEnd = fieldSpawns() - spawnedBefore;
  }

  void perform(const Step& s) {
    switch (s.act) {
      case Act::Letter:
      case Act::Score: {
        Balloon& b = freshBalloon(s.act == Act::Letter ? s.letter : U'A');
        if (s.act == Act::Score) b.setScore(2);
        engine::Ref<Balloon> ref(&b);
        b.Pop();
        if (!s.pops) refused.push_back(ref);
        break;
      }
      case Act::Remove:
        clicks->onRemoveLetterClicked();
        break;
      case Act::Skip:
        word->skipWord();
        break;
      case Act::RedLine: {
        auto& line = engine::createGameObject("RedLine");
        line.layer = letterloft::Layers::RedLine;
        freshBalloon(U'K').onTriggerEnter(line.addComponent<engine::BoxCollider2D>());
        break;
      }
    }
  }

  Balloon& freshBalloon(char32_t c) {
    ++ownSpawns;
    return *generator->spawnBalloon(c, 0).gameObject().getComponent<Balloon>();
  }
  [[nodiscard]] int fieldSpawns() const { return generator->balloonCounter - ownSpawns; }

  void watchWords() {
    word->onWordFound += [this](const std::u32string& w) { log.push_back("found " + utf8(w)); };
    word->onWordNotFound += [this] { log.push_back("notFound"); };
    word->onLetterRemoved += [this] { log.push_back("removed"); };
    word->onWordSkipped += [this] { log.push_back("skipped"); };
    word->onWordBuilt += [this](int n) { log.push_back("bar " + std::to_string(n)); };
    Balloon::OnBalloonPop += [this](Balloon& b) {
      log.push_back(b.type == letterloft::BallonType::Score ? "pop score"
                                                            : "pop " + utf8(b.letter->letter));
    };
  }

  // The log without pop sounds: counted pops are logged as such, and the bursts of a
  // cleared field sound however many balloons it held.
  [[nodiscard]] Strings announced() const {
    Strings out;
    for (const std::string& l : log)
      if (l != "sound BalloonPop") out.push_back(l);
    return out;
  }

  static std::string utf8(std::u32string_view s) { return engine::EncodeUtf8(s); }
  static std::string utf8(char32_t c) { return engine::EncodeUtf8(c); }

  int ownSpawns = 0;
  int spawnedAtEnd = 0;
  std::vector<engine::Ref<Balloon>> refused;
};

const Case kCases[] = {
    {"PressInTheGapAfterAFoundWord",
     0,
     {letter(0, U'A'), letter(0.1, U'Ş'), letter(0.2, U'K'), letter(0.3, U'A', false),
      act(0.35, Act::Remove), act(0.4, Act::Score), letter(1.5, U'A')},
     // The next bar comes 0.5 s after the word, once the old one has closed (0.5 s).
     // The late letter and the remove button are refused (a tick each, nothing else).
     {"pop A", "pop Ş", "found AŞK", "pop K", "sound Refused", "sound Refused", "pop score",
      "sound CorrectWord", "bar 4", "pop A"},
     0,
     -400,
     true,
     false,
     false},
    {"PressDuringAWrongWordsClear",
     0,
     {letter(0, U'K'), letter(0.1, U'K'), letter(0.2, U'A'), letter(0.3, U'Ş', false),
      act(0.35, Act::Remove), letter(1.0, U'A')},
     {"pop K", "pop K", "notFound", "pop A", "sound Refused", "sound Refused", "sound WrongWord",
      "pop A"},
     0,
     -350,  // one step for the one wrong word
     true,
     false,
     false},
    {"SkipThenLettersForTheSkippedWord",
     0,
     {letter(0, U'A'), act(0.1, Act::Skip), letter(0.2, U'Ş', false), letter(0.3, U'K', false),
      act(0.4, Act::Skip)},
     {"pop A", "skipped", "sound Refused", "sound Refused", "sound CorrectWord", "bar 4"},
     0,
     -400,
     true,
     false,
     false},
    {"LastWordSkippedThenLetters",
     2,
     {letter(0, U'A'), act(0.1, Act::Skip), letter(0.2, U'Ş', false), letter(0.3, U'K', false)},
     {"pop A", "sound CorrectWord", "skipped", "level 1", "sound Win", "onGameWin"},
     1,
     -400,
     false,
     true,
     false},
    {"LastWordThenARedLineTouch",
     2,
     {letter(0, U'A'), letter(0.1, U'Ş'), letter(0.2, U'K'), letter(0.3, U'A', false),
      act(0.4, Act::Score), act(0.5, Act::RedLine)},
     {"pop A", "pop Ş", "sound CorrectWord", "found AŞK", "pop K", "level 1", "sound Win",
      "onGameWin"},
     1,
     -400,
     false,
     true,
     false},
    {"FoundWordThenALoss",
     0,
     {letter(0, U'A'), letter(0.1, U'Ş'), letter(0.2, U'K'), act(0.4, Act::RedLine),
      act(0.5, Act::Remove)},
     {"pop A", "pop Ş", "found AŞK", "pop K", "sound GameOver", "onGameOver"},
     0,
     -400,
     false,
     false,
     true},
    {"WrongWordThenALoss",
     0,
     {letter(0, U'K'), letter(0.1, U'K'), letter(0.2, U'A'), act(0.4, Act::RedLine)},
     {"pop K", "pop K", "notFound", "pop A", "sound GameOver", "onGameOver"},
     0,
     -400,
     false,
     false,
     true},
};

TEST_P(OutcomeTest, EndsCleanly) {
  const Case& c = GetParam();
  play(c);
  EXPECT_EQ(announced(), c.log) << ::testing::PrintToString(log);
  EXPECT_EQ(PrefsManager::GetLevel(), c.level);
  EXPECT_FLOAT_EQ(thornY(), c.thorn);
  EXPECT_EQ(spawnedAtEnd > 0, c.spawnsAtEnd) << spawnedAtEnd << " spawned in the last 3 s";
  EXPECT_EQ(generating(), c.spawnsAtEnd);
  EXPECT_EQ(winScreen->activeSelf(), c.winScreen);
  EXPECT_EQ(gameOverNormal->activeSelf(), c.overScreen);
  for (const auto& b : refused) {
    ASSERT_TRUE(b) << "a refused press leaves its balloon";
    EXPECT_TRUE(b->enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Session, OutcomeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.id);
                         });

}  // namespace
}  // namespace game_test
