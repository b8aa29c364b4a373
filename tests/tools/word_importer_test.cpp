/*
 * Checks the step from a downloaded dictionary text to playable upper-case words, in the Hunspell
 * and the plain format. The alphabet files come from the asset directory, so the expected words
 * depend on the letters and case pairs listed there.
 */
#include "tools/dictionary/word_importer.h"

#include <gtest/gtest.h>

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
  // Words keep the order of their first appearance. The alphabet's own pairs decide the case, so
  // kitap gives KİTAP but ılık gives ILIK.
  EXPECT_EQ(ImportWords(dic, SourceFormat::Hunspell, Load("tr-tr"), "tr_TR.dic"),
            (std::vector<std::u32string>{U"AŞK", U"KİTAP", U"ÇAY", U"ILIK", U"İĞNE"}));
}

TEST(WordImporterTest, TakesPlainLowerCaseWords) {
  const std::string dict = "abc\nAbe\nabc's\nzebra\nzebras\nétude\nabc\nhello\r\nabcdefgh\nUSA\n";
  const std::vector<std::u32string> words =
      ImportWords(dict, SourceFormat::Plain, Load("en-us"), "american-english");
  // Abe and USA hold capitals, étude and abc's hold characters outside the alphabet, and abcdefgh
  // has 8 letters; the second abc adds nothing.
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

}  // namespace
}  // namespace letterloft::dictionary
