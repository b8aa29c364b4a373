/*
 * Checks that WordList::Parse keeps lines exactly as written and that contains() agrees with a
 * plain scan. All copies a list into a vector for comparison, and LinearContains is the slow
 * reference for the lookup. Bytes that are not UTF-8 must throw a WordListError.
 */
#include "language/word_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "language/utf8.h"

namespace letterloft {
namespace {

std::vector<std::u32string> All(const WordList& list) {
  std::vector<std::u32string> words;
  for (std::size_t i = 0; i < list.size(); ++i) words.emplace_back(list[i]);
  return words;
}

bool LinearContains(const WordList& list, std::u32string_view word) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == word) return true;
  }
  return false;
}

TEST(WordListTest, SplitsAtEveryLineFeedWithNothingTrimmed) {
  // Six line feeds give seven words: the last one is followed by an empty word, and the carriage
  // return stays part of its word.
  const WordList list = WordList::Parse("AŞK\nEV\r\nev\n\n KAR\nAŞK\n", "words.txt");
  EXPECT_EQ(All(list),
            (std::vector<std::u32string>{U"AŞK", U"EV\r", U"ev", U"", U" KAR", U"AŞK", U""}));
  EXPECT_EQ(All(WordList::Parse("", "w")), std::vector<std::u32string>{U""});
  EXPECT_EQ(All(WordList::Parse("A", "w")), std::vector<std::u32string>{U"A"});
  EXPECT_EQ(WordList().size(), 0u);
  EXPECT_FALSE(WordList().contains(U""));
}

TEST(WordListTest, ContainsAnswersAsAnOrdinalComparisonWithEveryWord) {
  const WordList list = WordList::Parse("AŞK\nEV\r\nev\n\n KAR\nAŞK\nKİTAP\nKITAP", "words.txt");
  const std::u32string queries[] = {U"AŞK",   U"AŞ",    U"AŞKA", U"ASK",    U"EV",
                                    U"EV\r",  U"ev",    U"EV\n", U"KAR",    U" KAR",
                                    U"KİTAP", U"KITAP", U"",     U"KİTAP\n"};
  for (const std::u32string& query : queries) {
    EXPECT_EQ(list.contains(query), LinearContains(list, query)) << EncodeUtf8(query);
  }
}

TEST(WordListTest, RefusesBytesThatAreNotUtf8NamingTheLine) {
  try {
    (void)WordList::Parse("EV\nKAR\nA\xC5Z\n", "tr-tr/words.txt");
    FAIL() << "accepted malformed UTF-8";
  } catch (const WordListError& e) {
    EXPECT_EQ(e.line(), 3u);
    // The byte offset counts from 0 within the line: A is byte 0 and the broken lead byte is 1,
    // though it is byte 8 of the text.
    EXPECT_STREQ(e.what(), "tr-tr/words.txt:3: malformed UTF-8 at byte 1 of the line");
  }
}

}  // namespace
}  // namespace letterloft
