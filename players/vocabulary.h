#pragma once
// The words a simulated player knows: each accepted word by its usage rank (word_usage.h)
// and the player's profile, drawn once per word and player so that a player knows the
// same words in every run. A word counts as common when the letter tree of its length
// holds it: the trees are built from the words people use, while the word check accepts
// the larger list.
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
// Whether a player of `profile` knows `word` (of usage rank `rank`).
[[nodiscard]] bool knows(const PlayerProfile& profile, std::u32string_view word, int rank);
// The look-up over the words `profile` knows (and the first tutorial's word, which its
// hand shows).
[[nodiscard]] WordFinder knownWords(const LanguagePack& pack, const PlayerProfile& profile);

}  // namespace letterloft
