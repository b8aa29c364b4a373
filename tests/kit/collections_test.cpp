// List and array access, pop and move-all, and the type-name log line.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "kit/argument_error.h"
#include "kit/array_extentions.h"
#include "kit/list_extensions.h"
#include "kit_fixture.h"

using namespace engine;
using kit::ArrayExtentions;
using kit::ListExtensions;

namespace {
// The virtual destructor makes the type polymorphic, which a lookup of the dynamic type through a
// base pointer needs.
struct Balloon {
  virtual ~Balloon() = default;
};
struct ScoreBalloon : Balloon {};
}  // namespace

TEST(CollectionsTest, LastAndReverseCountFromTheEnd) {
  std::vector<int> list{1, 2, 3};
  EXPECT_EQ(ArrayExtentions::GetLast(list), 3);
  // The index counts back from the end: 0 is the last item, and 2 is the first of three. 3 equals
  // the size and throws.
  EXPECT_EQ(ArrayExtentions::GetReverse(list, 0), 3);
  EXPECT_EQ(ArrayExtentions::GetReverse(list, 2), 1);
  EXPECT_THROW((void)ArrayExtentions::GetReverse(list, 3), std::out_of_range);
  std::vector<int> empty;
  EXPECT_THROW((void)ArrayExtentions::GetLast(empty), std::out_of_range);
  EXPECT_THROW((void)ArrayExtentions::GetRandom(empty), std::out_of_range);
  // GetLast returns a reference, so assigning to it changes the list itself.
  ArrayExtentions::GetLast(list) = 9;
  EXPECT_EQ(list.back(), 9);
}

TEST(CollectionsTest, RandomPicksEveryIndexOfListsAndArrays) {
  EngineConfig cfg;
  // A fixed seed makes the draws repeatable, so the count checks below cannot fail by chance from
  // run to run.
  cfg.seed = 11;
  Engine engine(cfg);
  std::vector<char> list{'a', 'b', 'c'};
  std::array<int, 4> array{10, 20, 30, 40};
  std::map<char, int> fromList;
  std::map<int, int> fromArray;
  for (int i = 0; i < 3000; ++i) {
    ++fromList[ArrayExtentions::GetRandom(list)];
    ++fromArray[ArrayExtentions::GetRandom(array)];
  }
  EXPECT_EQ(fromList.size(), 3u);
  EXPECT_EQ(fromArray.size(), 4u);
  // 3000 draws over three letters average 1000 each; 800 leaves room for spread but catches a
  // skewed pick.
  for (auto& [k, n] : fromList) EXPECT_GT(n, 800) << k;
}

TEST(CollectionsTest, RandomWithExclusionNeverReturnsAnEqualValue) {
  EngineConfig cfg;
  cfg.seed = 12;
  Engine engine(cfg);
  // "red" appears twice to show that exclusion works by value, not by position. Blue and purple
  // then share 2000 draws, about 1000 each.
  const std::vector<std::string> colours{"red", "blue", "red", "purple"};
  std::map<std::string, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[ArrayExtentions::GetRandom(colours, std::string("red"))];
  EXPECT_EQ(seen.count("red"), 0u);
  EXPECT_GT(seen["blue"], 800);
  EXPECT_GT(seen["purple"], 800);
  // A value not in the list excludes nothing.
  EXPECT_NO_THROW((void)ArrayExtentions::GetRandom(colours, std::string("green")));
  // With each item excluded there is nothing to pick, which raises ArgumentError rather than the
  // out_of_range of an empty list.
  const std::vector<std::string> allRed{"red", "red"};
  EXPECT_THROW((void)ArrayExtentions::GetRandom(allRed, std::string("red")), kit::ArgumentError);
}

TEST(CollectionsTest, FreshPopAndMoveTo) {
  std::vector<int> list{1, 2, 3, 4};
  // A null list is accepted and ignored.
  ArrayExtentions::Fresh<int>(nullptr);
  EXPECT_EQ(ListExtensions::Pop(list, 1), 2);
  EXPECT_EQ(list, (std::vector<int>{1, 3, 4}));
  // Three items remain, so index 3 is one past the end. The failed pop must leave the list intact,
  // as the move below shows.
  EXPECT_THROW((void)ListExtensions::Pop(list, 3), std::out_of_range);
  std::vector<int> target{0};
  ListExtensions::MoveTo(list, target);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(target, (std::vector<int>{0, 1, 3, 4}));
  // Moving a list into itself must neither empty it nor double it: four items before, four after.
  ListExtensions::MoveTo(target, target);
  EXPECT_EQ(target.size(), 4u);
  ArrayExtentions::Fresh(&target);
  EXPECT_TRUE(target.empty());
}

TEST(CollectionsTest, LogNullNamesTheDynamicTypeAndWhetherItIsEmpty) {
  Debug::setEcho(false);
  LogCapture log;
  ScoreBalloon b;
  // The pointer's static type is Balloon but the object is a ScoreBalloon, and the log names the
  // latter. A null pointer has no object to ask, so the static type is named.
  const Balloon* some = &b;
  const Balloon* none = nullptr;
  ArrayExtentions::LogNull(some);
  ArrayExtentions::LogNull(none);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"ScoreBalloon - False", "Balloon - True"}));
  Debug::setEcho(true);
}
