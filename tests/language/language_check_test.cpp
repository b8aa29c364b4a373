// A language's files checked whole when it loads: a damaged weights file or alphabet is
// named, with the letter, instead of surfacing in play as a letter without a glyph or an
// empty letter bag.
#include "language/language_check.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <string>

namespace {

using letterloft::CheckLanguagePack;
using letterloft::LanguageDataError;
using letterloft::LanguageTexts;
using letterloft::LoadLanguagePack;
using letterloft::ParseAlphabetLetters;

// Passed to the check, which needs this set to tell the vowel weights from the consonant weights.
const std::u32string kVowels = U"AEIİOÖUÜ";

// tr knows AŞK and ARI, in a folder called "lang".
LanguageTexts texts(const std::string& weights) {
  LanguageTexts t;
  t.source = "lang";
  t.dict = "AŞK\nARI";
  // Entry 0 is the tree for three-letter words, tree3.json in messages. Each "c" counts the words
  // passing through its node: 2 at the root and at A, then 1 along Ş-K and 1 along R-I.
  t.dictionaryArray[0] = R"({"n":{"A":{"n":{"Ş":{"n":{"K":{"n":{"$":{"c":1}},"c":1}},"c":1},)"
                         R"("R":{"n":{"I":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":2}},"c":2})";
  for (std::size_t i = 1; i < t.dictionaryArray.size(); ++i) t.dictionaryArray[i] = R"({"c":0})";
  t.weights = weights;
  return t;
}

// Loading and checking share the try, so a LanguageDataError from either gives its message; an
// empty result means both passed.
std::string problemOf(const std::string& weights, const std::u32string& alphabet) {
  const LanguageTexts t = texts(weights);
  try {
    CheckLanguagePack(LoadLanguagePack(t), alphabet, t, kVowels);
  } catch (const LanguageDataError& e) {
    return e.what();
  }
  return "";
}

TEST(LanguageCheckTest, MatchingFilesPass) {
  EXPECT_EQ(problemOf("A 5\nI 3\nK 2\nR 2\nŞ 1\n", U"AIKRŞ"), "");
  // B is in the alphabet but in no tree word.
  EXPECT_EQ(problemOf("A 5\nB 0\nI 3\nK 2\nR 2\nŞ 1\n", U"ABIKRŞ"), "") << "a weight of 0 is allowed";
}

// A word list that lacks words of the letter trees was cut off or lost lines: refused with
// its path, as is an empty one (every word built in play would be judged wrong).
TEST(LanguageCheckTest, AnEmptyOrCutWordListIsRefused) {
  for (const auto& [dict, mentions] : std::vector<std::pair<std::string, std::string>>{
           {"", "lang/words.txt: the word list is empty"},
           {"\n\n", "lang/words.txt: the word list is empty"},
           {"AŞK\nAR", "lang/words.txt: the word list is incomplete (it lacks \"ARI\", a word of lang/tree3.json)"},
           {"ARI\n", "lang/words.txt: the word list is incomplete (it lacks \"AŞK\""}}) {
    LanguageTexts t = texts("A 5\nI 3\nK 2\nR 2\nŞ 1\n");
    t.dict = dict;
    try {
      CheckLanguagePack(LoadLanguagePack(t), U"AIKRŞ", t, kVowels);
      ADD_FAILURE() << "accepted " << dict;
    } catch (const LanguageDataError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(mentions, 0), 0u) << e.what();
    }
  }
}

TEST(LanguageCheckTest, EachMismatchNamesTheFileAndTheLetter) {
  struct Case {
    const char* weights;
    std::u32string alphabet;
    const char* problem;
  };
  // Each row spoils one thing. Q stands on the sixth line, hence ":6:"; the last two rows keep a
  // line for every tree letter, so only the zero weights can be at fault.
  const Case cases[] = {
      {"A 5\nI 3\nR 2\nŞ 1\n", U"AIKRŞ", "lang/weights.txt: no line for the letter 'K', which lang/tree3.json holds"},
      {"A 5\nI 3\nK 2\nR 2\nŞ 1\nQ 1\n", U"AIKRŞ", "lang/weights.txt:6: the letter 'Q' is not in the alphabet (lang/alphabet.txt)"},
      {"A 0\nI 0\nK 2\nR 2\nŞ 1\n", U"AIKRŞ", "lang/weights.txt: no vowel has a weight above 0"},
      {"A 5\nI 3\nK 0\nR 0\nŞ 0\n", U"AIKRŞ", "lang/weights.txt: no consonant has a weight above 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(problemOf(c.weights, c.alphabet), c.problem);
}

TEST(LanguageCheckTest, AlphabetLinesAreUpperSpaceLower) {
  EXPECT_EQ(ParseAlphabetLetters("A a\nI ı\nİ i\nŞ ş", "alphabet.txt"), U"AIİŞ");
  struct Case {
    const char* text;
    const char* problem;
  };
  // The "\r" row shows that CRLF line ends are refused, and "\xff" is not valid UTF-8.
  const Case cases[] = {
      {"A a\nB\n", "alphabet.txt:2: expected \"<upper> <lower>\""},
      {"A a\nB ", "alphabet.txt:2: expected"},
      {"A a\n\n", "alphabet.txt:2: expected"},
      {"A  a\n", "alphabet.txt:1: expected"},
      {"A ab\n", "alphabet.txt:1: expected"},
      {"A a\r\n", "alphabet.txt:1: expected"},
      {"A a\nA b\n", "alphabet.txt:2: the letter 'A' stands twice"},
      {"\xff a\n", "alphabet.txt:1: expected"},
      {"", "alphabet.txt:1: no letters"},
  };
  for (const Case& c : cases) {
    try {
      (void)ParseAlphabetLetters(c.text, "alphabet.txt");
      // Non-fatal, so the remaining rows still run.
      ADD_FAILURE() << c.text;
    } catch (const LanguageDataError& e) {
      // rfind from position 0 matches only at the start, so a row may give just the beginning of
      // the message.
      EXPECT_EQ(std::string(e.what()).rfind(c.problem, 0), 0u) << e.what();
    }
  }
}

}  // namespace
