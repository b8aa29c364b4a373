/*
 * Checks the rules that keep vulgar and misspelled words out of the guide, first on small word
 * lists and then on the letter trees built from the shipped languages. The parsing tests feed
 * hand-written rule lines, good and malformed, to the block list and the letter variants. The tree
 * test collects the words of the built trees and holds them against the same rule files. The last
 * test builds trees from a list with and without its blocked words and walks both together, to
 * show that removing a word changes the letter choice only along that word's own path.
 */
#include "tools/dictionary/guide_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "language/letter_tree.h"
#include "language/utf8.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/letter_tree_writer.h"
#include "tools/dictionary/text_files.h"
#include "tools/dictionary/word_importer.h"
#include "tools/dictionary/word_list_reader.h"

namespace letterloft::dictionary {
namespace {

using Words = std::vector<std::u32string>;
namespace fs = std::filesystem;

// The rule files are read from the source assets but the trees from the build folder, so the trees
// must be built before these tests run.
const fs::path kLanguages = LETTERLOFT_ASSET_DIR "/languages";
const fs::path kBuilt = LETTERLOFT_BINARY_DIR "/assets/languages";

Alphabet LoadAlphabet(const std::string& code) {
  const fs::path file = kLanguages / code / "alphabet.txt";
  return Alphabet::Parse(ReadFile(file), file.string());
}

BlockList LoadBlocked(const std::string& code, const Alphabet& alphabet) {
  const fs::path file = kLanguages / code / "blocked.txt";
  return BlockList::Parse(ReadFile(file), alphabet, file.string());
}

// Every word a built letter tree of the language leads to, all lengths.
Words TreeWords(const std::string& code) {
  Words words;
  for (std::size_t length = kShortestWord; length <= kLongestWord; ++length) {
    const fs::path file = kBuilt / code / ("tree" + std::to_string(length) + ".json");
    const LetterTree tree = LetterTree::Parse(ReadFile(file), file.string());
    // A depth-first walk with its own stack: each entry is a node and the letters on the way to
    // it, starting at the root with no letters.
    std::vector<std::pair<LetterTree::NodeId, std::u32string>> open{{tree.root(), U""}};
    while (!open.empty()) {
      // Copied out before the pop, because a reference to the last entry would dangle after it.
      auto [id, word] = open.back();
      open.pop_back();
      for (const LetterTreeNode& child : tree.children(id)) {
        // An end mark completes the word gathered so far and adds no letter to it.
        if (child.letter == kWordEnd)
          words.push_back(word);
        else
          open.emplace_back(static_cast<LetterTree::NodeId>(&child - tree.nodes().data()),
                            word + child.letter);
      }
    }
  }
  return words;
}

// Every language folder with a word list.
std::vector<std::string> ShippedLanguages() {
  std::vector<std::string> codes;
  for (const auto& entry : fs::directory_iterator(kLanguages))
    if (fs::exists(entry.path() / "words.txt")) codes.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting gives the same order on each machine.
  std::sort(codes.begin(), codes.end());
  return codes;
}

struct BlockCase {
  const char* code;
  std::u32string word;
  bool blocked;
};

TEST(GuideRulesTest, ShippedBlockListsBlockTheVulgarWordsAndTheirFormsOnly) {
  const std::vector<BlockCase> cases = {
      // whole words, inflected forms by a "*" line, and words that only begin alike
      {"tr-tr", U"SİK", true},      {"tr-tr", U"SİKTİR", true},   {"tr-tr", U"OROSPULAR", true},
      {"tr-tr", U"GÖT", true},      {"tr-tr", U"AMINA", true},    {"tr-tr", U"PİÇLER", true},
      {"tr-tr", U"SİKKE", false},   {"tr-tr", U"SIÇAN", false},   {"tr-tr", U"GÖTÜR", false},
      {"tr-tr", U"AMCA", false},    {"tr-tr", U"BOKS", false},    {"tr-tr", U"SEKSEN", false},
      {"tr-tr", U"AMA", false},     {"tr-tr", U"SIÇRA", false},   {"tr-tr", U"KODUM", false},
      {"en-us", U"FUCK", true},     {"en-us", U"FUCKING", true},  {"en-us", U"NIGGERS", true},
      {"en-us", U"SHITTY", true},   {"en-us", U"ASS", true},      {"en-us", U"ARSENAL", false},
      {"en-us", U"NIGGARD", false}, {"en-us", U"ASSET", false},   {"en-us", U"SPICE", false},
      {"en-us", U"COCKPIT", false}, {"en-us", U"CRAPE", false},   {"en-us", U"SHIFT", false},
      {"de-de", U"FICKEN", true},   {"de-de", U"ARSCH", true},    {"de-de", U"NEGER", true},
      {"de-de", U"FICHTE", false},  {"de-de", U"HUND", false},    {"de-de", U"ARM", false},
      {"fr-fr", U"MERDE", true},    {"fr-fr", U"PUTAIN", true},   {"fr-fr", U"CON", true},
      {"fr-fr", U"PETASSE", true},  {"fr-fr", U"METEQUE", true},
      {"fr-fr", U"BAISER", false},  {"fr-fr", U"CONTE", false},   {"fr-fr", U"CULTURE", false},
      {"es-es", U"MIERDA", true},   {"es-es", U"PUTAS", true},    {"es-es", U"CULO", true},
      {"es-es", U"CULOTE", false},  {"es-es", U"CORRIDA", false}, {"es-es", U"PUTADA", true},
  };
  std::map<std::string, BlockList> lists;
  for (const BlockCase& c : cases) {
    // Each language's list is parsed once, at its first case, and reused for the rest.
    if (!lists.count(c.code)) lists.emplace(c.code, LoadBlocked(c.code, LoadAlphabet(c.code)));
    EXPECT_EQ(lists.at(c.code).blocks(c.word), c.blocked) << c.code << " " << EncodeUtf8(c.word);
  }
}

// A plain line blocks just that word, a line ending in "*" blocks the word and what begins with
// it, and a "+" line takes one word back out. So DOG* blocks DOG and DOGS, while +DOGMA lets DOGMA
// through.
TEST(GuideRulesTest, BlockListEntriesAreWordsPrefixesAndExceptions) {
  const Alphabet english = LoadAlphabet("en-us");
  const BlockList list =
      BlockList::Parse("# a comment\n\nCAT\nDOG*  # forms\n+DOGMA\n", english, "b");
  EXPECT_TRUE(list.blocks(U"CAT"));
  EXPECT_FALSE(list.blocks(U"CATS"));
  EXPECT_TRUE(list.blocks(U"DOG"));
  EXPECT_TRUE(list.blocks(U"DOGS"));
  EXPECT_FALSE(list.blocks(U"DOGMA"));
  // Lower case, a star inside the word, a star alone, a "+" line with a star, a sign outside the
  // alphabet, and a "+" with no word.
  for (const char* bad : {"cat\n", "C*T\n", "*\n", "+DOG*\n", "CAT!\n", "+\n"}) {
    EXPECT_THROW((void)BlockList::Parse(std::string("OK\n") + bad, english, "b"), DictionaryError)
        << bad;
    try {
      (void)BlockList::Parse(std::string("OK\n") + bad, english, "b");
    } catch (const DictionaryError& e) {
      EXPECT_EQ(e.line(), 2u) << bad;
    }
  }
}

// One run of the misspelling rule: the words to judge, the extra words that can serve as the
// better spelling, how often each occurs, which words stand in their own right, and the words
// expected to be dropped, in order.
struct MisspellingCase {
  const char* code;
  Words common;
  Words others;                                // a frequency list's words
  std::map<std::u32string, double> frequency;  // missing: 0
  std::set<std::u32string> ownRight;
  Words dropped;
};

// A word is dropped when its fuller spelling is more than twice as frequent. ŞİMDİ at 9 is above 2
// x 2, so SİMDİ goes; DÖNDÜ at 5 is not above 2 x 3, so DONDU stays, and KOSE stays at 2 against
// 2. COK goes although ÇOK is found only among the other words. SAC, at 1 against 8, is saved only
// by being a word of its own.
TEST(GuideRulesTest, AWordWhoseVariantIsMoreFrequentLeavesTheGuideUnlessItIsAWordOfItsOwn) {
  const std::vector<MisspellingCase> cases = {
      // typed without Ş, Ç, Ğ, Ö, Ü and with i for ı
      {"tr-tr",
       {U"SİMDİ", U"ŞİMDİ", U"BASLA", U"BAŞLA", U"KAPİ", U"KAPI", U"COK"},
       {U"ÇOK"},
       {{U"ŞİMDİ", 9},
        {U"SİMDİ", 2},
        {U"BAŞLA", 5},
        {U"BASLA", 1},
        {U"KAPI", 4},
        {U"KAPİ", 1},
        {U"ÇOK", 10},
        {U"COK", 3}},
       {},
       {U"SİMDİ", U"BASLA", U"KAPİ", U"COK"}},
      // words of their own: SAC (sheet metal) and SAÇ (hair); a dotted and a dotless word
      {"tr-tr",
       {U"SAC", U"SAÇ", U"KIR", U"KİR", U"ÖLÜ"},
       {},
       {{U"SAÇ", 8}, {U"SAC", 1}, {U"KIR", 3}, {U"KİR", 2}, {U"ÖLÜ", 5}},
       {U"SAC", U"KİR"},
       {}},
      // only the plainer word is a misspelling, and only of a word more than twice as
      // frequent: ÖLÜR ("dies") is no misspelling of OLUR, nor DONDU ("froze") of DÖNDÜ
      {"tr-tr",
       {U"ÖLÜR", U"OLUR", U"DONDU", U"DÖNDÜ", U"KOSE", U"KÖŞE"},
       {},
       {{U"OLUR", 90}, {U"ÖLÜR", 3}, {U"DÖNDÜ", 5}, {U"DONDU", 3}, {U"KOSE", 2}, {U"KÖŞE", 2}},
       {},
       {}},
      // English has no letters of its own to leave out: nothing is a variant
      {"en-us", {U"RESUME", U"CAFE", U"NAIVE"}, {}, {{U"RESUME", 1}}, {}, {}},
  };
  for (const MisspellingCase& c : cases) {
    const Alphabet alphabet = LoadAlphabet(c.code);
    const fs::path file = kLanguages / c.code / "letter-variants.txt";
    // A language without the file gets an empty set of variants, so none of its words can count as
    // a misspelling.
    const LetterVariants variants =
        fs::exists(file) ? LetterVariants::Parse(ReadFile(file), alphabet, file.string())
                         : LetterVariants{};
    const Words dropped = Misspellings(
        c.common, c.others, variants,
        [&](const std::u32string& w) { return c.frequency.count(w) ? c.frequency.at(w) : 0.0; },
        [&](const std::u32string& w) { return c.ownRight.count(w) > 0; });
    EXPECT_EQ(dropped, c.dropped) << c.code << " " << EncodeUtf8(c.common.front());
  }
}

TEST(GuideRulesTest, LetterVariantsRefuseAMalformedLine) {
  const Alphabet turkish = LoadAlphabet("tr-tr");
  // No plain letter, lower case, three letters, a letter standing for itself, a plain letter
  // outside the Turkish alphabet, and the same letter given twice.
  for (const char* bad : {"Ş\n", "ş s\n", "Ş S S\n", "Ş Ş\n", "Ş Q\n", "Ş S\nŞ C\n"}) {
    EXPECT_THROW((void)LetterVariants::Parse(bad, turkish, "v"), DictionaryError) << bad;
  }
  EXPECT_EQ(LetterVariants::Parse("Ş S\nI İ\n", turkish, "v").plain(U"ŞIK"), U"SİK");
}

// The stems of tr_TR.dic, when hunspell-tr is installed (scripts/setup installs it).
std::unordered_set<std::u32string> TurkishStems(const Alphabet& turkish) {
  const fs::path dic = "/usr/share/hunspell/tr_TR.dic";
  // An empty set tells the caller that the dictionary is missing, and the caller then skips.
  if (!fs::exists(dic)) return {};
  const Words stems = ImportWords(ReadFile(dic), SourceFormat::Hunspell, turkish, dic.string());
  return {stems.begin(), stems.end()};
}

TEST(GuideRulesTest, EveryTreeWordPassesTheBlockListAndTheMisspellingRule) {
  for (const std::string& code : ShippedLanguages()) {
    const Alphabet alphabet = LoadAlphabet(code);
    const BlockList blocked = LoadBlocked(code, alphabet);
    const Words tree = TreeWords(code);
    // Without this floor, an empty or badly cut tree would pass the loops below with nothing to
    // check.
    ASSERT_GT(tree.size(), 10000u) << code;
    for (const std::u32string& word : tree) {
      EXPECT_FALSE(blocked.blocks(word)) << code << " tree word " << EncodeUtf8(word);
    }
    const fs::path variantsFile = kLanguages / code / "letter-variants.txt";
    const fs::path frequentFile = kLanguages / code / "frequent.txt";
    if (!fs::exists(variantsFile) || !fs::exists(frequentFile)) continue;
    const LetterVariants variants =
        LetterVariants::Parse(ReadFile(variantsFile), alphabet, variantsFile.string());
    const Words frequent = ReadWordList(ReadFile(frequentFile), alphabet, frequentFile.string());
    // A multimap, because several frequent words can share one plain form: with the lines Ş S and
    // I İ, both ŞIK and SİK are filed under SİK.
    std::multimap<std::u32string, std::u32string> frequentByPlain;
    for (const std::u32string& word : frequent) frequentByPlain.emplace(variants.plain(word), word);
    const std::unordered_set<std::u32string> ranked(frequent.begin(), frequent.end());
    if (code != "tr-tr") continue;  // only Turkish has a frequency list
    const auto stems = TurkishStems(alphabet);
    // The skip leaves the whole test at once; the block list has already been checked for this
    // language by then.
    if (stems.empty()) GTEST_SKIP() << "hunspell-tr is not installed";
    // A frequency-list word beats any unranked one, so a tree word that is the plainer
    // variant of one must be a word of its own (a stem of the dictionary).
    for (const std::u32string& word : tree) {
      if (ranked.count(word) || stems.count(word)) continue;
      // Only frequent words with the same plain form can be the fuller spelling, so the tree word
      // is compared with those alone.
      const auto [begin, end] = frequentByPlain.equal_range(variants.plain(word));
      for (auto it = begin; it != end; ++it) {
        // Sharing a plain form is not enough, since the tree word may be the one with the special
        // letters; only the plainer of the two is a misspelling.
        EXPECT_FALSE(variants.plainer(word, it->second))
            << code << ": " << EncodeUtf8(word) << " is the plain spelling of the frequent "
            << EncodeUtf8(it->second) << " and no word of its own";
      }
    }
  }
}

// The children of a node as (letter, weight) pairs, in their order.
std::vector<std::pair<char32_t, std::int32_t>> Children(const LetterTree& tree,
                                                        LetterTree::NodeId id) {
  // Node ids are left out because the same node can have different ids in two trees; letters and
  // weights can be compared.
  std::vector<std::pair<char32_t, std::int32_t>> out;
  for (const LetterTreeNode& child : tree.children(id)) out.emplace_back(child.letter, child.c);
  return out;
}

TEST(GuideRulesTest, TheLetterChoiceChangesOnlyOnThePathsOfTheWordsThatLeft) {
  // The trees of a list and of the same list less its blocked words: at every node the
  // two trees share, the guided letter for each draw is the same, except at the nodes on
  // the way to a word that left.
  const Alphabet turkish = LoadAlphabet("tr-tr");
  // SİKTİR is the only word of six letters, so at that length the second tree has no words left.
  // SİKKE and SİRK share their first letters with words that leave, but stay themselves.
  const Words all = {U"ELMA", U"ELLİ", U"EKİN",  U"EKMEK", U"SİKE",   U"SİKKE",
                     U"SİRK", U"KAPI", U"KAPAK", U"KİTAP", U"SİKTİR", U"SİLGİ"};
  const BlockList blocked = BlockList::Parse("SİKE\nSİKTİ*\n", turkish, "b");
  Words kept = all;
  // SİKE goes by its own line and SİKTİR by the prefix SİKTİ, which makes two.
  EXPECT_EQ(RemoveWords(kept, [&](const std::u32string& w) { return blocked.blocks(w); }), 2u);
  for (std::size_t length = kShortestWord; length <= kLongestWord; ++length) {
    std::set<std::u32string> changedOnPath;  // the prefixes of the words of this length that left
    for (const std::u32string& word : all) {
      if (word.size() != length || !blocked.blocks(word)) continue;
      // Starts at the empty prefix, the root, and stops one letter short of the word. For SİKE
      // that gives the root, S, Sİ and SİK; SİK is not visited, as no kept word of four letters
      // passes through it.
      for (std::size_t n = 0; n < word.size(); ++n) changedOnPath.insert(word.substr(0, n));
    }
    const LetterTree before = LetterTree::Parse(WriteLetterTree(all, length, turkish), "before");
    const LetterTree after = LetterTree::Parse(WriteLetterTree(kept, length, turkish), "after");
    std::vector<std::tuple<LetterTree::NodeId, LetterTree::NodeId, std::u32string>> open{
        {before.root(), after.root(), U""}};
    while (!open.empty()) {
      const auto [b, a, prefix] = open.back();
      open.pop_back();
      // Weights count as well as letters: among the four-letter words, S leads only to İ in both
      // trees, so only the weight can show that SİKE has left.
      bool same = Children(before, b) == Children(after, a);
      // Draws are tried only while the children agree, so the second tree is not asked for a
      // letter at a node that lost its children. The loop ends at the first difference.
      for (std::int64_t draw = 0; draw < before.node(b).c && same; ++draw) {
        same = before.guidedLetter(b, draw) == after.guidedLetter(a, draw);
      }
      // Checked both ways: a node off the path must be unchanged, and a node on it must have
      // changed.
      EXPECT_EQ(!same, changedOnPath.count(prefix) > 0)
          << "length " << length << " at \"" << EncodeUtf8(prefix) << "\"";
      // Walks the children of the smaller tree. The kept words are a subset of the full list, so
      // each child also exists in the first tree and both lookups below can be dereferenced.
      for (const LetterTreeNode& child : after.children(a)) {
        // An end mark has no letters below it to compare.
        if (child.letter == kWordEnd) continue;
        open.emplace_back(*before.child(b, child.letter), *after.child(a, child.letter),
                          prefix + child.letter);
      }
    }
  }
}

}  // namespace
}  // namespace letterloft::dictionary
