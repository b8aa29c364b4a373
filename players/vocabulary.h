#pragma once
// The words a simulated player knows. A word counts as common when the letter tree of its
// length holds it: the trees are built from the words people use, while the word check
// accepts the larger list.
#include <string_view>

#include "players/player_profile.h"
#include "players/word_finder.h"

namespace letterloft {

class LetterTree;
struct LanguagePack;

// Whether `tree` holds `word`: a path of its letters from the root that ends in a word end.
[[nodiscard]] bool treeHolds(const LetterTree& tree, std::u32string_view word);
// Whether `word` (3..7 letters) stands in the letter tree of its length.
[[nodiscard]] bool isCommonWord(const LanguagePack& pack, std::u32string_view word);
// The look-up over the words `profile` knows: of its lengths, common ones only or all.
[[nodiscard]] WordFinder knownWords(const LanguagePack& pack, const PlayerProfile& profile);

}  // namespace letterloft
