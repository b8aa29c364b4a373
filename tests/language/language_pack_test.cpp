#include "language/language_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "language/utf8.h"

namespace letterloft {
namespace {

const std::filesystem::path kGenerated = LETTERLOFT_GENERATED_ASSET_DIR "/languages";

// The real languages, as the build generates them from the committed word lists.
class RealLanguageTest : public testing::TestWithParam<const char*> {
 protected:
  static const LanguagePack& Pack(const std::string& code) {
    static std::map<std::string, LanguagePack> packs;
    auto it = packs.find(code);
    if (it == packs.end()) {
      it = packs.emplace(code, LoadLanguagePack(ReadLanguageTexts(kGenerated / code))).first;
    }
    return it->second;
  }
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

TEST_P(RealLanguageTest, TreesHoldExactlyTheWordsOfTheList) {
  const LanguagePack& pack = Pack(GetParam());
  std::array<std::size_t, kTreeCount> perLength{};
  for (std::size_t i = 0; i + 1 < pack.words.size(); ++i) {
    const std::u32string_view word = pack.words[i];
    ASSERT_GE(word.size(), 3u);
    ASSERT_LE(word.size(), 7u);
    ++perLength[word.size() - 3];
    // Each word is a path from the root of its length's tree to a "$" leaf.
    const LetterTree& tree = pack.tree(static_cast<int>(word.size()));
    LetterTree::NodeId id = tree.root();
    for (const char32_t letter : std::u32string(word) + kWordEnd) {
      const auto next = tree.child(id, letter);
      ASSERT_TRUE(next) << EncodeUtf8(word);
      id = *next;
    }
  }
  EXPECT_EQ(pack.words[pack.words.size() - 1], U"");  // the list ends with a line feed
  for (int length = 3; length <= 7; ++length) {
    const LetterTree& tree = pack.tree(length);
    EXPECT_EQ(static_cast<std::size_t>(tree.node(tree.root()).c),
              perLength[static_cast<std::size_t>(length - 3)]);
    CheckNode(tree, tree.root(), 0, static_cast<std::size_t>(length));
  }
  EXPECT_THROW((void)pack.tree(8), std::out_of_range);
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

TEST(LanguagePackTest, TurkishHasItsLettersAndWords) {
  const LanguagePack pack = LoadLanguagePack(ReadLanguageTexts(kGenerated / "tr-tr"));
  EXPECT_TRUE(pack.words.contains(U"AŞK"));
  EXPECT_TRUE(pack.words.contains(U"KİTAP"));
  EXPECT_FALSE(pack.words.contains(U"aşk"));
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
