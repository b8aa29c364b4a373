/*
 * Writes the letter tree without building it in memory. WriteLetterTree spells each word as
 * alphabet positions, sorts these keys and refuses duplicates; TreeText then recurses over ranges
 * of the sorted keys, one range per node. Sorting by position instead of code point is what puts
 * children in alphabet order.
 */
#include "tools/dictionary/letter_tree_writer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "language/utf8.h"

namespace letterloft::dictionary {
namespace {

// The words of one length, each spelled as alphabet positions and sorted, so that the words
// under any node form one run and its children's runs follow in alphabet order.
class TreeText {
 public:
  TreeText(std::vector<std::u32string> keys, const Alphabet& alphabet, std::size_t length)
      : _keys(std::move(keys)), _alphabet(alphabet), _length(length) {}

  // Moves the text out, so it is meant to be called once per object.
  std::string write() {
    node(0, _keys.size(), 0);
    return std::move(_out);
  }

 private:
  // The node reached by `depth` letters, over the words [begin, end).
  void node(std::size_t begin, std::size_t end, std::size_t depth) {
    _out += '{';
    // An empty range, possible only at the root, gives {"c":0}.
    if (begin < end) {
      _out += "\"n\":{";
      if (depth == _length) {
        _out += "\"$\":{\"c\":" + std::to_string(end - begin) + "}";
      } else {
        children(begin, end, depth);
      }
      // The comma is always right, since "c" follows.
      _out += "},";
    }
    _out += "\"c\":" + std::to_string(end - begin) + "}";
  }

  void children(std::size_t begin, std::size_t end, std::size_t depth) {
    for (std::size_t run = begin; run < end;) {
      // This is an alphabet position, not a letter. For ABA and ABC at depth 2, the runs are [0,
      // 1) for A and [1, 2) for C.
      const char32_t position = _keys[run][depth];
      std::size_t runEnd = run;
      while (runEnd < end && _keys[runEnd][depth] == position) ++runEnd;
      if (run != begin) _out += ',';
      _out += '"';
      AppendUtf8(_out, _alphabet.letters()[position]);
      _out += "\":";
      node(run, runEnd, depth + 1);
      run = runEnd;
    }
  }

  std::vector<std::u32string> _keys;
  const Alphabet& _alphabet;
  std::size_t _length;
  std::string _out;
};

}  // namespace

std::string WriteLetterTree(std::span<const std::u32string> words, std::size_t length,
                            const Alphabet& alphabet) {
  std::vector<std::u32string> keys;
  for (const std::u32string& word : words) {
    if (word.size() != length) continue;
    std::u32string key;
    for (const char32_t letter : word) {
      const auto position = alphabet.indexOf(letter);
      if (!position) throw std::invalid_argument("WriteLetterTree: a letter outside the alphabet");
      key.push_back(static_cast<char32_t>(*position));
    }
    keys.push_back(std::move(key));
  }
  std::sort(keys.begin(), keys.end());
  // Sorting has made equal words neighbours, so comparing adjacent keys finds every duplicate.
  if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) {
    throw std::invalid_argument("WriteLetterTree: a word stands twice");
  }
  return TreeText(std::move(keys), alphabet, length).write();
}

}  // namespace letterloft::dictionary
