// A language as its folder describes it: language.txt and texts.txt, the languages of a
// folder, and which one a run plays.
#include "language/language_info.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "language/language_error.h"

using namespace letterloft;

namespace {

namespace fs = std::filesystem;

// The folder name carries the process id, so test processes running side by side keep apart. Two
// objects alive in one process would share the folder, and the first destroyed would delete it for
// both, so each test holds just one.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("ll-info-" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
  void write(const std::string& file, const std::string& text) const {
    // The file name may contain a subfolder, as in "xx-yy/texts.txt"; an ofstream creates no
    // folders, so the parent has to exist first.
    fs::create_directories((path / file).parent_path());
    std::ofstream(path / file) << text;
  }
};

TEST(LanguageInfoTest, KeyValueLinesSkipCommentsAndBlankLinesAndKeepLineBreaks) {
  // The hint holds a backslash followed by an n, two characters in the text, which the parser
  // turns into one line break. Spaces around key and value are dropped, and a key with nothing
  // after its equals sign is kept with an empty value.
  const auto values =
      ParseKeyValues("# a comment\n\n  play = Oyna \nhint=Bir\\niki\nempty =\n", "t");
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values.at("play"), "Oyna");
  EXPECT_EQ(values.at("hint"), "Bir\niki");
  EXPECT_EQ(values.at("empty"), "");
}

TEST(LanguageInfoTest, AMalformedKeyValueLineNamesTheFileAndLine) {
  for (const char* bad : {"no equals sign\n", " = no key\n", "a = 1\n", "\xff = x\n"}) {
    try {
      (void)ParseKeyValues(std::string("a = 0\n") + bad, "texts.txt");
      ADD_FAILURE() << bad;
    } catch (const LineError& e) {
      EXPECT_EQ(e.line(), 2u) << bad;
      EXPECT_NE(std::string(e.what()).find("texts.txt:2"), std::string::npos) << e.what();
    }
  }
}

TEST(LanguageInfoTest, AFolderGivesItsNameVowelsTutorialWordAndTexts) {
  TempDir dir;
  dir.write("xx-yy/alphabet.txt", "A a\nB b\nO o\n");
  dir.write("xx-yy/language.txt", "name = Ksy\nvowels = AO\ntutorial-word = BOA\n");
  dir.write("xx-yy/texts.txt", "play = Go\n");
  const LanguageInfo info = ReadLanguageInfo(dir.path / "xx-yy");
  EXPECT_EQ(info.code, "xx-yy");
  EXPECT_EQ(info.name, "Ksy");
  EXPECT_EQ(info.vowels, U"AO");
  EXPECT_EQ(info.tutorialWord, U"BOA");
  EXPECT_EQ(info.texts.at("play"), "Go");
  // Without language.txt: the defaults, named by the code.
  dir.write("zz-zz/alphabet.txt", "A a\n");
  EXPECT_EQ(ReadLanguageInfo(dir.path / "zz-zz").name, "zz-zz");
}

TEST(LanguageInfoTest, ALanguageFileWithAnUnknownKeyOrForeignLettersIsRefused) {
  TempDir dir;
  dir.write("xx-yy/alphabet.txt", "A a\nB b\n");
  // With only A and B in the alphabet, E is a foreign vowel and C a foreign letter of the tutorial
  // word. An empty vowel list is refused too, although ParseKeyValues itself accepts empty values.
  for (const char* bad :
       {"colour = red\n", "vowels = AE\n", "tutorial-word = ABC\n", "vowels =\n"}) {
    dir.write("xx-yy/language.txt", bad);
    EXPECT_THROW((void)ReadLanguageInfo(dir.path / "xx-yy"), LanguageDataError) << bad;
  }
}

TEST(LanguageInfoTest, TheLanguagesOfAFolderAreItsSubfoldersWithAWordList) {
  TempDir dir;
  dir.write("tr-tr/words.txt", "AŞK\n");
  dir.write("en-us/words.txt", "CAT\n");
  dir.write("notes/README", "not a language\n");
  // The codes come back sorted, not in the order the folders were written.
  EXPECT_EQ(LanguageCodes(dir.path), (std::vector<std::string>{"en-us", "tr-tr"}));
  EXPECT_TRUE(LanguageCodes(dir.path / "missing").empty());
}

TEST(LanguageInfoTest, ALocaleNamesTheLanguageOfItsLanguageAndRegionElseOfItsLanguage) {
  const std::vector<std::string> codes = {"de-de", "en-us", "es-es", "fr-fr", "tr-tr"};
  // Case, the separator and anything from a dot or @ on make no difference. de_AT has no exact
  // match among the codes, so its language part de picks de-de.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tr_TR.UTF-8", "tr-tr"},
      {"de_DE.UTF-8", "de-de"},
      {"de_AT.UTF-8", "de-de"},
      {"en_GB", "en-us"},
      {"fr-CA", "fr-fr"},
      {"es", "es-es"},
      {"EN_US.utf8", "en-us"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"ja_JP.UTF-8", ""},
      {"de_DE@euro", "de-de"},
  };
  for (const auto& [locale, code] : cases)
    EXPECT_EQ(LanguageForLocale(locale, codes), code) << locale;
}

TEST(LanguageInfoTest, TheFlagThenTheStoredChoiceThenTheLocaleThenTurkish) {
  const std::vector<std::string> codes = {"en-us", "fr-fr", "tr-tr"};
  EXPECT_EQ(ChooseLanguage("en-us", "fr-fr", "tr_TR", codes), "en-us");
  EXPECT_EQ(ChooseLanguage(std::nullopt, "fr-fr", "en_US", codes), "fr-fr");
  EXPECT_EQ(ChooseLanguage(std::nullopt, "", "en_US.UTF-8", codes), "en-us");
  EXPECT_EQ(ChooseLanguage(std::nullopt, "xx-gone", "fr_FR", codes),
            "fr-fr");  // a language no longer shipped
  // Turkish is the last resort by its code, not by position: en-us comes first in the list.
  EXPECT_EQ(ChooseLanguage(std::nullopt, "", "ja_JP", codes), "tr-tr");
  EXPECT_EQ(ChooseLanguage(std::nullopt, "", "", codes), "tr-tr");
}

}  // namespace
