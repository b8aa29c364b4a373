/*
 * Reads two kinds of line-based rule text, a block list and a table of letter variants, and
 * applies such rules to word lists. Both parsers clean each line with Entry, skip what is then
 * empty, and stop at the first bad line with a DictionaryError naming source and line.
 * Misspellings builds on LetterVariants: it groups words by their plain form and lets frequencies
 * decide within a group. Words are UTF-32, so one element is one code point and can be looked up
 * in the alphabet directly.
 */
#include "tools/dictionary/guide_rules.h"

#include <algorithm>

#include "language/utf8.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/text_files.h"

namespace letterloft::dictionary {
namespace {

// The line without a "#" comment and without spaces at its ends.
std::u32string Entry(const std::u32string& line) {
  // Without a "#", find gives npos and substr keeps the whole line.
  std::u32string entry = line.substr(0, line.find(U'#'));
  const auto space = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\r'; };
  while (!entry.empty() && space(entry.back())) entry.pop_back();
  std::size_t start = 0;
  while (start < entry.size() && space(entry[start])) ++start;
  return entry.substr(start);
}

}  // namespace

BlockList BlockList::Parse(std::string_view text, const Alphabet& alphabet,
                           std::string_view source) {
  const std::string name(source);
  BlockList list;
  ForEachLine(text, source, [&](std::string_view, const std::u32string& line, std::size_t number) {
    std::u32string entry = Entry(line);
    if (entry.empty()) return;
    // The marks are taken off before the letters are checked, so "+WORD", "WORD*" and "WORD" all
    // pass the same test below.
    const bool allowed = entry.front() == U'+';
    if (allowed) entry.erase(0, 1);
    // An entry of just "+" is empty by now, and back() must not be called on it. It is refused two
    // steps further on, as is a lone "*".
    const bool prefix = !entry.empty() && entry.back() == U'*';
    if (prefix) entry.pop_back();
    if (entry.empty()) throw DictionaryError(name, number, "an entry without a word");
    if (allowed && prefix)
      throw DictionaryError(name, number, "\"+\" takes a whole word, not \"*\"");
    // This also refuses lower case, a space inside the entry and a "*" anywhere but at the end.
    for (const char32_t letter : entry) {
      if (!alphabet.indexOf(letter)) {
        throw DictionaryError(
            name, number,
            "\"" + EncodeUtf8(entry) +
                "\": expected upper-case letters of the alphabet, then at most one \"*\"");
      }
    }
    if (allowed)
      list._allowed.insert(entry);
    else if (prefix)
      list._prefixes.push_back(entry);
    else
      list._words.insert(entry);
  });
  return list;
}

bool BlockList::blocks(const std::u32string& word) const {
  // The order sets the precedence: a word listed whole is blocked even if it is also allowed, and
  // an allowed word escapes only the prefixes. With "CAT*" and "+CATTLE", CAT and CATS are blocked
  // and CATTLE is not.
  if (_words.count(word)) return true;
  if (_allowed.count(word)) return false;
  return std::any_of(_prefixes.begin(), _prefixes.end(),
                     [&](const std::u32string& p) { return word.starts_with(p); });
}

LetterVariants LetterVariants::Parse(std::string_view text, const Alphabet& alphabet,
                                     std::string_view source) {
  const std::string name(source);
  LetterVariants variants;
  ForEachLine(text, source, [&](std::string_view, const std::u32string& line, std::size_t number) {
    const std::u32string entry = Entry(line);
    if (entry.empty()) return;
    // The size is tested first so that the three positions exist. Exactly one space is accepted
    // between the letters, not a tab or two spaces.
    if (entry.size() != 3 || entry[1] != U' ' || !alphabet.indexOf(entry[0]) ||
        !alphabet.indexOf(entry[2]) || entry[0] == entry[2]) {
      throw DictionaryError(
          name, number,
          "expected \"<letter> <plain letter>\": two upper-case letters of the alphabet");
    }
    // emplace does not overwrite, so a second line for the same letter is reported rather than
    // replacing the first.
    if (!variants._plain.emplace(entry[0], entry[2]).second) {
      throw DictionaryError(name, number, "this letter already has a plain letter");
    }
  });
  return variants;
}

// Each letter is replaced at most once; the plain letter is not looked up again.
std::u32string LetterVariants::plain(const std::u32string& word) const {
  std::u32string out = word;
  for (char32_t& letter : out) {
    if (auto it = _plain.find(letter); it != _plain.end()) letter = it->second;
  }
  return out;
}

// True when word can be had from other by replacing one or more letters with their plain ones.
// With É mapped to E, CAFE is plainer than CAFÉ but not the reverse, and one position that differs
// in any other way makes it false.
bool LetterVariants::plainer(const std::u32string& word, const std::u32string& other) const {
  if (word.size() != other.size() || word == other) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == other[i]) continue;
    const auto it = _plain.find(other[i]);
    if (it == _plain.end() || it->second != word[i]) return false;
  }
  return true;
}

std::vector<std::u32string> Misspellings(std::span<const std::u32string> common,
                                         std::span<const std::u32string> others,
                                         const LetterVariants& variants, const Frequency& frequency,
                                         const WordCheck& ownRight, double margin) {
  // Words with the same plain form share a group, so each word is compared with its own group and
  // not with the full lists.
  std::unordered_map<std::u32string, std::vector<std::u32string>> byPlain;
  std::unordered_set<std::u32string> seen;
  for (const auto* list : {&common, &others}) {
    for (const std::u32string& word : *list) {
      // A word that stands in both lists, or twice in one, joins its group once.
      if (seen.insert(word).second) byPlain[variants.plain(word)].push_back(word);
    }
  }
  std::vector<std::u32string> dropped;
  // Only words of the common list can be dropped; the others serve as rivals. at() finds a group
  // for each, since the loop above entered them all.
  for (const std::u32string& word : common) {
    const auto& group = byPlain.at(variants.plain(word));
    if (group.size() < 2) continue;
    const double own = frequency(word);
    // The rival must be more than margin times as frequent: with a margin of 10 and an own
    // frequency of 2, 20 is not enough and 21 is.
    const bool beaten = std::any_of(group.begin(), group.end(), [&](const std::u32string& other) {
      return variants.plainer(word, other) && frequency(other) > own * margin;
    });
    // ownRight has the last word and is asked only about beaten words; a yes keeps the word.
    if (beaten && !ownRight(word)) dropped.push_back(word);
  }
  return dropped;
}

std::size_t RemoveWords(std::vector<std::u32string>& words, const WordCheck& drop) {
  const auto end = std::remove_if(words.begin(), words.end(), drop);
  // The count is taken before erase, which makes the iterator invalid. The words kept stay in
  // their order.
  const auto removed = static_cast<std::size_t>(words.end() - end);
  words.erase(end, words.end());
  return removed;
}

}  // namespace letterloft::dictionary
