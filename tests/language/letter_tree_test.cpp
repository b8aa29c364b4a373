/*
 * Pins down how LetterTree::Parse turns JSON text into a flat array of nodes and how the lookups
 * read it back. A good text is parsed, then Walk follows letters from the root to a node id, and
 * Letters or node() reads what is stored there. Malformed texts must end in a LetterTreeError that
 * carries file, line, column and problem. Nested and Wide build texts on either side of the depth
 * and width limits.
 */
#include "language/letter_tree.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "language/utf8.h"

namespace letterloft {
namespace {

// Words "ŞA" and "BA" and "BE" of a two-letter tree, children deliberately not in alphabet
// order, and spread over lines, to check stored order and positions.
constexpr std::string_view kTree = R"({"n": {
  "Ş": {"n": {"A": {"n": {"$": {"c": 1}}, "c": 1}}, "c": 1},
  "B": {"c": 2, "n": {"A": {"n": {"$": {"c": 1}}, "c": 1}, "E": {"n": {"$": {"c": 1}}, "c": 1}}}
}, "c": 3})";

// The order is that of the text, not of the alphabet: the root of kTree gives "ŞB".
std::u32string Letters(const LetterTree& tree, LetterTree::NodeId id) {
  std::u32string letters;
  for (const LetterTreeNode& n : tree.children(id)) letters.push_back(n.letter);
  return letters;
}

// Looks up one child per letter. A missing step throws, so a wrong path fails the calling test
// instead of reading some other node; an empty path gives the root.
LetterTree::NodeId Walk(const LetterTree& tree, std::u32string_view path) {
  LetterTree::NodeId id = tree.root();
  for (const char32_t letter : path) {
    const auto next = tree.child(id, letter);
    if (!next) throw std::runtime_error("no child");
    id = *next;
  }
  return id;
}

TEST(LetterTreeTest, KeepsChildrenInStoredOrderSideBySide) {
  const LetterTree tree = LetterTree::Parse(kTree, "tree2.json");
  // The root, Ş and B, two nodes A, one E and three word ends make nine.
  EXPECT_EQ(tree.nodeCount(), 9u);
  EXPECT_EQ(tree.node(tree.root()).c, 3);
  EXPECT_EQ(Letters(tree, tree.root()), U"ŞB");
  EXPECT_EQ(Letters(tree, Walk(tree, U"B")), U"AE");
  EXPECT_EQ(Letters(tree, Walk(tree, U"BE")), U"$");
  EXPECT_EQ(tree.node(Walk(tree, U"B")).c, 2);
  EXPECT_EQ(tree.node(Walk(tree, U"ŞA$")).c, 1);
  // A stands only below Ş and B, so this shows that child() looks one level down and no further.
  EXPECT_FALSE(tree.child(tree.root(), U'A'));
  EXPECT_FALSE(tree.child(Walk(tree, U"BA$"), U'$'));

  // Every node but the root is in exactly one parent's block, and blocks stay in bounds.
  std::vector<int> parents(tree.nodeCount(), 0);
  for (const LetterTreeNode& n : tree.nodes()) {
    // The end of a block is exclusive, so it may equal nodeCount. ASSERT rather than EXPECT,
    // because the next line writes to parents at these indices and must not run past its end.
    ASSERT_LE(n.firstChild + n.childCount, tree.nodeCount());
    for (std::uint32_t i = 0; i < n.childCount; ++i) ++parents[n.firstChild + i];
  }
  // Index 0 is the root, which no block may contain. For the others a count of 2 would mean
  // overlapping blocks, and 0 a node without a parent.
  EXPECT_EQ(parents[0], 0);
  for (std::size_t i = 1; i < parents.size(); ++i) EXPECT_EQ(parents[i], 1) << i;
}

TEST(LetterTreeTest, MissingMembersMeanNoChildrenAndWeightZero) {
  // The raw string leaves the escape for the parser to decode to İ.
  const LetterTree tree = LetterTree::Parse(R"( {"n":{"\u0130":{}, "$":{"c":0}}} )", "t");
  EXPECT_EQ(tree.node(tree.root()).c, 0);
  EXPECT_EQ(Letters(tree, tree.root()), U"İ$");
  EXPECT_TRUE(tree.children(Walk(tree, U"İ")).empty());
  EXPECT_EQ(tree.node(Walk(tree, U"İ")).c, 0);
  EXPECT_EQ(LetterTree().nodeCount(), 1u);
}

TEST(LetterTreeTest, GuidedWalkTakesTheFirstChildWhoseRunningSumReachesTheDraw) {
  // The running sums are 3 after A and 3 + 2 = 5 after B, so draws 0 to 3 stop at A and draws 4
  // and 5 at B.
  const LetterTree tree = LetterTree::Parse(
      R"({"n":{"A":{"n":{"$":{"c":3}},"c":3},"B":{"n":{"$":{"c":2}},"c":2}},"c":5})", "t");
  const std::u32string expected = U"AAAABB";  // draws 0..5: A up to its own weight, then B
  for (int draw = 0; draw < 6; ++draw) {
    EXPECT_EQ(tree.guidedLetter(tree.root(), draw), expected[static_cast<std::size_t>(draw)])
        << draw;
  }
  // 6 is above the total of 5, so no running sum reaches it.
  EXPECT_FALSE(tree.guidedLetter(tree.root(), 6));
  // A node whose only child ends the word yields "$", which the caller replaces.
  EXPECT_EQ(tree.guidedLetter(Walk(tree, U"A"), 2), kWordEnd);
  // Without children there is no sum to compare, so even a draw of 0 finds nothing.
  EXPECT_FALSE(tree.guidedLetter(Walk(tree, U"A$"), 0));
}

