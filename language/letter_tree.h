#pragma once
// The letter tree of one word length, in a compact layout: every node is 16 bytes in one
// array, and the children of a node stand side by side in that array, in the order they
// stand in the text (the guided walk visits them in that order).
//
// Text format (JSON, one text per word length): a node is an object with the members
//   "n": an object whose member names are single letters and whose values are nodes; the
//        name "$" marks that a word ends here. A node without "n" has no children.
//   "c": a non-negative integer, the node's weight: the number of words that pass through
//        it, so the root's "c" is the number of words of that length. Missing means 0.
// Nothing else is allowed in a node; a member name of more than one letter, a duplicate
// letter or member, or more than kMaxChildren children or kMaxDepth levels is an error.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "language/language_error.h"

namespace letterloft {

// The key of the child that marks the end of a word.
inline constexpr char32_t kWordEnd = U'$';

struct LetterTreeNode {
  char32_t letter = 0;           // the key under which the parent holds this node; 0 at the root
  std::int32_t c = 0;            // the weight ("c")
  std::uint32_t firstChild = 0;  // index in the tree's node array of the first child
  std::uint32_t childCount = 0;
};
static_assert(sizeof(LetterTreeNode) == 16);

class LetterTree {
 public:
  // Index of a node in this tree's node array; valid only for the tree that gave it.
  using NodeId = std::uint32_t;

  static constexpr std::size_t kMaxChildren = 256;
  static constexpr std::size_t kMaxDepth = 64;  // nodes from the root down, root included

  // A lone root with weight 0 and no children.
  LetterTree();

  // Parses one tree text; source names it in errors (a file name). Throws LetterTreeError
  // with the line, column and byte offset of the problem; nothing is kept on failure.
  [[nodiscard]] static LetterTree Parse(std::string_view json, std::string_view source);

  [[nodiscard]] NodeId root() const { return 0; }
  [[nodiscard]] const LetterTreeNode& node(NodeId id) const { return _nodes[id]; }
  // The children in stored order; the i-th child's id is node(id).firstChild + i.
  [[nodiscard]] std::span<const LetterTreeNode> children(NodeId id) const {
    const LetterTreeNode& n = _nodes[id];
    return {_nodes.data() + n.firstChild, n.childCount};
  }
  // The child under letter, if any.
  [[nodiscard]] std::optional<NodeId> child(NodeId id, char32_t letter) const;
  // The guided walk: sums the children's weights in stored order and gives the key of the
  // first child at which the running sum reaches draw (sum >= draw); none when no child
  // does. With draw 0 the first child is taken, whatever its weight.
  [[nodiscard]] std::optional<char32_t> guidedLetter(NodeId id, std::int64_t draw) const;

  [[nodiscard]] std::size_t nodeCount() const { return _nodes.size(); }
  [[nodiscard]] std::span<const LetterTreeNode> nodes() const { return _nodes; }
  // Heap bytes held by the tree.
  [[nodiscard]] std::size_t byteSize() const { return _nodes.capacity() * sizeof(LetterTreeNode); }

 private:
  friend class LetterTreeBuilder;
  explicit LetterTree(std::vector<LetterTreeNode> nodes) : _nodes(std::move(nodes)) {}

  std::vector<LetterTreeNode> _nodes;  // root at 0
};

}  // namespace letterloft
