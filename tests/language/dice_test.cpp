#include "language/dice.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace letterloft {
namespace {

// Answers the draws in order and records the bounds it was asked for.
class ScriptedRange {
 public:
  explicit ScriptedRange(std::vector<int> draws) : draws(std::move(draws)) {}
  Dice<std::string>::IntRange function() {
    return [this](int min, int max) {
      asked.emplace_back(min, max);
      return draws.at(next++);
    };
  }

  std::vector<int> draws;
  std::vector<std::pair<int, int>> asked;
  std::size_t next = 0;
};

TEST(DiceTest, EachEntryStandsAsOftenAsItsWeight) {
  ScriptedRange range({0, 1, 2, 3, 4, 5});
  Dice<std::string> dice(range.function());
  dice.add("A", 2);
  dice.add("skipped", 0);
  dice.add("negative", -3);
  dice.add("B", 1);
  dice.add("C", 3);
  ASSERT_EQ(dice.entries(), (std::vector<std::string>{"A", "A", "B", "C", "C", "C"}));
  std::vector<std::string> rolled;
  for (int i = 0; i < 6; ++i) rolled.push_back(dice.roll());
  EXPECT_EQ(rolled, dice.entries());
  // Every roll draws over the whole bag, upper bound excluded, and leaves the bag as it was.
  for (const auto& bounds : range.asked) EXPECT_EQ(bounds, std::make_pair(0, 6));
  EXPECT_EQ(dice.size(), 6u);
}

TEST(DiceTest, WeightsGiveTheChanceOfEachItem) {
  // A bag of letter kinds weighted 3 to 1: over every possible draw, the lighter item comes once.
  enum class Kind { Vowel, Consonant };
  int next = 0;
  Dice<Kind> dice([&](int, int) { return next++; });
  dice.add(Kind::Consonant, 3);
  dice.add(Kind::Vowel, 1);
  std::map<Kind, int> seen;
  for (int i = 0; i < 4; ++i) ++seen[dice.roll()];
  EXPECT_EQ(seen[Kind::Vowel], 1);
  EXPECT_EQ(seen[Kind::Consonant], 3);
}

TEST(DiceTest, RollingAnEmptyBagOrABrokenRangeIsAnError) {
  Dice<int> empty([](int min, int) { return min; });
  EXPECT_THROW((void)empty.roll(), std::logic_error);
  empty.add(7, 1);
  empty.clear();
  EXPECT_THROW((void)empty.roll(), std::logic_error);

  Dice<int> broken([](int, int max) { return max; });
  broken.add(1, 2);
  EXPECT_THROW((void)broken.roll(), std::logic_error);
}

}  // namespace
}  // namespace letterloft
