// Random rolls with exceptions: which values come out, and that the allowed ones are
// equally likely (over many seeded draws).
#include "kit/roll.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/loop/engine.h"

using kit::Roll;

namespace {

// The tests draw each roll this many times and compare both the set of values seen and how often
// each came up. With at most ten allowed values, each is expected at least 3000 times; the 10%
// tolerance is then 300, against a standard deviation of about 52, so chance alone hardly ever
// breaks a count.
constexpr int kDraws = 30000;

class RollTest : public ::testing::Test {
 protected:
  // A fixed seed makes the draws repeat from run to run, so a count that passes keeps passing.
  static engine::EngineConfig seeded() {
    engine::EngineConfig c;
    c.seed = 2024;
    return c;
  }
  engine::Engine engine{seeded()};

  // Draws `f` many times and checks that exactly `allowed` come out, each about equally.
  template <class F>
  void expectUniformOver(F f, const std::set<int>& allowed) {
    std::map<int, int> seen;
    for (int i = 0; i < kDraws; ++i) ++seen[f()];
    std::set<int> values;
    for (auto& [v, n] : seen) values.insert(v);
    // The set has to be compared separately, because a value that never came up has no entry in
    // seen and the loop over the counts would miss it.
    EXPECT_EQ(values, allowed);
    const double expected = static_cast<double>(kDraws) / static_cast<double>(allowed.size());
    for (auto& [v, n] : seen) EXPECT_NEAR(n, expected, expected * 0.1) << "value " << v;
  }
};

}  // namespace

TEST_F(RollTest, RangeOrdersItsBoundsAndTakesCeilingsFromFloats) {
  const Roll::Range r(3.2f, 1.5f);
  EXPECT_EQ(r.minFloat, 1.5f);
  EXPECT_EQ(r.maxFloat, 3.2f);
  // Integer bounds are rounded up after ordering: 1.5 becomes 2 and 3.2 becomes 4. As the maximum
  // is excluded, 2 and 3 are the whole numbers left, just those between the float bounds.
  EXPECT_EQ(r.minInt, 2);
  EXPECT_EQ(r.maxInt, 4);
  const Roll::Range i(5, -2);
  EXPECT_EQ(i.minInt, -2);
  EXPECT_EQ(i.maxInt, 5);
  EXPECT_EQ(i.minFloat, -2.0f);
}

TEST_F(RollTest, IntegerRangesExcludeTheirMaximum) {
  expectUniformOver([] { return Roll::Integer(0, 4); }, {0, 1, 2, 3});
  expectUniformOver([] { return Roll::Integer(0.5f, 3.2f); }, {1, 2, 3});
  expectUniformOver([] { return Roll::Integer(Roll::Range(1, 3)); }, {1, 2});
}

TEST_F(RollTest, SingleExceptionIsSkippedAndTheRestStayEquallyLikely) {
  expectUniformOver([] { return Roll::Integer(0, 3, 1); }, {0, 2});
  expectUniformOver([] { return Roll::Integer(3, 0, 0); }, {1, 2});  // bounds ordered first
  expectUniformOver([] { return Roll::Integer(0, 3, 7); }, {0, 1, 2});
  expectUniformOver([] { return Roll::Integer(Roll::Range(0, 4), 3); }, {0, 1, 2});
  // The bounds round up to 0 and 3, giving 0, 1 and 2 before the exception is taken out.
  expectUniformOver([] { return Roll::Integer(-0.5f, 2.5f, 1); }, {0, 2});
}

TEST_F(RollTest, ExceptionListsSkipEveryListedValue) {
  expectUniformOver([] { return Roll::Integer(Roll::Range(0, 5), {1, 2}); }, {0, 3, 4});
  expectUniformOver(
      [] {
        // The repeated 4 must count once, and 9 and -1 not at all; otherwise the number of values
        // left would be wrong and the draw uneven.
        return Roll::Integer(Roll::Range(0, 6), {4, 0, 4, 9, -1});
      },
      {1, 2, 3, 5});
  // The named list is changed by the call: 9 and -3 are removed, while the order and the repeated
  // 1 stay. Later draws work on the shortened list.
  std::vector<int> list{9, 1, -3, 3, 1};
  expectUniformOver([&] { return Roll::Integer(Roll::Range(0, 5), list); }, {0, 2, 4});
  EXPECT_EQ(list, (std::vector<int>{1, 3, 1}));  // out-of-range entries removed
}

TEST_F(RollTest, IntervalExceptionsSkipTheirPartOfTheRange) {
  struct Case {
    int min, max, exMin, exMax;
    std::set<int> allowed;
  };
  // An excluded interval leaves out its upper end, so 2 to 4 removes 2 and 3 and keeps 4. When
  // both ends are equal that one value is removed, as with 5, unless it lies outside the range, as
  // 10 does.
  const std::vector<Case> cases = {
      {0, 10, 2, 4, {0, 1, 4, 5, 6, 7, 8, 9}},
      {0, 10, 5, 5, {0, 1, 2, 3, 4, 6, 7, 8, 9}},
      {0, 10, 20, 30, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0, 10, -5, 3, {3, 4, 5, 6, 7, 8, 9}},
      {0, 10, 8, 15, {0, 1, 2, 3, 4, 5, 6, 7}},
      // Exclusions that only touch the range exclude nothing.
      {0, 10, 10, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0, 10, -3, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0, 10, 10, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.exMin << ", " << c.exMax << ")");
    expectUniformOver([&] { return Roll::Integer(c.min, c.max, c.exMin, c.exMax); }, c.allowed);
  }
  expectUniformOver([] { return Roll::Integer(6, 0, Roll::Range(2, 4)); }, {0, 1, 4, 5});
  // The excluded range is put in order too: 4 to 1 becomes 1 to 4 and removes 1, 2 and 3.
  expectUniformOver([] { return Roll::Integer(Roll::Range(0, 6), Roll::Range(4, 1)); }, {0, 4, 5});
}

TEST_F(RollTest, FloatRollsIncludeBothEndsAndSkipTheirExclusion) {
  for (int i = 0; i < kDraws; ++i) {
    const float f = Roll::Float(0.0f, 10.0f, 2.0f, 4.0f);
    // The upper end of the exclusion may come up, just as with integers, so only values from 2 up
    // to but not including 4 are ruled out.
    ASSERT_TRUE(f >= 0 && f <= 10 && !(f >= 2 && f < 4)) << f;
    const float g = Roll::Float(Roll::Range(1.0f, 2.0f));
    ASSERT_TRUE(g >= 1 && g <= 2) << g;
    const float h = Roll::Float(4.0f, 0.0f, Roll::Range(1.0f, 3.0f));
    ASSERT_TRUE(h >= 0 && h <= 4 && !(h >= 1 && h < 3)) << h;
  }
  // Dropping the fraction cuts the range into three slices of equal width, so an even spread of
  // floats gives even counts.
  expectUniformOver([] { return static_cast<int>(Roll::Float(0, 3)); }, {0, 1, 2});
  EXPECT_EQ(Roll::Float(0.0f, 1.0f, -1.0f, 2.0f), 0.0f);  // whole range excluded: min
}