struct BadTree {
  std::string text;
  std::size_t line;
  std::size_t column;
  std::string problem;  // a part of the message
};

TEST(LetterTreeTest, RefusesMalformedTextsNamingFileAndPosition) {
  // Lines and columns count from 1. A bad name is reported at its opening quote, column 7 for
  // "AB", and a bad number at its first character, column 6 for -1. The lone surrogate is the
  // exception, reported at the escape itself in column 8. A repeated member is reported where it
  // stands the second time.
  const BadTree cases[] = {
      {"", 1, 1, "the text is empty"},
      {"  \n ", 2, 2, "the text is empty"},
      {"[]", 1, 1, "expected a node"},
      {R"({"n":{"AB":{}}})", 1, 7, "\"AB\" in \"n\" is not one letter"},
      {R"({"n":{"":{}}})", 1, 7, "empty member name"},
      {R"({"n":{"A":{"x":1}}})", 1, 12, "unknown member \"x\""},
      {R"({"c":-1})", 1, 6, "negative"},
      {R"({"c":1.5})", 1, 6, "not an integer"},
      {R"({"c":1e3})", 1, 6, "not an integer"},
      {R"({"c":"3"})", 1, 6, "expected a non-negative integer"},
      {R"({"c":2147483648})", 1, 6, "larger than 2147483647"},
      {R"({"c":99999999999999999999})", 1, 6, "larger than 2147483647"},
      {R"({"n":{"A":{},"A":{}}})", 1, 14, "'A' (U+0041) stands twice"},
      {R"({"n":{},"n":{}})", 1, 9, "a second \"n\""},
      {R"({"c":1,"c":1})", 1, 8, "a second \"c\""},
      {R"({"n":[]})", 1, 6, "expected the object of children"},
      {R"({"n":{"A":1}})", 1, 11, "expected a node"},
      {R"({"c":1} {"c":1})", 1, 9, "root"},
      {"{\"c\":1}\n\n  x", 3, 3, "root"},
      {R"({"n":{"A":{"n":{)", 1, 17, "Missing a name"},
      {"{\"n\":{\"\xC5\":{}}}", 1, 7, "a member name in \"n\" that is not UTF-8"},
      {"{\"c\":1,\"\xFF\":1}", 1, 8, "unknown member name that is not UTF-8"},
      {R"({"c":-1e30})", 1, 6, "negative"},
      {R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[)", 1, 1,
       "expected a node"},
      {R"({"n":{"\u0000":{}}})", 1, 7, "control character"},
      {R"({"n":{"\uD800":{}}})", 1, 8, "surrogate"},
      {std::string("{\"c\":1}\0garbage", 15), 1, 8, "NUL byte"},
      // Columns count letters, not bytes: the error is at the 22nd character of line 2.
      {"{\"n\":{\n\"Ş\":{\"n\":{\"Ğ\":{\"c\":1,\"z\":2}}}}}", 2, 22, "unknown member \"z\""},
  };
  for (const BadTree& c : cases) {
    try {
      (void)LetterTree::Parse(c.text, "tree4.json");
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const LetterTreeError& e) {
      const std::string message = e.what();
      EXPECT_EQ(e.line(), c.line) << message;
      EXPECT_EQ(e.column(), c.column) << message;
      EXPECT_EQ(message.rfind("tree4.json:" + std::to_string(c.line) + ":", 0), 0u) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
  }
}

// A root with `levels` generations of one child each below it.
std::string Nested(std::size_t levels) {
  std::string text;
  // Each level opens two braces, one for the node and one for its "n", so the loop below closes
  // two. One level gives {"n":{"A":{}}}, which is two nodes.
  for (std::size_t i = 0; i < levels; ++i) text += R"({"n":{"A":)";
  text += "{}";
  for (std::size_t i = 0; i < levels; ++i) text += "}}";
  return text;
}

// A root with `count` children.
std::string Wide(std::size_t count) {
  std::string text = R"({"n":{)";
  // The letters from U+0100 on are distinct, and none is a quote, a backslash or a control
  // character, so the width is the only thing that can be refused.
  for (std::size_t i = 0; i < count; ++i) {
    text += (i == 0 ? "\"" : ",\"") + EncodeUtf8(static_cast<char32_t>(0x100 + i)) + "\":{}";
  }
  return text + "}}";
}

TEST(LetterTreeTest, HoldsTreesUpToItsLimitsAndRefusesLarger) {
  // The root counts as a level: 63 generations below it make 64 levels of one node each.
  EXPECT_EQ(LetterTree::Parse(Nested(LetterTree::kMaxDepth - 1), "t").nodeCount(),
            LetterTree::kMaxDepth);
  EXPECT_EQ(LetterTree::Parse(Wide(LetterTree::kMaxChildren), "t").nodeCount(),
            LetterTree::kMaxChildren + 1);
  const std::pair<std::string, std::string> cases[] = {
      {Nested(LetterTree::kMaxDepth), "more than 64 levels"},
      {Wide(LetterTree::kMaxChildren + 1), "more than 256 children"},
  };
  for (const auto& [text, problem] : cases) {
    try {
      (void)LetterTree::Parse(text, "t");
      ADD_FAILURE() << "accepted " << text;
    } catch (const LetterTreeError& e) {
      EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace letterloft
