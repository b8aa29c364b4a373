/*
 * Checks that a run record survives being written as text and read back, and that text which is
 * not a whole record is refused. Both tests start from one sample record whose optional fields
 * appear both set and unset. The refused texts include the sample's own good text, cut in half or
 * changed in one place.
 */
#include "tools/balance/run_record.h"

#include <gtest/gtest.h>

using namespace letterloft::balance;

namespace {

RunRecord sample() {
  RunRecord r;
  r.tuning = 1;
  r.profile = "novice";
  r.endless = true;
  // Too large for 32 bits, so a reader that narrows the seed fails the comparison.
  r.seed = 12345678901234ull;
  r.seconds = 305.5;
  GameRecord won;
  won.level = 2;
  won.start = 6;
  won.end = 80.25;
  won.outcome = GameRecord::Outcome::Won;
  won.wordsFound = 3;
  // A copy, so level 2 and the times 6 and 80.25 carry over; the cause is set on the copy alone,
  // which leaves the won game without one.
  GameRecord lost = won;
  lost.continued = true;
  lost.outcome = GameRecord::Outcome::Lost;
  lost.cause = LossCause::NoWord;
  lost.wordAtLoss = 1;
  lost.thornSteps = 1.25f;
  lost.score = 42;
  r.games = {won, lost};
  r.bars = {{3, 0.5}, {7, std::nullopt}};
  r.spawned = {{"Ş", 4}, {"A", 9}};
  r.power = {{"Red ready", 2}};
  r.bot = {{"presses", 100}};
  r.longestIdle = 3.5;
  // The empty list must come back as a key with no values: the maps are compared whole, so a
  // dropped key would fail.
  r.samples = {{"gapSeconds", {0.75, 1.5}}, {"firstPress7", {}}};
  return r;
}

}  // namespace

TEST(RunRecordTest, RoundTripsThroughItsText) {
  const RunRecord r = sample();
  const auto back = runFromJson(toJson(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->tuning, 1);
  EXPECT_EQ(back->profile, "novice");
  EXPECT_TRUE(back->endless);
  EXPECT_EQ(back->seed, r.seed);
  ASSERT_EQ(back->games.size(), 2u);
  EXPECT_EQ(back->games[0].outcome, GameRecord::Outcome::Won);
  EXPECT_FALSE(back->games[0].cause);
  EXPECT_EQ(back->games[1].cause, LossCause::NoWord);
  EXPECT_TRUE(back->games[1].continued);
  EXPECT_FLOAT_EQ(back->games[1].thornSteps, 1.25f);
  EXPECT_EQ(back->games[1].score, 42);
  ASSERT_EQ(back->bars.size(), 2u);
  EXPECT_DOUBLE_EQ(*back->bars[0].toSpellable, 0.5);
  EXPECT_FALSE(back->bars[1].toSpellable);
  EXPECT_EQ(back->spawned, r.spawned);
  EXPECT_EQ(back->power, r.power);
  EXPECT_EQ(back->bot, r.bot);
  EXPECT_EQ(back->samples, r.samples);
  // Comparing the two texts also covers what is written but not checked above, such as the level
  // and the times.
  EXPECT_EQ(toJson(*back), toJson(r));
}

// A worker that died half-way leaves a cut or garbled text: it is refused whole.
TEST(RunRecordTest, RefusesTextThatIsNotARecord) {
  const std::string good = toJson(sample());
  const auto replaced = [&](const std::string& from, const std::string& to) {
    // Changes the first match only. If the text is not found, replace throws at npos, so a change
    // of format cannot quietly leave a good record among the bad cases.
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const std::string cases[] = {
      "",
      "error: the session could not start",
      good.substr(0, good.size() / 2),
      "[]",
      replaced("\"outcome\":\"won\"", "\"outcome\":\"drawn\""),
      replaced("\"cause\":\"no-word\"", "\"cause\":7"),
      replaced("\"level\":2", "\"level\":\"2\""),
      replaced("\"games\":[", "\"games\":[1,"),
      replaced("[3,0.5]", "[3]"),
      replaced("\"profile\":\"novice\",", ""),
  };
  for (const auto& c : cases) EXPECT_FALSE(runFromJson(c)) << c;
}
