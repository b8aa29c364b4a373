// The level plan: band choice by stored level, weighted draws, advancing through a level
// in both modes, and the fixed progression table.
#include "game/game.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/store/prefs.h"
#include "engine/core/random.h"
#include "game/game_config.h"
#include "game/game_fixture.h"
#include "session/game_manager.h"
#include "game/length_data.h"
#include "game/prefs_manager.h"
#include "language/language_controller.h"

namespace game_test {
namespace {

using letterloft::Game;
using letterloft::GameConfig;
using letterloft::GameManager;
using letterloft::GameType;
using letterloft::LengthData;
using letterloft::PrefsManager;

// A band whose three words always have these lengths.
LengthData fixedBand(int count, int a, int b, int c) {
  // Each table holds one choice of weight 1, so the draw has a single outcome and tests can
  // compare exact lengths instead of odds.
  return {count, {{static_cast<float>(a), 1}}, {{static_cast<float>(b), 1}}, {{static_cast<float>(c), 1}}};
}

// The session is a live component because the plan is read through it: getWordLengths() combines
// its lengthDatas with the level in the store. A default-made Game takes its lengths from the same
// plan without being handed the session.
class LevelPlanTest : public GameTest {
 protected:
  engine::GameObject& sessionObject = engine::createGameObject("session");
  GameManager& session = sessionObject.addComponent<GameManager>();

