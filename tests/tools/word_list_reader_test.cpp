/*
 * Checks the strict readers of the word list and alphabet files. Unlike an import, which skips
 * what it can't use, ReadWordList and Alphabet::Parse stop at the first bad line and throw a
 * DictionaryError, whose line number is compared here.
 */
#include "tools/dictionary/word_list_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/dictionary/dictionary_error.h"

namespace letterloft::dictionary {
namespace {

// Each line pairs an upper-case letter with its lower-case form, and the order of lines is the
// order of the alphabet. Q, W and X are absent, which the WEB case relies on.
const Alphabet kTurkish = Alphabet::Parse(
    "A a\nB b\nC c\nÇ ç\nD d\nE e\nF f\nG g\nĞ ğ\nH h\nI ı\nİ i\nJ j\nK k\nL l\nM m\nN n\nO o\n"
    "Ö ö\nP p\nR r\nS s\nŞ ş\nT t\nU u\nÜ ü\nV v\nY y\nZ z\n",
    "alphabet.txt");

TEST(WordListReaderTest, ReadsWordsInFileOrder) {
  // The words are deliberately out of alphabetical order, and the last line has no newline:
  // neither is an error.
  EXPECT_EQ(ReadWordList("KAR\nAŞK\nIRMAK\nİĞNELER", kTurkish, "words.txt"),
            (std::vector<std::u32string>{U"KAR", U"AŞK", U"IRMAK", U"İĞNELER"}));
}

TEST(WordListReaderTest, RefusesMalformedLinesWithTheirNumber) {
  const struct {
    std::string text;
    std::size_t line;
    std::string problem;
  } cases[] = {
      {"KAR\nAŞK\r\nEV\n", 2, "a carriage return in the line"},
      {"KAR\naşk\n", 2, "'a' (U+0061) is lower case"},
      {"KAR\nKİTAp\n", 2, "'p' (U+0070) is lower case"},
      {"KAR\nKAR\nQUIZ\n", 2, "\"KAR\" already stands on line 1"},
      {"KAR\nWEB\n", 2, "'W' (U+0057) is not a letter of the alphabet"},
      {"KAR\nK R\n", 2, "' ' (U+0020) is not a letter"},
      {"KAR\n\nAŞK\n", 2, "an empty line"},
      {"\n", 1, "an empty line"},
      {"KAR\nEV\n", 2, "the word has 2 letters; 3 to 7 expected"},
      {"KARAKTER\n", 1, "the word has 8 letters"},
      {"KAR\nA\xC5Z\n", 2, "malformed UTF-8 at byte 1 of the line"},
      {"KAR\nA\tB\n", 2, "U+0009 is not a letter"},
      {"", 0, "no words"},
  };
  for (const auto& c : cases) {
    try {
      (void)ReadWordList(c.text, kTurkish, "tr-tr/words.txt");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const DictionaryError& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.line(), c.line) << message;
      const std::string where =
          c.line ? "tr-tr/words.txt:" + std::to_string(c.line) + ": " : "tr-tr/words.txt: ";
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test.
      EXPECT_EQ(message.rfind(where, 0), 0u) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
  }
}

TEST(AlphabetTest, RefusesMalformedLines) {
  const struct {
    std::string text;
    std::size_t line;
  } cases[] = {
      {"", 0},           {"A a\n\n", 2},     {"A a\nB\n", 2},
      {"A a\nBb\n", 2},  {"A a\nB  b\n", 2}, {"A a\nB b\nA x\n", 3},
      {"A a\nB a\n", 2}, {"A a\na b\n", 2},  {"A A\n", 1},
      {"$ x\n", 1},      {"\" x\n", 1},      {"A a\r\n", 1},
      {"\xC5 a\n", 1},
  };
  for (const auto& c : cases) {
    try {
      (void)Alphabet::Parse(c.text, "alphabet.txt");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const DictionaryError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
    }
  }
  const Alphabet ok = Alphabet::Parse("I ı\nİ i\n", "alphabet.txt");
  EXPECT_EQ(ok.letters(), U"Iİ");
  EXPECT_EQ(ok.upperOf(U'i'), U'İ');
  EXPECT_EQ(ok.indexOf(U'İ'), 1u);
  // Only upper-case letters have an index, counted from 0; i is known merely as the lower-case
  // form of İ.
  EXPECT_FALSE(ok.indexOf(U'i'));
}

}  // namespace
}  // namespace letterloft::dictionary
