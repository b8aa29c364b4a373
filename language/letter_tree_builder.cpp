/*
 * Turns the nested calls of a walk over a tree text into a flat node array, bottom up. A stack of
 * frames holds the open nodes; one shared pending stack holds finished children, and the top
 * frame's own run from its pendingBegin to the end. Ending a node moves that tail into the chunks
 * and pushes the node itself as a pending child of its parent. The root is closed last and takes
 * index 0.
 */
#include "language/letter_tree_builder.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <utility>

#include "language/utf8.h"

namespace letterloft {
namespace {

// Chunks grow with the tree (each as large as all before it) between these sizes, in nodes.
constexpr std::size_t kFirstChunk = 256;
constexpr std::size_t kLargestChunk = 8192;
static_assert(kFirstChunk >= LetterTree::kMaxChildren, "a child block must fit in a fresh chunk");

std::string Describe(char32_t letter) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(letter));
  // A control character is named by its code alone, so it never lands raw in a message.
  if (letter < 0x20 || letter == 0x7F) return code;
  return "'" + EncodeUtf8(letter) + "' (" + code + ")";
}

}  // namespace

LetterTreeBuilder::LetterTreeBuilder() {
  _frames.reserve(LetterTree::kMaxDepth);
  _frames.push_back({0, 0, 0, false, false});
}

bool LetterTreeBuilder::fail(std::string problem) {
  _error = std::move(problem);
  return false;
}

bool LetterTreeBuilder::beginChildren() {
  Frame& frame = _frames.back();
  if (frame.hasChildren) return fail("a second \"n\" in one node");
  frame.hasChildren = true;
  return true;
}

bool LetterTreeBuilder::beginChild(char32_t letter) {
  const Frame& frame = _frames.back();
  if (letter < 0x20 || letter == 0x7F) {
    return fail("the member name " + Describe(letter) + " is a control character, not a letter");
  }
  const auto siblings = _pending.begin() + static_cast<std::ptrdiff_t>(frame.pendingBegin);
  if (std::any_of(siblings, _pending.end(),
                  [letter](const LetterTreeNode& n) { return n.letter == letter; })) {
    return fail("the letter " + Describe(letter) + " stands twice in one \"n\"");
  }
  // The new child is not pending yet, so 256 finished siblings make this one the 257th.
  if (static_cast<std::size_t>(_pending.end() - siblings) >= LetterTree::kMaxChildren) {
    return fail("more than " + std::to_string(LetterTree::kMaxChildren) + " children in one node");
  }
  if (_frames.size() >= LetterTree::kMaxDepth) {
    return fail("nodes nested more than " + std::to_string(LetterTree::kMaxDepth) + " levels deep");
  }
  // Starting at the current end keeps this node's children apart from its elder siblings, which
  // wait below them.
  _frames.push_back({_pending.size(), letter, 0, false, false});
  return true;
}

bool LetterTreeBuilder::beginCount() {
  Frame& frame = _frames.back();
  if (frame.hasCount) return fail("a second \"c\" in one node");
  frame.hasCount = true;
  return true;
}

bool LetterTreeBuilder::setCount(std::int64_t count) {
  Frame& frame = _frames.back();
  if (count < 0) return fail("\"c\" is negative: " + std::to_string(count));
  if (count > std::numeric_limits<std::int32_t>::max()) {
    return fail("\"c\" is larger than " + std::to_string(std::numeric_limits<std::int32_t>::max()) +
                ": " + std::to_string(count));
  }
  frame.count = static_cast<std::int32_t>(count);
  return true;
}

// Example: a root holds A, and A holds leaves B and C. B and C wait in _pending until A ends, then
// take indices 1 and 2; A waits in turn and finish gives it index 3, so the root gets firstChild 3
// and childCount 1.
bool LetterTreeBuilder::endChild() {
  if (_frames.size() < 2) throw std::logic_error("LetterTreeBuilder::endChild at the root");
  const Frame frame = _frames.back();
  const auto childCount = static_cast<std::uint32_t>(_pending.size() - frame.pendingBegin);
  // Tested before anything is written: the sum is the highest index this block would take.
  if (_written + childCount >= std::numeric_limits<std::uint32_t>::max()) {
    return fail("too many nodes for one tree");
  }
  // The children must leave _pending before their parent is pushed, or it would land among them.
  const std::uint32_t first = writeChildren(frame);
  _frames.pop_back();
  _pending.push_back({frame.letter, frame.count, first, childCount});
  return true;
}

std::uint32_t LetterTreeBuilder::writeChildren(const Frame& frame) {
  const auto block = _pending.begin() + static_cast<std::ptrdiff_t>(frame.pendingBegin);
  const auto size = static_cast<std::size_t>(_pending.end() - block);
  if (size == 0) return 0;
  // A block goes whole into one chunk (the last one's spare room is left when it is too
  // small), so it is one copy.
  if (_chunks.empty() || _chunks.back().capacity() - _chunks.back().size() < size) {
    // With 300 nodes written the new chunk holds 300, with 20000 it holds 8192; the minimum of 256
    // fits the largest block.
    _chunks.emplace_back().reserve(std::clamp(_written, kFirstChunk, kLargestChunk));
  }
  _chunks.back().insert(_chunks.back().end(), block, _pending.end());
  const auto first = static_cast<std::uint32_t>(_written + 1);  // index 0 is the root
  _written += size;
  _pending.erase(block, _pending.end());
  return first;
}

LetterTree LetterTreeBuilder::finish() {
  if (_frames.size() != 1) throw std::logic_error("LetterTreeBuilder::finish below the root");
  const Frame root = _frames.back();
  const auto childCount = static_cast<std::uint32_t>(_pending.size() - root.pendingBegin);
  const std::uint32_t first = writeChildren(root);
  std::vector<LetterTreeNode> nodes;
  // Writing the root's children has already raised _written, so one more for the root makes the
  // size exact.
  nodes.reserve(_written + 1);
  nodes.push_back({0, root.count, first, childCount});
  for (const std::vector<LetterTreeNode>& chunk : _chunks) {
    nodes.insert(nodes.end(), chunk.begin(), chunk.end());
  }
  _chunks.clear();
  return LetterTree(std::move(nodes));
}

}  // namespace letterloft
