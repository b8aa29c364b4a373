/*
 * Builds the two lists and keeps them consistent: the common words are filtered from the usage
 * list, then added to the base words, so every common word is also accepted. Sorting works on keys
 * of letter positions and also removes repeats. CheckCommonAreAccepted tests the same inclusion on
 * lists read back from files, which may have been edited since.
 */
#include "tools/dictionary/word_lists.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "language/utf8.h"
#include "tools/dictionary/dictionary_error.h"

namespace letterloft::dictionary {
namespace {

// The sort key of a word. Comparing code points would put Ç (U+00C7) after Z (U+005A); comparing
// positions puts it where the alphabet has it.
std::u32string Positions(const std::u32string& word, const Alphabet& alphabet) {
  std::u32string key;
  for (const char32_t letter : word) {
    const auto position = alphabet.indexOf(letter);
    if (!position) throw std::invalid_argument("a letter outside the alphabet");
    key.push_back(static_cast<char32_t>(*position));
  }
  return key;
}

}  // namespace

WordLists MakeWordLists(std::span<const std::u32string> base, std::span<const std::u32string> usage,
                        const WordCheck& accepts, const Alphabet& alphabet) {
  WordLists lists;
  // Only usage words go through accepts; base words enter the accepted list unchecked.
  std::copy_if(usage.begin(), usage.end(), std::back_inserter(lists.common), accepts);
  SortInAlphabetOrder(lists.common, alphabet);
  lists.accepted.assign(base.begin(), base.end());
  lists.accepted.insert(lists.accepted.end(), lists.common.begin(), lists.common.end());
  SortInAlphabetOrder(lists.accepted, alphabet);
  return lists;
}

void CheckCommonAreAccepted(std::span<const std::u32string> common,
                            std::span<const std::u32string> accepted,
                            const std::string& commonSource, const std::string& acceptedSource) {
  const std::unordered_set<std::u32string> known(accepted.begin(), accepted.end());
  for (std::size_t i = 0; i < common.size(); ++i) {
    if (!known.count(common[i])) {
      // The index gives the line only while common is in file order with one word per line, as
      // ReadWordList returns it.
      throw DictionaryError(commonSource, i + 1,
                            "\"" + EncodeUtf8(common[i]) + "\" is not in " + acceptedSource);
    }
  }
}

void SortInAlphabetOrder(std::vector<std::u32string>& words, const Alphabet& alphabet) {
  std::vector<std::pair<std::u32string, std::u32string>> keyed;  // (positions, word)
  keyed.reserve(words.size());
  // The move is only a cast here: the word is emptied when the pair is built, after Positions has
  // read it.
  for (std::u32string& word : words) keyed.emplace_back(Positions(word, alphabet), std::move(word));
  std::sort(keyed.begin(), keyed.end());
  // Equal words have equal keys, so sorting has made them neighbours, as unique needs.
  keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
  words.clear();
  for (auto& [key, word] : keyed) words.push_back(std::move(word));
}

std::string LowerCaseUtf8(const std::u32string& word, const Alphabet& alphabet) {
  std::string out;
  for (const char32_t letter : word) {
    const auto lower = alphabet.lowerOf(letter);
    if (!lower) throw std::invalid_argument("a letter outside the alphabet");
    AppendUtf8(out, *lower);
  }
  return out;
}

}  // namespace letterloft::dictionary