  // Bands 0..4 play 3..7 letters, so the length tells the band; counts 2, 3, 5, 1.
  void useNumberedBands(int count0 = 2) {
    // With counts 2, 3, 5 the expected levels are 1-2 for band 1, 3-5 for band 2, 6-10 for band 3
    // and 11 on for band 4. Level 0 alone stays in band 0, so each count sets how long the band
    // after it lasts.
    session.lengthDatas = {fixedBand(count0, 3, 3, 3), fixedBand(3, 4, 4, 4), fixedBand(5, 5, 5, 5),
                           fixedBand(1, 6, 6, 6), fixedBand(1, 7, 7, 7)};
  }
};

TEST_F(LevelPlanTest, BandFollowsStoredLevel) {
  useNumberedBands();
  // level -> length of its band's words (3 + band index); past the table: the last band.
  const std::map<int, int> table{{0, 3}, {1, 4}, {2, 4}, {3, 5}, {5, 5}, {6, 6},
                                 {10, 6}, {11, 7}, {12, 7}, {500, 7}, {-5, 3}};
  for (const auto& [level, length] : table) {
    PrefsManager::SetLevel(level);
    EXPECT_EQ(session.getWordLengths(), (std::array<int, 3>{length, length, length})) << "level " << level;
  }
}

TEST_F(LevelPlanTest, LevelOneUsesBandOneWhateverBandZerosCount) {
  // Raising band 0's count from 2 to 5 moves the end of band 1 from level 2 to level 5, yet level
  // 1 still leaves band 0. Levels 5 and 6 check both sides of the moved edge.
  useNumberedBands(/*count0=*/5);
  PrefsManager::SetLevel(1);
  EXPECT_EQ(session.getWordLengths()[0], 4);
  PrefsManager::SetLevel(5);
  EXPECT_EQ(session.getWordLengths()[0], 4);
  PrefsManager::SetLevel(6);
  EXPECT_EQ(session.getWordLengths()[0], 5);
}

TEST_F(LevelPlanTest, WordsDrawFromTheirOwnTablesInOrder) {
  // Three different lengths show a swapped table at once, which equal ones would hide. Word n
  // draws from table wn, and a new Game starts on the first entry with no words found.
  session.lengthDatas = {fixedBand(1, 3, 5, 7)};
  EXPECT_EQ(session.getWordLengths(), (std::array<int, 3>{3, 5, 7}));
  const Game game;
  EXPECT_EQ(game.wordLengthArray, (std::array<int, 3>{3, 5, 7}));
  EXPECT_EQ(game.foundWords, 0);
  EXPECT_EQ(game.wordLength, 3);
}

TEST_F(LevelPlanTest, NoBandsPlaysThreeLetterWords) {
  session.lengthDatas.clear();
  EXPECT_EQ(session.getWordLengths(), (std::array<int, 3>{3, 3, 3}));
}

// Both numbers of a choice lose their fraction, and the weight then says how many times the length
// enters the draw. A weight below 1 therefore gives no entry at all.
TEST_F(GameTest, ChoicesAreTruncatedAndWeighted) {
  // (4.9, 2.7) adds length 4 twice; (3, 0.9) adds nothing; (6, -1) adds nothing.
  const LengthData band{1, {{4.9f, 2.7f}, {3, 0.9f}, {6, -1}}, {{3, 1}, {5, 3}}, {{7, 1}}};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(band.getLenght(1), 4);
  int fives = 0;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    const int l = band.getLenght(2);
    ASSERT_TRUE(l == 3 || l == 5) << l;
    fives += l == 5;
  }
  // The second table holds one 3 and three 5s, so 3 of 4 draws should be a 5. Over 4000 draws the
  // standard deviation is about 0.007, so a margin of 0.03 leaves chance failures very rare.
  EXPECT_NEAR(static_cast<double>(fives) / draws, 0.75, 0.03);
}

// Word numbers run from 1 to 3, so 0 and 4 are refused. Word 2 has a choice of weight 0 and word 3
// has no choices; both leave nothing to draw, and that is an error rather than a made-up length.
TEST_F(GameTest, BadWordNumberOrWeightlessTableIsAnError) {
  const LengthData band{1, {{3, 1}}, {{4, 0}}, {}};
  EXPECT_THROW((void)band.getLenght(0), std::out_of_range);
  EXPECT_THROW((void)band.getLenght(4), std::out_of_range);
  EXPECT_THROW((void)band.getLenght(2), std::logic_error);
  EXPECT_THROW((void)band.getLenght(3), std::logic_error);
}

TEST_F(GameTest, NormalLevelCompletesOnItsThirdWord) {
  // The letter path follows the session's current plan.
  GameManager::Game = std::make_unique<Game>(std::array<int, 3>{3, 4, 6});
  // The game sits in GameManager::Game, not in a local, because nextWord() also moves
  // LanguageController::CurrentNode to the root for the new length. The first call goes from 3 to
  // 4 letters, the second to 6, and the third returns true.
  Game& game = *GameManager::Game;
  EXPECT_FALSE(game.nextWord());
  EXPECT_EQ(game.wordLength, 4);
  EXPECT_EQ(letterloft::LanguageController::CurrentNode.tree, &loneTrees().at(4));
  EXPECT_FALSE(game.nextWord());
  EXPECT_EQ(game.wordLength, 6);
  EXPECT_TRUE(game.nextWord());
  EXPECT_EQ(game.foundWords, 3);
  // Wraps to the first entry, never played.
  EXPECT_EQ(game.wordLength, 3);
}

TEST_F(GameTest, EndlessNeverCompletesAndGrowsSlowly) {
  GameConfig::Mode = GameType::Endless;
  int longWords = 0, lateWords = 0;
  for (int run = 0; run < 200; ++run) {
    // A new Game for each run starts the word count again, and the range of lengths depends on
    // that count: 3 after the first word, 3 or 4 after the second, up to 5 before the sixth.
    Game game({3, 3, 3});
    for (int word = 1; word <= 20; ++word) {
      ASSERT_FALSE(game.nextWord());
      const int l = game.wordLength;
      if (word == 1) {
        EXPECT_EQ(l, 3);
      } else if (word == 2) {
        EXPECT_TRUE(l == 3 || l == 4) << l;
      }
      if (word < 6) {
        EXPECT_TRUE(l >= 3 && l <= 5) << "word " << word << ": " << l;
      } else {
        // Words 6 to 20 give 15 late words a run, 3000 in all. At 10 % the standard deviation is
        // about 0.0055, so the margin of 0.025 is more than four times that.
        ++lateWords;
        EXPECT_TRUE(l >= 3 && l <= 7) << l;
        longWords += l >= 6;
      }
    }
  }
  // Lengths 6 and 7 come only from the 10 % branch.
  EXPECT_NEAR(static_cast<double>(longWords) / lateWords, 0.10, 0.025);
}

TEST_F(GameTest, ProgressionTableExpandsToOneEntryPerLevel) {
  Game::calculateLevelData();
  ASSERT_EQ(Game::allLevelsWordLengthArray.size(), 217u);
  EXPECT_EQ(Game::allLevelsWordLengthArray[0], "3|3|3");
  EXPECT_EQ(Game::allLevelsWordLengthArray[1], "3|3|3");
  EXPECT_EQ(Game::allLevelsWordLengthArray[2], "3|3|4");
  EXPECT_EQ(Game::allLevelsWordLengthArray[7], "3|4|4");
  EXPECT_EQ(Game::allLevelsWordLengthArray.back(), "7|7|7");
  // An entry is five characters and a closing colon, so the first 12 characters are exactly two
  // levels.
  EXPECT_EQ(Game::allLevelsWordLengthData.substr(0, 12), "3|3|3:3|3|3:");
}

// The rows fit this reading: level / 10 gives a number whose low three bits each add one letter to
// a word, and every further 8 adds one to all three, up to 7. Level 50 gives 5, binary 101, so 4,
// 3, 4; level 150 gives 15 = 8 + 7, so 5, 5, 5; level 390 would reach 8 and stops at 7.
TEST(ProgressionBits, LengthsFromTheLevelsBits) {
  const std::map<int, std::array<int, 3>> table{
      {0, {3, 3, 3}},  {9, {3, 3, 3}},  {10, {3, 3, 4}},  {20, {3, 4, 3}},
      {50, {4, 3, 4}}, {70, {4, 4, 4}}, {80, {4, 4, 4}},  {150, {5, 5, 5}},
      {320, {7, 7, 7}}, {390, {7, 7, 7}}, {1000, {7, 7, 7}}};
  for (const auto& [level, lengths] : table)
    EXPECT_EQ(Game::calculateWordLengths(level), lengths) << "level " << level;
}

TEST_F(LevelPlanTest, DefaultBandsStartEasyAndStayPlayable) {
  const std::vector<LengthData> bands = LengthData::DefaultBands();
  for (std::size_t b = 0; b < bands.size(); ++b) {
    for (const auto* table : {&bands[b].w1, &bands[b].w2, &bands[b].w3}) {
      float weight = 0;
      for (const engine::Vec2& c : *table) {
        EXPECT_GE(c.x, 3) << "band " << b;
        EXPECT_LE(c.x, 7) << "band " << b;
        // The weight is cut to a whole number as in the draw, so a table whose weights are all
        // below 1 counts as empty here too.
        weight += c.y >= 1 ? static_cast<int>(c.y) : 0;
      }
      EXPECT_GT(weight, 0) << "band " << b;
    }
  }
  // Level 0 (the first game and its 3-letter sample word): three 3-letter words.
  PrefsManager::SetLevel(0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(session.getWordLengths(), (std::array<int, 3>{3, 3, 3}));
  // The band ranges that the table's comments name: level -> the band's shortest and
  // longest possible word.
  struct Case {
    int level, shortest, longest;
  };
  // The pairs 12 and 13, 40 and 41, 75 and 76 stand on either side of a band's edge, so a count
  // that is off by one shows up. Level 100000 lies past the table and must play like the last
  // band.
  for (const Case& c : {Case{1, 3, 4}, Case{12, 3, 4}, Case{13, 3, 5}, Case{30, 4, 5}, Case{40, 4, 5},
                        Case{41, 4, 6}, Case{75, 5, 6}, Case{76, 5, 7}, Case{106, 5, 7}, Case{100000, 5, 7}}) {
    PrefsManager::SetLevel(c.level);
    // Both start outside the legal 3 to 7, so the first length drawn replaces them. The 200 plans
    // give 600 lengths, enough for the rarer ends of a band to turn up.
    int lo = 9, hi = 0;
    for (int i = 0; i < 200; ++i)
      for (int l : session.getWordLengths()) lo = std::min(lo, l), hi = std::max(hi, l);
    EXPECT_EQ(lo, c.shortest) << "level " << c.level;
    EXPECT_EQ(hi, c.longest) << "level " << c.level;
  }
}

}  // namespace
}  // namespace game_test
