// The engine's random generator: pinned draws (so a seed replays the same run on every
// platform), reset to the default seed, integer and float ranges at their edges, and the
// absence of modulo bias.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/static_reset.h"

using namespace engine;

namespace {

std::vector<std::uint32_t> draws(int n) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::nextU32());
  return out;
}

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticReset::runAll(); }
};

// Seeds whose first draw has its top 24 bits all set / all clear (found by search), so
// the ends of the float range can be checked directly.
constexpr std::uint64_t kSeedTopDraw = 19333426;
constexpr std::uint64_t kSeedBottomDraw = 3054910;

}  // namespace

// xoshiro128** seeded by splitmix64; a change here breaks every recorded seeded run.
TEST_F(RandomTest, SeedGivesPinnedDraws) {
  Random::InitState(12345);
  EXPECT_EQ(draws(4), (std::vector<std::uint32_t>{2314518269u, 2498321016u, 2055377852u, 4042509560u}));
  EXPECT_EQ(Random::seed(), 12345u);
}

TEST_F(RandomTest, StaticResetRestoresTheDefaultSeed) {
  const auto first = draws(8);
  Random::InitState(99);
  (void)draws(3);
  StaticReset::runAll();
  EXPECT_EQ(Random::seed(), Random::kDefaultSeed);
  EXPECT_EQ(draws(8), first);
  Random::InitState(Random::kDefaultSeed);
  EXPECT_EQ(draws(8), first);
  Random::InitState(Random::kDefaultSeed + 1);
  EXPECT_NE(draws(8), first);
}

TEST_F(RandomTest, IntRangeExcludesMaxAndGivesMinForEmptyRanges) {
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{5, 5}, Case{5, 3}, Case{INT_MAX, INT_MIN}}) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(c.min, c.max), c.min);
  }
  std::array<int, 4> seen{};
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-1, 3);
    ASSERT_GE(v, -1);
    ASSERT_LT(v, 3);
    ++seen[static_cast<std::size_t>(v + 1)];
  }
  for (int count : seen) EXPECT_GT(count, 400);
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(INT_MIN, INT_MAX);  // the widest span must not overflow
    ASSERT_LT(v, INT_MAX);
  }
}

// A span of 3 * 2^30 makes plain `draw % span` pick the lowest third twice as often as
// the others; rejection keeps every value equally likely.
TEST_F(RandomTest, IntRangeHasNoModuloBias) {
  const int min = INT_MIN;
  const int max = static_cast<int>(static_cast<std::int64_t>(INT_MIN) + 3 * (std::int64_t{1} << 30));
  const std::int64_t third = std::int64_t{1} << 30;
  int low = 0;
  const int n = 30000;
  for (int i = 0; i < n; ++i) {
    if (static_cast<std::int64_t>(Random::Range(min, max)) - min < third) ++low;
  }
  EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.02);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
  Random::InitState(kSeedTopDraw);
  EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
  Random::InitState(kSeedTopDraw);
  EXPECT_EQ(Random::value(), 1.0f);
  Random::InitState(kSeedTopDraw);
  EXPECT_EQ(Random::Range(5.0f, 2.0f), 2.0f);  // either order
  Random::InitState(kSeedBottomDraw);
  EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
  Random::InitState(kSeedBottomDraw);
  EXPECT_EQ(Random::value(), 0.0f);
}

TEST_F(RandomTest, FloatRangeStaysInsideEvenForExtremeSpans) {
  struct Case {
    float a, b;
  };
  for (const Case c : {Case{0.1f, 0.3f}, Case{-FLT_MAX, FLT_MAX}, Case{1e-30f, 1e30f}, Case{7.0f, -7.0f},
                       Case{4.0f, 4.0f}}) {
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    for (int i = 0; i < 5000; ++i) {
      const float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo) << c.a << ".." << c.b;
      ASSERT_LE(v, hi) << c.a << ".." << c.b;
    }
  }
  double sum = 0;
  for (int i = 0; i < 20000; ++i) sum += Random::value();
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}
