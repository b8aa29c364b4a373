/*
 * Decides which words a simulated player knows by comparing a fixed hash of word and player name
 * with a chance based on usage rank, and builds a WordFinder from them.
 */
#include "players/vocabulary.h"

#include "language/language_pack.h"
#include "language/language_texts.h"
#include "language/letter_tree.h"
#include "players/word_usage.h"
#include "tutorial/tutorial_controller.h"

namespace letterloft {

bool treeHolds(const LetterTree& tree, std::u32string_view word) {
  LetterTree::NodeId id = tree.root();
  for (char32_t c : word) {
    const auto next = tree.child(id, c);
    if (!next) return false;
    id = *next;
  }
  // A mere prefix of a longer word ends on a node without this child, so it is not held.
  return tree.child(id, kWordEnd).has_value();
}

bool isCommonWord(const LanguagePack& pack, std::u32string_view word) {
  if (word.size() < static_cast<std::size_t>(kShortestWord) ||
      word.size() > static_cast<std::size_t>(kLongestWord))
    return false;
  return treeHolds(pack.tree(static_cast<int>(word.size())), word);
}

bool knows(const PlayerProfile& profile, std::u32string_view word, int rank) {
  // The hash stays below 1, so a chance of 1 knows every word and 0 none.
  return wordHash01(word, profile.name) < knowsChance(profile, rank);
}

// The filter may capture by reference because the WordFinder constructor calls it and does not
// store it.
WordFinder knownWords(const LanguagePack& pack, const PlayerProfile& profile) {
  // The first tutorial's hand shows its word letter by letter: every player spells it.
  return WordFinder(pack.words, [&pack, &profile, sample = TutorialController::SampleWord()](
                                    std::u32string_view w) {
    if (w == sample) return true;
    return knows(profile, w, usageRank(pack, w));
  });
}

}  // namespace letterloft
