#include "players/vocabulary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "language/language_pack.h"
#include "language/utf8.h"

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

TEST(VocabularyTest, EachPlayerKnowsTheWordsOfItsProfile) {
  const LanguagePack p = pack({U"KAŞ", U"AŞK", U"KAR", U"KARA", U"KALEM", U"KALEMİ", U"KALEMLİ"},
                              {U"AŞK", U"KAR", U"KARA", U"KALEM", U"KALEMLİ"});
  struct Case {
    const char* profile;
    std::size_t by[5];  // words known of 3, 4, 5, 6, 7 letters
  };
  const Case cases[] = {
      {"novice", {2, 1, 1, 0, 0}},  // common words of 3-5 letters
      {"casual", {2, 1, 1, 0, 1}},  // common words of every length
      {"expert", {3, 1, 1, 1, 1}},  // the whole list
  };
  for (const auto& c : cases) {
    const auto words = letterloft::knownWords(p, *letterloft::findPlayerProfile(c.profile));
    for (int len = 3; len <= 7; ++len)
      EXPECT_EQ(words.size(len), c.by[len - 3]) << c.profile << " " << len;
  }
}
