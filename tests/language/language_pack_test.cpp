#include "language/language_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "language/utf8.h"

namespace letterloft {
namespace {

const std::filesystem::path kGenerated = LETTERLOFT_GENERATED_ASSET_DIR "/languages";

// A real language, as the build generates it from the committed lists, loaded once.
const LanguagePack& RealLanguageTestPack(const std::string& code) {
  static std::map<std::string, LanguagePack> packs;
  auto it = packs.find(code);
  if (it == packs.end()) {
    it = packs.emplace(code, LoadLanguagePack(ReadLanguageTexts(kGenerated / code))).first;
  }
  return it->second;
}

class RealLanguageTest : public testing::TestWithParam<const char*> {
 protected:
  static const LanguagePack& Pack(const std::string& code) { return RealLanguageTestPack(code); }
};

// Checks a subtree against the words it should hold: every weight is the number of words
// passing through, and each word ends in a "$" leaf.
std::size_t CheckNode(const LetterTree& tree, LetterTree::NodeId id, std::size_t depth,
                      std::size_t length) {
  const LetterTreeNode& node = tree.node(id);
  if (depth == length + 1) {
    EXPECT_EQ(node.childCount, 0u);
    return static_cast<std::size_t>(node.c);
  }
  std::size_t sum = 0;
  for (std::uint32_t i = 0; i < node.childCount; ++i) {
    const LetterTreeNode& child = tree.node(node.firstChild + i);
    EXPECT_EQ(child.letter == kWordEnd, depth == length) << "depth " << depth;
    sum += CheckNode(tree, node.firstChild + i, depth + 1, length);
  }
  EXPECT_EQ(sum, static_cast<std::size_t>(node.c));
  return sum;
}

// The committed common list of a language, the words its trees are built from.
std::vector<std::u32string> CommonWords(const std::string& code) {
  const std::filesystem::path file =
      std::filesystem::path(LETTERLOFT_ASSET_DIR) / "languages" / code / "common.txt";
  const WordList list = WordList::Parse(ReadTextFile(file), file.string());
  std::vector<std::u32string> words;
  for (std::size_t i = 0; i + 1 < list.size(); ++i) words.emplace_back(list[i]);
  EXPECT_EQ(list[list.size() - 1], U"") << "the list ends with a line feed";
  return words;
}

// Every word a tree holds: each path from the root to a "$" leaf.
void TreeWords(const LetterTree& tree, LetterTree::NodeId id, std::u32string& prefix,
               std::vector<std::u32string>& words) {
  for (std::uint32_t i = 0; i < tree.node(id).childCount; ++i) {
    const LetterTree::NodeId child = tree.node(id).firstChild + i;
    if (tree.node(child).letter == kWordEnd) {
      words.push_back(prefix);
      continue;
    }
    prefix.push_back(tree.node(child).letter);
    TreeWords(tree, child, prefix, words);
    prefix.pop_back();
  }
}

TEST_P(RealLanguageTest, TreesHoldExactlyTheCommonWords) {
  const LanguagePack& pack = Pack(GetParam());
  const std::vector<std::u32string> common = CommonWords(GetParam());
  std::array<std::size_t, kTreeCount> perLength{};
  for (const std::u32string& word : common) {
    ASSERT_GE(word.size(), 3u);
    ASSERT_LE(word.size(), 7u);
    ++perLength[word.size() - 3];
    // Each word is a path from the root of its length's tree to a "$" leaf.
    const LetterTree& tree = pack.tree(static_cast<int>(word.size()));
    LetterTree::NodeId id = tree.root();
    for (const char32_t letter : word + kWordEnd) {
      const auto next = tree.child(id, letter);
      ASSERT_TRUE(next) << EncodeUtf8(word);
      id = *next;
    }
  }
  for (int length = 3; length <= 7; ++length) {
    const LetterTree& tree = pack.tree(length);
    EXPECT_EQ(static_cast<std::size_t>(tree.node(tree.root()).c),
              perLength[static_cast<std::size_t>(length - 3)]);
    CheckNode(tree, tree.root(), 0, static_cast<std::size_t>(length));
  }
  EXPECT_THROW((void)pack.tree(8), std::out_of_range);
}

// A guided letter must never lead to a word that the check then rejects.
TEST_P(RealLanguageTest, EveryTreeWordIsAnAcceptedWord) {
  const LanguagePack& pack = Pack(GetParam());
  std::size_t treeWords = 0;
  for (int length = 3; length <= 7; ++length) {
    std::vector<std::u32string> words;
    std::u32string prefix;
    TreeWords(pack.tree(length), pack.tree(length).root(), prefix, words);
    for (const std::u32string& word : words) {
      EXPECT_EQ(word.size(), static_cast<std::size_t>(length)) << EncodeUtf8(word);
      EXPECT_TRUE(pack.words.contains(word)) << EncodeUtf8(word);
    }
    treeWords += words.size();
  }
  EXPECT_EQ(treeWords, CommonWords(GetParam()).size());
  EXPECT_LT(treeWords, pack.words.size() - 1) << "the check takes more words than the trees";
}

TEST_P(RealLanguageTest, WordCheckAgreesWithALinearSearch) {
  const LanguagePack& pack = Pack(GetParam());
  const auto linear = [&](std::u32string_view w) {
    for (std::size_t i = 0; i < pack.words.size(); ++i) {
      if (pack.words[i] == w) return true;
    }
    return false;
  };
  // Every 97th word, and variants of it: shorter, longer, one letter changed.
  for (std::size_t i = 0; i < pack.words.size(); i += 97) {
    std::u32string word(pack.words[i]);
    EXPECT_TRUE(pack.words.contains(word));
    for (const std::u32string& variant : {word.substr(0, word.size() / 2), word + U"A",
                                          std::u32string(word).replace(0, 1, U"Z"), word + U"\r"}) {
      EXPECT_EQ(pack.words.contains(variant), linear(variant)) << EncodeUtf8(variant);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, RealLanguageTest, testing::Values("tr-tr", "en-us"));

struct WordCase {
  const char* code;
  std::u32string word;
  bool accepted;  // the word check takes it
  bool common;    // its length's tree holds it, so guided letters may lead to it
};

// What a player types: everyday words, inflected forms (which the stems alone miss), the
// tutorial's first word, rare stems that are accepted but never guided, and words the game
// must refuse: names, lower case, letters of another alphabet, nonsense, too long.
const WordCase kWordCases[] = {
    {"tr-tr", U"İÇİN", true, true},    {"tr-tr", U"İLE", true, true},
    {"tr-tr", U"DAHA", true, true},    {"tr-tr", U"GÖRE", true, true},
    {"tr-tr", U"OLUR", true, true},    {"tr-tr", U"YENİDEN", true, true},
    {"tr-tr", U"ŞEKİLDE", true, true}, {"tr-tr", U"KEDİLER", true, true},
    {"tr-tr", U"EVLER", true, true},   {"tr-tr", U"GELDİ", true, true},
    {"tr-tr", U"OKULDA", true, true},  {"tr-tr", U"DOSYASI", true, true},
    {"tr-tr", U"AŞK", true, true},     {"tr-tr", U"KİTAP", true, true},
    {"tr-tr", U"AGU", true, false},    {"tr-tr", U"GED", true, false},
    {"tr-tr", U"ANKARA", false, false}, {"tr-tr", U"AHMET", false, false},
    {"tr-tr", U"aşk", false, false},   {"tr-tr", U"ICIN", false, false},
    {"tr-tr", U"QUIZ", false, false},  {"tr-tr", U"ŞĞZKT", false, false},
    {"tr-tr", U"EVLERİMİZ", false, false},
    // Forms hunspell makes of a stem in use that the usage lists lack: accepted, never guided.
    {"tr-tr", U"KİPTE", true, false},  {"tr-tr", U"BİÇEMİ", true, false},
    {"fr-fr", U"MAISON", true, true},  {"fr-fr", U"MAISONS", true, true},
    // Lemmas of the dictionary no usage list holds, and a form of one.
    {"fr-fr", U"BOGUE", true, false},  {"fr-fr", U"HACHAGE", true, false},
    {"fr-fr", U"BOGUES", true, false}, {"fr-fr", U"maison", false, false},
    {"fr-fr", U"XQZT", false, false},  {"fr-fr", U"JUSQU", false, false},
    {"fr-fr", U"LORSQU", false, false},
    {"en-us", U"THE", true, true},     {"en-us", U"WITH", true, true},
    {"en-us", U"CATS", true, true},    {"en-us", U"WALKED", true, true},
    {"en-us", U"RUNNING", true, true}, {"en-us", U"BOXES", true, true},
    {"en-us", U"KAZOO", true, false},  {"en-us", U"PARIS", false, false},
    {"en-us", U"USA", false, false},   {"en-us", U"cat", false, false},
    {"en-us", U"XQZT", false, false},  {"en-us", U"ÇAY", false, false},
};

bool InTree(const LetterTree& tree, std::u32string_view word) {
  LetterTree::NodeId id = tree.root();
  for (const char32_t letter : std::u32string(word) + kWordEnd) {
    const auto next = tree.child(id, letter);
    if (!next) return false;
    id = *next;
  }
  return true;
}

TEST(LanguagePackTest, AcceptsWhatPlayersTypeAndGuidesTowardCommonWords) {
  for (const WordCase& c : kWordCases) {
    SCOPED_TRACE(std::string(c.code) + " " + EncodeUtf8(c.word));
    const LanguagePack& pack = RealLanguageTestPack(c.code);
    EXPECT_EQ(pack.words.contains(c.word), c.accepted);
    const bool common = c.word.size() >= 3 && c.word.size() <= 7 &&
                        InTree(pack.tree(static_cast<int>(c.word.size())), c.word);
    EXPECT_EQ(common, c.common);
  }
}

TEST(LanguagePackTest, TurkishHasItsLetters) {
  const LanguagePack& pack = RealLanguageTestPack("tr-tr");
  std::u32string letters;
  for (const LetterWeight& w : pack.weights.entries()) {
    letters.push_back(w.letter);
    EXPECT_GT(w.weight, 0) << EncodeUtf8(w.letter);
  }
  EXPECT_EQ(letters, U"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
}

TEST(LanguagePackTest, AMalformedTextStopsTheLoadNamingItsFile) {
  LanguageTexts texts;
  texts.source = "xx-xx";
  texts.dict = "ABC\n";
  texts.dictionaryArray = {R"({"c":0})", R"({"c":0})", R"({"n":{"AB":{}}})", R"({"c":0})", "["};
  texts.weights = "A 1\n";
  try {
    (void)LoadLanguagePack(texts);
    FAIL() << "loaded a malformed tree";
  } catch (const LetterTreeError& e) {
    // Both tree5 and tree7 are malformed: the first in length order is reported.
    EXPECT_EQ(std::string(e.what()).rfind("xx-xx/tree5.json:1:", 0), 0u) << e.what();
  }
  texts.dictionaryArray[2] = texts.dictionaryArray[4] = R"({"c":0})";
  texts.weights = "A\n";
  EXPECT_THROW((void)LoadLanguagePack(texts), LetterWeightsError);
}

TEST(LanguagePackTest, AMissingOrUnreadableFileIsNamed) {
  const std::filesystem::path dir = testing::TempDir() + "/letterloft-language-files";
  std::filesystem::remove_all(dir);
  const auto expectNamed = [&](const std::string& file, const std::string& problem) {
    try {
      (void)ReadLanguageTexts(dir);
      ADD_FAILURE() << "read " << dir;
    } catch (const LanguageDataError& e) {
      EXPECT_NE(std::string(e.what()).find((dir / file).string() + ": " + problem),
                std::string::npos)
          << e.what();
    }
  };
  expectNamed("words.txt", "No such file");
  std::filesystem::create_directories(dir / "words.txt");  // a directory where a file belongs
  expectNamed("words.txt", "not a regular file");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace letterloft
