#include "players/vocabulary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "language/language_pack.h"
#include "language/utf8.h"
#include "players/word_usage.h"

namespace {

using letterloft::LanguagePack;
using letterloft::LetterTree;

// The tree text of `words` (all of one length): a trie with "$" under each word's end.
struct Trie {
  std::map<char32_t, Trie> next;
  int count = 0;
  [[nodiscard]] std::string json() const {
    std::string s = "{\"c\":" + std::to_string(count);
    if (!next.empty()) {
      s += ",\"n\":{";
      bool first = true;
      for (const auto& [c, t] : next) {
        s += std::string(first ? "" : ",") + "\"" + letterloft::EncodeUtf8(c) + "\":" + t.json();
        first = false;
      }
      s += "}";
    }
    return s + "}";
  }
};

// A pack whose word list holds `all` and whose trees hold only `common`.
LanguagePack pack(const std::vector<std::u32string>& all,
                  const std::vector<std::u32string>& common) {
  LanguagePack p;
  std::string list;
  for (const auto& w : all) list += letterloft::EncodeUtf8(w) + "\n";
  p.words = letterloft::WordList::Parse(list, "words");
  for (int len = 3; len <= 7; ++len) {
    Trie root;
    for (const auto& w : common) {
      if (static_cast<int>(w.size()) != len) continue;
      Trie* t = &root;
      ++t->count;
      for (char32_t c : w) {
        t = &t->next[c];
        ++t->count;
      }
      t->next[U'$'].count = 1;
    }
    p.trees[static_cast<std::size_t>(len - 3)] = LetterTree::Parse(root.json(), "tree");
  }
  return p;
}

}  // namespace

TEST(VocabularyTest, CommonWordsAreThoseTheLetterTreesHold) {
  const LanguagePack p = pack({U"KAŞ", U"AŞK", U"KAR", U"KARA", U"KALEM", U"KALEMİ", U"KALEMLİ"},
                              {U"AŞK", U"KAR", U"KARA", U"KALEM", U"KALEMLİ"});
  struct Case {
    std::u32string word;
    bool common;
  };
  const Case cases[] = {
      {U"AŞK", true},  {U"KAŞ", false},  // in the list, not in the tree
      {U"KA", false},  {U"KAR", true},   // a path without a word end; too short anyway
      {U"KARA", true}, {U"KARAK", false}, {U"KALEMİ", false}, {U"KALEMLİ", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(letterloft::isCommonWord(p, c.word), c.common) << letterloft::EncodeUtf8(c.word);
  EXPECT_FALSE(letterloft::treeHolds(p.tree(4), U"KAR"));  // the 3-letter word, asked of length 4
}

// A word's rank comes from the usage list; words it never met rank after every counted
// one, the common ones first. Who knows a word follows its rank: nearly everyone knows
// the most frequent words, fewer of each skill know the rarer ones, long or short.
TEST(VocabularyTest, RanksFollowUsageAndPlayersKnowFrequentWordsFirst) {
  const LanguagePack p = pack({U"KAŞ", U"AŞK", U"KAR", U"KARA", U"KALEM", U"KALEMİ", U"KALEMLİ"},
                              {U"AŞK", U"KAR", U"KARA", U"KALEM", U"KALEMLİ"});
  letterloft::WordUsage u;
  u.add(U"KARA", 50);
  u.add(U"AŞK", 7);
  EXPECT_EQ(u.rank(p, U"KARA"), 1);
  EXPECT_EQ(u.rank(p, U"AŞK"), 2);
  EXPECT_EQ(u.count(U"AŞK"), 7);
  EXPECT_EQ(u.count(U"KAR"), 0);
  for (const auto* w : {U"KAR", U"KALEM", U"KALEMLİ"}) {  // common, never met: 3..7
    EXPECT_GE(u.rank(p, w), 3) << letterloft::EncodeUtf8(w);
    EXPECT_LE(u.rank(p, w), 2 + 5) << letterloft::EncodeUtf8(w);
  }
  for (const auto* w : {U"KAŞ", U"KALEMİ"})  // neither counted nor common: after them
    EXPECT_GT(u.rank(p, w), 2 + 5) << letterloft::EncodeUtf8(w);

  const auto profiles = letterloft::playerProfiles();
  for (int rank : {100, 2500, 10000, 40000}) {
    for (std::size_t i = 1; i < profiles.size(); ++i)
      EXPECT_GT(letterloft::knowsChance(profiles[i], rank),
                letterloft::knowsChance(profiles[i - 1], rank))
          << rank;
  }
  EXPECT_GT(letterloft::knowsChance(profiles[0], 100), 0.99);
  EXPECT_LT(letterloft::knowsChance(profiles[0], 40000), 0.05);
  // Drawn once per word: the same answer every time, and about the chance's share of
  // many words.
  int known = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::u32string w = {U'A', static_cast<char32_t>(U'A' + i % 26),
                              static_cast<char32_t>(U'A' + i / 26 % 26),
                              static_cast<char32_t>(U'A' + i / 676)};
    const bool k = letterloft::knows(profiles[1], w, 14000);
    EXPECT_EQ(k, letterloft::knows(profiles[1], w, 14000));
    known += k;
  }
  EXPECT_NEAR(known / 4000.0, 0.5, 0.04);
}

// The shipped usage list parses, and a malformed line is named.
TEST(VocabularyTest, UsageListsLoad) {
  const auto& tr = letterloft::WordUsage::forLanguage("tr-tr");
  EXPECT_GT(tr.size(), 2500u);
  EXPECT_GT(tr.count(U"BİR"), tr.count(U"DOSYA") / 10);
  const auto dir = std::filesystem::temp_directory_path() / "letterloft-usage-test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "bad.txt") << "BİR 12\nİKİ iki\n";
  try {
    (void)letterloft::WordUsage::load(dir / "bad.txt");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.txt:2"), std::string::npos) << e.what();
  }
  EXPECT_EQ(letterloft::WordUsage::load(dir / "missing.txt").size(), 0u);
}
