#pragma once
// The two committed lists of a language, made from its sources:
// - the accepted list (assets/languages/<code>/words.txt), against which the game checks a
//   finished word;
// - the common list (common.txt), the accepted words that real usage attests. The letter trees
//   and the letter weights are built from it alone, so guided letters lead to words a casual
//   player knows, while the word check still takes every accepted word.
//
// Sources: a base dictionary (its entries' words, as ImportWords takes them) and a usage list,
// words as they were written in real text (as ImportWords takes a plain list: only words that
// stand there in lower case are candidates, so a word the list holds only capitalised, a name,
// drops out). A candidate enters the common list when the language's check accepts it, e.g. a
// spelling checker that knows the language's suffixes, so inflected forms come in.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tools/dictionary/alphabet.h"

namespace letterloft::dictionary {

struct WordLists {
  std::vector<std::u32string> accepted;  // the base words and the common ones, each once
  std::vector<std::u32string> common;
};

// Gets a candidate in upper case, as the lists hold it.
using WordCheck = std::function<bool(const std::u32string& word)>;

// Both lists in alphabet order (SortInAlphabetOrder). Every word must be of the alphabet's
// upper-case letters, as ImportWords gives them.
[[nodiscard]] WordLists MakeWordLists(std::span<const std::u32string> base,
                                      std::span<const std::u32string> usage,
                                      const WordCheck& accepts, const Alphabet& alphabet);

// Throws DictionaryError naming commonSource and the line of the first common word that
// accepted lacks: a guided letter must never lead to a word the check then rejects.
void CheckCommonAreAccepted(std::span<const std::u32string> common,
                            std::span<const std::u32string> accepted,
                            const std::string& commonSource, const std::string& acceptedSource);

// Dictionary order by the alphabet's letter order (Turkish C before Ç, I before İ), a word
// before the longer words it begins; each word once.
void SortInAlphabetOrder(std::vector<std::u32string>& words, const Alphabet& alphabet);

// The lower case of an upper-case word by the alphabet's pairs (Turkish İ -> i, I -> ı), as
// UTF-8 for a spelling checker.
[[nodiscard]] std::string LowerCaseUtf8(const std::u32string& word, const Alphabet& alphabet);

}  // namespace letterloft::dictionary
