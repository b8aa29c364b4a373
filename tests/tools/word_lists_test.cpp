/*
 * Checks how the tools combine a base dictionary with a usage list. MakeWordLists asks a checker
 * about usage words and returns the common and the accepted words; the other tests cover the
 * sorting, lower-casing and consistency check that go with such lists.
 */
#include "tools/dictionary/word_lists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/text_files.h"
#include "tools/dictionary/word_importer.h"

namespace letterloft::dictionary {
namespace {

using Words = std::vector<std::u32string>;

Alphabet Load(const std::string& code) {
  const std::string file = LETTERLOFT_ASSET_DIR "/languages/" + code + "/alphabet.txt";
  return Alphabet::Parse(ReadFile(file), file);
}

TEST(WordListsTest, CommonWordsAreTheCheckedLowerCaseUsageWords) {
  const Alphabet turkish = Load("tr-tr");
  const Words base =
      ImportWords("3\nkol/3\nkedi/1,4\ngel/7\n", SourceFormat::Hunspell, turkish, "tr_TR.dic");
  // As the usage list writes them: names only capitalised, words at a sentence start or in
  // a heading as well as in lower case, foreign words, forms the checker refuses.
  const Words usage = ImportWords(
      "Ankara\nEvler\nevler\nEVLER\nkediler\nGeldi\nÖZLÜ\nweb\nkedi\nevlerr\nçay\nçay\n",
      SourceFormat::Plain, turkish, "tur.words");
  // GELDİ and ÖZLÜ are known to the checker on purpose: the usage list has them only as Geldi and
  // ÖZLÜ, so the plain import drops them and they must never be asked about.
  const std::set<std::u32string> known{U"EVLER", U"KEDİLER", U"KEDİ", U"ÇAY", U"GELDİ", U"ÖZLÜ"};
  std::vector<std::u32string> asked;
  const WordLists lists = MakeWordLists(
      base, usage,
      [&](const std::u32string& word) {
        asked.push_back(word);
        return known.count(word) > 0;
      },
      turkish);
  // Questions come in usage order, one for each word. KEDİ is asked although the base holds it,
  // since being common is a separate matter.
  EXPECT_EQ(asked, (Words{U"EVLER", U"KEDİLER", U"KEDİ", U"EVLERR", U"ÇAY"}));
  // EVLERR was asked but refused, so it reaches neither list.
  EXPECT_EQ(lists.common, (Words{U"ÇAY", U"EVLER", U"KEDİ", U"KEDİLER"}));
  // The accepted words are the base words and the common ones together: KEDİ is in both and
  // appears once, while GEL and KOL come from the base alone.
  EXPECT_EQ(lists.accepted, (Words{U"ÇAY", U"EVLER", U"GEL", U"KEDİ", U"KEDİLER", U"KOL"}));
}

TEST(WordListsTest, SortsByTheAlphabetsOrderEachWordOnce) {
  const struct {
    const char* code;
    Words words;
    Words sorted;
  } cases[] = {
      {"tr-tr",
       {U"ÇAY", U"CAN", U"İNE", U"IRK", U"HAN", U"CAM", U"CAN"},
       {U"CAM", U"CAN", U"ÇAY", U"HAN", U"IRK", U"İNE"}},
      {"tr-tr",
       {U"KARAR", U"KAR", U"KARA", U"ZAR", U"ÜZÜM"},
       {U"KAR", U"KARA", U"KARAR", U"ÜZÜM", U"ZAR"}},
      {"en-us", {U"ZOO", U"APE", U"APES", U"BAT"}, {U"APE", U"APES", U"BAT", U"ZOO"}},
      {"en-us", {}, {}},
  };
  // Each case is copied because the sort changes its vector in place.
  for (auto c : cases) {
    // Code point order would put ÇAY after HAN and IRK; the alphabet puts Ç right after C. A word
    // comes before its own extensions, as KAR before KARA.
    SortInAlphabetOrder(c.words, Load(c.code));
    EXPECT_EQ(c.words, c.sorted);
  }
}

TEST(WordListsTest, LowerCasesByTheAlphabetsPairs) {
  const Alphabet turkish = Load("tr-tr");
  EXPECT_EQ(LowerCaseUtf8(U"İÇİN", turkish), "için");
  EXPECT_EQ(LowerCaseUtf8(U"ILIK", turkish), "ılık");
  EXPECT_EQ(LowerCaseUtf8(U"ŞEKİLDE", turkish), "şekilde");
  EXPECT_EQ(LowerCaseUtf8(U"IRISH", Load("en-us")), "irish");
  // W has no pair in the Turkish alphabet, so there is no lower-case form to give.
  EXPECT_THROW((void)LowerCaseUtf8(U"WEB", turkish), std::invalid_argument);
}

TEST(WordListsTest, ACommonWordTheCheckLacksIsNamedWithItsLine) {
  const Words accepted{U"EV", U"EVLER", U"KEDİ"};
  EXPECT_NO_THROW(CheckCommonAreAccepted(Words{U"EVLER", U"KEDİ"}, accepted, "c", "w"));
  EXPECT_NO_THROW(CheckCommonAreAccepted(Words{}, accepted, "c", "w"));
  try {
    CheckCommonAreAccepted(Words{U"EVLER", U"KEDİLER", U"AĞAÇ"}, accepted, "tr-tr/common.txt",
                           "tr-tr/words.txt");
    FAIL() << "took a common word the check lacks";
  } catch (const DictionaryError& e) {
    EXPECT_STREQ(e.what(), "tr-tr/common.txt:2: \"KEDİLER\" is not in tr-tr/words.txt");
  }
}

}  // namespace
}  // namespace letterloft::dictionary
