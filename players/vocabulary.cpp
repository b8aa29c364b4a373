/*
 * Chooses a player's words by filtering the pack's full word list by length and, if the profile
 * asks for it, by a walk through the letter tree of that length.
 */
#include "players/vocabulary.h"

#include "language/language_pack.h"
#include "language/language_texts.h"
#include "language/letter_tree.h"

namespace letterloft {

bool treeHolds(const LetterTree& tree, std::u32string_view word) {
  LetterTree::NodeId id = tree.root();
  for (char32_t c : word) {
    const auto next = tree.child(id, c);
    if (!next) return false;
    id = *next;
  }
  // Reaching the last letter is not enough: in a tree that holds only CART, the path for CAR
  // exists but has no word end.
  return tree.child(id, kWordEnd).has_value();
}

bool isCommonWord(const LanguagePack& pack, std::u32string_view word) {
  // Checked first, so that no tree is asked for outside these lengths.
  if (word.size() < static_cast<std::size_t>(kShortestWord) ||
      word.size() > static_cast<std::size_t>(kLongestWord))
    return false;
  return treeHolds(pack.tree(static_cast<int>(word.size())), word);
}

WordFinder knownWords(const LanguagePack& pack, const PlayerProfile& profile) {
  return WordFinder(pack.words, [&pack, &profile](std::u32string_view w) {
    // The length test is cheap and spares the tree walk for words outside the profile's range.
    const int n = static_cast<int>(w.size());
    if (n < profile.shortest || n > profile.longest) return false;
    return !profile.commonOnly || isCommonWord(pack, w);
  });
}

}  // namespace letterloft
