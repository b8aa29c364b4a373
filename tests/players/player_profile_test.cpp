#include "players/player_profile.h"

#include <gtest/gtest.h>

using letterloft::PlayerProfile;

// The table goes from the least to the most skilled: each step knows more words, reads,
// finds and presses faster, lapses less and errs less. A typo in one column shows here.
TEST(PlayerProfileTest, SkillGrowsAlongTheTable) {
  const auto all = letterloft::playerProfiles();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(letterloft::playerProfileNames(), "novice, casual, expert");
  for (const PlayerProfile& p : all) {
    EXPECT_GT(p.knowHalfRank, 0) << p.name;
    EXPECT_GT(p.scanSeconds, 0) << p.name;
    for (float rate : {p.slipRate, p.wrongWordRate, p.skipRate, p.scorePopRate, p.lapseRate}) {
      EXPECT_GE(rate, 0) << p.name;
      EXPECT_LE(rate, 1) << p.name;
    }
  }
  for (std::size_t i = 1; i < all.size(); ++i) {
    const PlayerProfile &a = all[i - 1], &b = all[i];
    SCOPED_TRACE(std::string(a.name) + " -> " + std::string(b.name));
    EXPECT_GT(b.knowHalfRank, a.knowHalfRank);
    EXPECT_LT(b.scanSeconds, a.scanSeconds);
    EXPECT_LT(b.recallBase + 5 * b.recallPerLetter, a.recallBase + 5 * a.recallPerLetter);
    EXPECT_LT(b.findBase + 20 * b.findPerBalloon, a.findBase + 20 * a.findPerBalloon);
    EXPECT_LT(b.fittsA + 2 * b.fittsB, a.fittsA + 2 * a.fittsB);
    EXPECT_LT(b.lapseRate, a.lapseRate);
    EXPECT_LT(b.slipRate, a.slipRate);
    EXPECT_LT(b.wrongWordRate, a.wrongWordRate);
  }
}

TEST(PlayerProfileTest, FindsProfilesByName) {
  EXPECT_EQ(letterloft::findPlayerProfile("expert")->name, "expert");
  EXPECT_FALSE(letterloft::findPlayerProfile("Expert"));
  EXPECT_FALSE(letterloft::findPlayerProfile(""));
  EXPECT_EQ(letterloft::defaultPlayerProfile().name, "casual");
}
