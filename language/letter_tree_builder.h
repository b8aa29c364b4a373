#pragma once
// Assembles a LetterTree from a depth-first walk over a tree text, for parsers: the parser
// calls beginChildren at "n", beginChild / endChild around every child node, beginCount at
// "c" and setCount with its value, and finish at the end. The builder enforces the rules of the
// format (one "n" and one "c" per node, no duplicate letter, the limits of LetterTree); a call that
// breaks one returns false and error() says why, and the parser then stops.
//
// Layout: when a node ends, its children (complete by then) are written out side by side,
// so every child block is contiguous. Written nodes go into chunks that never move; finish
// copies them into one array of the exact size, so loading holds at most the final array
// twice over (plus one chunk), never a vector's doubling slack.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "language/letter_tree.h"

namespace letterloft {

class LetterTreeBuilder {
 public:
  LetterTreeBuilder();

  // The current node's "n" member starts.
  [[nodiscard]] bool beginChildren();
  // A child of the current node starts under letter; it becomes the current node.
  [[nodiscard]] bool beginChild(char32_t letter);
  // The current node's "c" member starts; its value follows.
  [[nodiscard]] bool beginCount();
  [[nodiscard]] bool setCount(std::int64_t count);
  // The current (non-root) node ends; its parent becomes the current node.
  [[nodiscard]] bool endChild();

  // Open nodes, root included (1 while at the root).
  [[nodiscard]] std::size_t depth() const { return _frames.size(); }
  [[nodiscard]] const std::string& error() const { return _error; }

  // Closes the root and gives the tree; call once, with only the root open.
  [[nodiscard]] LetterTree finish();

 private:
  struct Frame {
    std::size_t pendingBegin;  // where this node's children start in _pending
    char32_t letter;
    std::int32_t count;
    bool hasChildren;
    bool hasCount;
  };

  bool fail(std::string problem);
  std::uint32_t writeChildren(const Frame& frame);

  std::vector<Frame> _frames;
  // Finished children of the open nodes, waiting to be written out as their parent's block.
  std::vector<LetterTreeNode> _pending;
  // Written nodes, in index order from 1 (the root, index 0, is written by finish). Each
  // chunk is reserved once and never filled beyond, so it never reallocates.
  std::vector<std::vector<LetterTreeNode>> _chunks;
  std::size_t _written = 0;  // nodes in the chunks
  std::string _error;
};

}  // namespace letterloft
