#include "players/player_profile.h"

#include <gtest/gtest.h>

using letterloft::PlayerProfile;

// The table goes from the least to the most skilled: each step knows at least as many
// words, sees and presses faster, and errs less. A typo in one column shows here.
TEST(PlayerProfileTest, SkillGrowsAlongTheTable) {
  const auto all = letterloft::playerProfiles();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(letterloft::playerProfileNames(), "novice, casual, expert");
  for (const PlayerProfile& p : all) {
    EXPECT_LE(p.minPause, p.maxPause) << p.name;
    EXPECT_LE(p.shortest, p.longest) << p.name;
    for (float rate : {p.slipRate, p.wrongWordRate, p.skipRate, p.scorePopRate, p.seeSpread}) {
      EXPECT_GE(rate, 0) << p.name;
      EXPECT_LE(rate, 1) << p.name;
    }
  }
  for (std::size_t i = 1; i < all.size(); ++i) {
    const PlayerProfile &a = all[i - 1], &b = all[i];
    SCOPED_TRACE(std::string(a.name) + " -> " + std::string(b.name));
    EXPECT_GE(b.longest, a.longest);
    EXPECT_LE(b.commonOnly, a.commonOnly);
    EXPECT_LT(b.seeBase + 5 * b.seePerLetter, a.seeBase + 5 * a.seePerLetter);
    EXPECT_LT(b.maxPause, a.maxPause);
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
