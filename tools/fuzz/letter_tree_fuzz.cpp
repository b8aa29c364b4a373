// Feeds arbitrary bytes to LetterTree::Parse. A text is either refused with a
// LetterTreeError that points inside it, or gives a tree whose child blocks are in bounds,
// with every node but the root in exactly one block; anything else (another exception, a
// sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "language/letter_tree.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

namespace {

void CheckTree(const letterloft::LetterTree& tree) {
  const std::size_t count = tree.nodeCount();
  Check(count >= 1);
  std::vector<std::uint8_t> parents(count, 0);
  for (const letterloft::LetterTreeNode& node : tree.nodes()) {
    Check(node.c >= 0);
    Check(static_cast<std::size_t>(node.firstChild) + node.childCount <= count);
    Check(node.childCount <= letterloft::LetterTree::kMaxChildren);
    for (std::uint32_t i = 0; i < node.childCount; ++i) {
      Check(node.firstChild + i != 0);
      Check(++parents[node.firstChild + i] == 1);
    }
  }
  for (std::size_t i = 1; i < count; ++i) Check(parents[i] == 1);
  for (letterloft::LetterTree::NodeId id = 0; id < count; ++id) {
    for (const letterloft::LetterTreeNode& child : tree.children(id)) {
      Check(tree.child(id, child.letter).has_value());
    }
    (void)tree.guidedLetter(id, tree.node(id).c);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    CheckTree(letterloft::LetterTree::Parse(text, "fuzz.json"));
  } catch (const letterloft::LetterTreeError& e) {
    Check(e.line() >= 1 && e.column() >= 1 && e.offset() <= size);
  }
  return 0;
}
