#include "players/word_finder.h"

#include <gtest/gtest.h>

#include <set>

#include "language/word_list.h"

using letterloft::WordFinder;

namespace {

WordFinder::Counts counts(std::u32string_view letters) {
  WordFinder::Counts c;
  for (char32_t l : letters) c.add(l);
  return c;
}

int first(int) { return 0; }

}  // namespace

TEST(WordFinderTest, FindsOnlyWordsThePrefixAndTheFieldCanSpell) {
  const auto list =
      letterloft::WordList::Parse("KAŞ\nAŞK\nKAR\nKARA\nARA\nŞAŞ\nKA\nKALEMLİKLER\n", "words");
  const WordFinder f(list);
  EXPECT_EQ(f.size(3), 5u);  // two-letter and eleven-letter words are never asked for
  EXPECT_EQ(f.size(4), 1u);
  struct Case {
    int length;
    std::u32string prefix;
    std::u32string field;
    std::u32string expected;  // with the first choice taken; empty: none
  };
  const Case cases[] = {
      {3, U"", U"ŞKA", U"AŞK"},   {3, U"K", U"AŞ", U"KAŞ"},
      {3, U"K", U"AR", U"KAR"},   {3, U"K", U"A", U""},   // KAŞ and KAR each need one more letter
      {3, U"Ş", U"AK", U""},                              // ŞAŞ needs a second Ş on the field
      {3, U"Ş", U"AŞ", U"ŞAŞ"},   {3, U"", U"ARR", U""},  // ARA needs two As
      {4, U"KA", U"RA", U"KARA"}, {4, U"KAR", U"", U""},
      {3, U"X", U"AŞK", U""},  // no word starts with X
      {8, U"", U"KAŞ", U""},   // no such length
  };
  for (const auto& c : cases) {
    EXPECT_EQ(f.find(c.length, c.prefix, counts(c.field), first), c.expected)
        << c.length << " " << c.prefix.size() << " " << c.field.size();
  }
}

TEST(WordFinderTest, ChoosesAmongTheWordsThatFit) {
  const auto list = letterloft::WordList::Parse("KAŞ\nKAR\nKAL\nKAZ\n", "words");
  const WordFinder f(list);
  std::set<std::u32string> seen;
  for (int i = 0; i < 4; ++i)
    seen.insert(f.find(3, U"KA", counts(U"ŞRLZ"), [i](int n) { return i % n; }));
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_TRUE(f.hasPrefix(3, U"KA"));
  EXPECT_FALSE(f.hasPrefix(3, U"KO"));
  EXPECT_TRUE(WordFinder::completes(U"KAŞ", U"K", counts(U"ŞA")));
  EXPECT_FALSE(WordFinder::completes(U"KAŞ", U"A", counts(U"KŞ")));
}
