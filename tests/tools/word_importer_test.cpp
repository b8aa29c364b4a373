/*
 * Checks how source word lists become game words: which entries are taken, how they are
 * upper-cased and folded, and which input is refused. The tests import short texts, written as
 * Hunspell or plain lists, with the shipped alphabets. The later ones add each language's letter
 * folds and the rule for capitalised nouns, and watch what the importer hands to its checker.
 */
#include "tools/dictionary/word_importer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/text_files.h"

namespace letterloft::dictionary {
namespace {

Alphabet Load(const std::string& code) {
  const std::string file = LETTERLOFT_ASSET_DIR "/languages/" + code + "/alphabet.txt";
  return Alphabet::Parse(ReadFile(file), file);
}

TEST(WordImporterTest, TakesHunspellEntriesUpperCasedByTurkishRules) {
  const std::string dic =
      "11\n"
      "aşk/12,3\n"    // flags after '/'
      "kitap\n"       // no flags
      "İstanbul/4\n"  // a name
      "abc-de\n"      // hyphen
      "çay/1\n"
      "ılık/2\n"            // dotless ı -> I, dotted i -> İ
      "aşk/7\n"             // the same word again
      "ev\n"                // too short
      "karakter/3\n"        // too long
      "quiz\n"              // not Turkish letters
      "iğne\tpo:noun\r\n";  // morphology after a tab, CR LF
  // The order is that of first appearance, and the second aşk adds nothing. The leading 11 is the
  // Hunspell entry count, not a word.
  EXPECT_EQ(ImportWords(dic, SourceFormat::Hunspell, Load("tr-tr"), "tr_TR.dic"),
            (std::vector<std::u32string>{U"AŞK", U"KİTAP", U"ÇAY", U"ILIK", U"İĞNE"}));
}

TEST(WordImporterTest, TakesPlainLowerCaseWords) {
  // Dropped here are Abe and USA for their capitals, abc's for the apostrophe, étude for a letter
  // outside the alphabet, the repeated abc, and abcdefgh for its length. The carriage return after
  // hello is not part of the word.
  const std::string dict = "abc\nAbe\nabc's\nzebra\nzebras\nétude\nabc\nhello\r\nabcdefgh\nUSA\n";
  const std::vector<std::u32string> words =
      ImportWords(dict, SourceFormat::Plain, Load("en-us"), "american-english");
  EXPECT_EQ(words, (std::vector<std::u32string>{U"ABC", U"ZEBRA", U"ZEBRAS", U"HELLO"}));
  EXPECT_EQ(FormatWordList(words), "ABC\nZEBRA\nZEBRAS\nHELLO\n");
}

TEST(WordImporterTest, RefusesBytesThatAreNotUtf8) {
  try {
    (void)ImportWords("2\nabc\nab\xC5z\n", SourceFormat::Hunspell, Load("tr-tr"), "tr_TR.dic");
    FAIL() << "accepted malformed UTF-8";
  } catch (const DictionaryError& e) {
    EXPECT_EQ(e.line(), 3u) << e.what();
  }
}

SpellingRules Rules(const std::string& code, bool capitalised = false) {
  SpellingRules rules;
  const std::string file = LETTERLOFT_ASSET_DIR "/languages/" + code + "/letter-folds.txt";
  // A language without a folds file keeps an empty set, so an accented letter outside its alphabet
  // rules the word out, as with café in English.
  if (std::ifstream(file)) rules.folds = ParseLetterFolds(ReadFile(file), Load(code), file);
  rules.capitalised = capitalised;
  return rules;
}

struct SpellingCase {
  const char* code;
  bool capitalised;
  std::string line;
  std::u32string word;  // empty: the line gives no word
};

TEST(WordImporterTest, FoldedLettersAndCapitalisedNounsFollowEachLanguagesRules) {
  const std::vector<SpellingCase> cases = {
      // French and Spanish count no accents; Spanish Ñ is a letter of its own
      {"fr-fr", false, "côté", U"COTE"},
      {"fr-fr", false, "élève", U"ELEVE"},
      {"fr-fr", false, "Été", U""},
      {"fr-fr", false, "cœur", U""},
      {"es-es", false, "canción", U"CANCION"},
      {"es-es", false, "año", U"AÑO"},
      {"es-es", false, "cigüeña", U"CIGUEÑA"},
      // German nouns are written with a capital; all capitals stay out, so does ß
      {"de-de", true, "Haus", U"HAUS"},
      {"de-de", true, "Äpfel", U"ÄPFEL"},
      {"de-de", true, "über", U"ÜBER"},
      {"de-de", true, "ABS", U""},
      {"de-de", true, "groß", U""},
      {"de-de", false, "Haus", U""},
      // Turkish and English as before
      {"tr-tr", false, "Ankara", U""},
      {"en-us", false, "café", U""},
  };
  for (const SpellingCase& c : cases) {
    std::vector<std::pair<std::u32string, std::string>> seen;
    const auto words = ImportWords(c.line + "\n", SourceFormat::Plain, Load(c.code), "t",
                                   Rules(c.code, c.capitalised),
                                   [&](const std::u32string& w, std::string_view spelled) {
                                     // Copied into a string, because a string_view does not own
                                     // its text and the list is read after the import has
                                     // returned.
                                     seen.emplace_back(w, std::string(spelled));
                                   });
    if (c.word.empty()) {
      EXPECT_TRUE(words.empty()) << c.code << " " << c.line;
    } else {
      EXPECT_EQ(words, std::vector<std::u32string>{c.word}) << c.code << " " << c.line;
      // Exactly one call to the checker is expected, and the line below needs that entry to exist.
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].second, c.line) << "the checker gets the word as the source spells it";
    }
  }
}

TEST(WordImporterTest, ALetterFoldsLineIsTwoLowerCaseLettersTheFirstOutsideTheAlphabet) {
  const Alphabet french = Load("fr-fr");
  // The first letter is already in the alphabet, the second is missing, is a capital or is itself
  // outside the alphabet, and last, one letter is folded twice.
  for (const char* bad : {"e e\n", "é\n", "é E\n", "é ë\n", "é e\né a\n"}) {
    EXPECT_THROW((void)ParseLetterFolds(bad, french, "f"), DictionaryError) << bad;
  }
  // Folds are keyed by the lower-case letter, and a comment line is passed over.
  EXPECT_EQ(ParseLetterFolds("# comment\né e\n", french, "f").at(U'é'), U'e');
}

}  // namespace
}  // namespace letterloft::dictionary
