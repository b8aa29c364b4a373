/*
 * Reads an alphabet file's text into its upper-case letters, and checks a loaded language pack for
 * agreement between its parts. ParseAlphabetLetters yields the kind of letter string that
 * CheckLanguagePack takes as its alphabet. The checks change nothing and return nothing: the first
 * problem found ends the run with an exception naming the file and, where known, the line. The
 * weights link the parts, being held against the alphabet, the letter trees and the vowels; the
 * trees are then held against the word list.
 */
#include "language/language_check.h"

#include <algorithm>
#include <vector>

#include "language/utf8.h"

namespace letterloft {

namespace {

bool has(std::u32string_view letters, char32_t c) { return letters.find(c) != std::u32string_view::npos; }

std::string quoted(char32_t letter) { return "'" + EncodeUtf8(letter) + "'"; }

// One letter from one code point at `pos` of `line`; 0 when there is none.
char32_t letterAt(std::string_view line, std::size_t pos, std::size_t& length) {
  // Set before the early return, so the caller can rely on a length of 0 when no letter was read.
  length = 0;
  if (pos >= line.size()) return 0;
  const Utf8Char c = DecodeUtf8Char(line, pos);
  length = c.length;
  return c.length == 0 ? 0 : c.code;
}

void checkWeightsInAlphabet(const LanguagePack& pack, std::u32string_view alphabet, const LanguageTexts& texts,
                            const std::string& alphabetName) {
  std::size_t line = 0;
  for (const LetterWeight& w : pack.weights.entries()) {
    // The line reported is the entry's position counted from 1, which takes the entries to stand
    // one per line in file order.
    ++line;
    if (!has(alphabet, w.letter)) {
      throw LineError(texts.weightsName(), line,
                      "the letter " + quoted(w.letter) + " is not in the alphabet (" + alphabetName + ")");
    }
  }
}

// One look-up per node: the trees hold hundreds of thousands of them.
void checkTreeLettersWeighed(const LanguagePack& pack, const LanguageTexts& texts) {
  std::vector<char32_t> weighed;
  for (const LetterWeight& w : pack.weights.entries()) weighed.push_back(w.letter);
  // Sorted for the binary search below. A letter of weight 0 is included, since this check asks
  // for a line, not for a positive weight.
  std::sort(weighed.begin(), weighed.end());
  for (std::size_t i = 0; i < pack.trees.size(); ++i) {
    for (const LetterTreeNode& node : pack.trees[i].nodes()) {
      // These nodes carry no letter to draw, so they need no weight.
      if (node.letter == 0 || node.letter == kWordEnd) continue;
      if (std::binary_search(weighed.begin(), weighed.end(), node.letter)) continue;
      throw LanguageDataError(texts.weightsName() + ": no line for the letter " + quoted(node.letter) +
                              ", which " + texts.treeName(static_cast<int>(i)) + " holds");
    }
  }
}

void checkBothKindsDrawn(const LanguagePack& pack, const LanguageTexts& texts, std::u32string_view vowels) {
  bool vowel = false, consonant = false;
  for (const LetterWeight& w : pack.weights.entries()) {
    // Dice skips weights of 0 or less and throws when an empty bag is rolled, so such an entry
    // can't stand for its kind. A letter outside `vowels` counts as a consonant.
    if (w.weight <= 0) continue;
    (has(vowels, w.letter) ? vowel : consonant) = true;
  }
  if (!vowel) throw LanguageDataError(texts.weightsName() + ": no vowel has a weight above 0");
  if (!consonant) throw LanguageDataError(texts.weightsName() + ": no consonant has a weight above 0");
}

// The word list is whole: it has words, and every word of the letter trees is in it (a
// list cut off, or with lines lost, misses some). Otherwise words built in play, the
// tutorial's included, would be judged wrong.
void checkWordListWhole(const LanguagePack& pack, const LanguageTexts& texts) {
  const WordList& words = pack.words;
  bool any = false;
  // Stops at the first word that isn't empty; a list of blank entries counts as empty.
  for (std::size_t i = 0; i < words.size() && !any; ++i) any = !words[i].empty();
  if (!any) throw LanguageDataError(texts.dictName() + ": the word list is empty");
  for (std::size_t t = 0; t < kTreeCount; ++t) {
    const LetterTree& tree = pack.trees[t];
    // Depth-first, the letters of the path so far in `word`.
    std::u32string word;
    // Each entry is a node and the index of its next child to visit. The root adds no letter, so
    // `word` is one shorter than the stack whenever a new step begins.
    std::vector<std::pair<LetterTree::NodeId, std::size_t>> stack{{tree.root(), 0}};
    while (!stack.empty()) {
      auto& [id, next] = stack.back();
      const auto kids = tree.children(id);
      // With its children done, a node leaves the stack and its letter leaves `word`; the root has
      // no letter to take off.
      if (next == kids.size()) {
        stack.pop_back();
        if (!word.empty() && !stack.empty()) word.pop_back();
        continue;
      }
      // Children lie side by side from firstChild. `next` refers into the stack's top entry, so it
      // must be advanced before emplace_back, which may move the entries.
      const LetterTree::NodeId child = tree.node(id).firstChild + static_cast<LetterTree::NodeId>(next++);
      const char32_t letter = tree.node(child).letter;
      // An end mark is checked and not descended into. Its siblings still follow: with CAT and
      // CATS, the node T holds both the mark and an S.
      if (letter == kWordEnd) {
        if (!words.contains(word)) {
          std::string text;
          for (const char32_t c : word) text += EncodeUtf8(c);
          throw LanguageDataError(texts.dictName() + ": the word list is incomplete (it lacks \"" + text +
                                  "\", a word of " + texts.treeName(static_cast<int>(t)) + ")");
        }
        continue;
      }
      word.push_back(letter);
      stack.emplace_back(child, 0);
    }
  }
}

}  // namespace

std::u32string ParseAlphabetLetters(std::string_view text, std::string_view source) {
  const std::string name(source);
  std::u32string letters;
  std::size_t number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // A last line without a newline runs to the end of the text. After a final newline `pos`
    // equals the size and the loop ends, so no blank line is counted; a blank line elsewhere is an
    // error.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    std::size_t upperLength = 0, lowerLength = 0;
    const char32_t upper = letterAt(line, 0, upperLength);
    // The size is tested before the byte is read, so a line holding a lone letter isn't read past
    // its end.
    const bool spaced = upperLength > 0 && upperLength < line.size() && line[upperLength] == ' ';
    const char32_t lower = spaced ? letterAt(line, upperLength + 1, lowerLength) : 0;
    if (upper == 0 || upper == ' ' || lower == 0 || lower == ' ' || upperLength + 1 + lowerLength != line.size())
      throw LineError(name, number, "expected \"<upper> <lower>\": one letter, one space, one letter");
    if (has(letters, upper)) throw LineError(name, number, "the letter " + quoted(upper) + " stands twice");
    letters += upper;
  }
  // Reached when the text is empty, since a line that gives no letter has already thrown.
  if (letters.empty()) throw LineError(name, 1, "no letters in the alphabet");
  return letters;
}

void CheckLanguagePack(const LanguagePack& pack, std::u32string_view alphabet, const LanguageTexts& texts,
                       std::u32string_view vowels) {
  const std::string file(kAlphabetFileName);
  const std::string alphabetName = texts.source.empty() ? file : texts.source + "/" + file;
  // The order decides which problem is reported when a pack has several.
  checkWeightsInAlphabet(pack, alphabet, texts, alphabetName);
  checkTreeLettersWeighed(pack, texts);
  checkBothKindsDrawn(pack, texts, vowels);
  checkWordListWhole(pack, texts);
}

}  // namespace letterloft
