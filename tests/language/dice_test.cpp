#include "language/dice.h"

#include <gtest/gtest.h>

#include <climits>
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

TEST(DiceTest, EachDrawGivesTheEntryOfTheFlatListOfWeightTimesEachItem) {
  // Draws 0..5 over A×2, B×1, C×3 must give the flat list's entries A A B C C C, so that
  // seeded runs draw the same items as a bag holding every entry would.
  ScriptedRange range({0, 1, 2, 3, 4, 5});
  Dice<std::string> dice(range.function());
  dice.add("A", 2);
  dice.add("skipped", 0);
  dice.add("negative", -3);
  dice.add("B", 1);
  dice.add("C", 3);
  EXPECT_EQ(dice.items(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(dice.cumulativeWeights(), (std::vector<int>{2, 3, 6}));
  std::vector<std::string> rolled;
  for (int i = 0; i < 6; ++i) rolled.push_back(dice.roll());
  EXPECT_EQ(rolled, (std::vector<std::string>{"A", "A", "B", "C", "C", "C"}));
  // Every roll draws over the whole bag, upper bound excluded, and leaves the bag as it was.
  for (const auto& bounds : range.asked) EXPECT_EQ(bounds, std::make_pair(0, 6));
  EXPECT_EQ(dice.size(), 6u);
}

TEST(DiceTest, ALargeWeightIsStoredOnceAndTheTotalIsBounded) {
  int draw = 0;
  Dice<int> dice([&](int, int) { return draw; });
  dice.add(1, 1);
  dice.add(2, INT_MAX - 2);
  EXPECT_EQ(dice.items().size(), 2u);
  EXPECT_EQ(dice.size(), static_cast<std::size_t>(INT_MAX - 1));
  draw = INT_MAX - 2;  // the last entry
  EXPECT_EQ(dice.roll(), 2);
  draw = 0;
  EXPECT_EQ(dice.roll(), 1);
  dice.add(3, 1);
  EXPECT_THROW(dice.add(4, 1), std::length_error);
  EXPECT_EQ(dice.items().size(), 3u);  // the refused item left the bag as it was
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
