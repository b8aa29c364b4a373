#include "language/letter_tree.h"

// RapidJSON 1.1.0 (Debian's) adds to its parse stack's null pointer before the first
// allocation (internal/stack.h, Reserve): harmless, but clang's pointer-overflow check
// stops every sanitized parse there. The check is turned off for RapidJSON's functions only.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

#include <cmath>
#include <string>

#include "language/letter_tree_builder.h"
#include "language/utf8.h"

namespace letterloft {
namespace {

bool IsUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = DecodeUtf8Char(text, pos).length;
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

// What the grammar of a tree text allows next.
enum class Expect {
  Node,        // the object of a node (the root, or the value of a letter in "n")
  NodeMember,  // "n", "c", or the end of the node
  Children,    // the object after "n"
  Letter,      // a letter of "n", or its end
  Count,       // the integer after "c"
  Nothing,     // the root has ended
};

// Feeds RapidJSON's SAX events into a LetterTreeBuilder. A handler that returns false makes
// the reader stop with kParseErrorTermination at the current position; _problem says why.
class TreeHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeHandler> {
 public:
  bool Default() { return fail(expected()); }

  bool StartObject() {
    if (_expect == Expect::Node) return next(Expect::NodeMember);
    if (_expect == Expect::Children) return next(Expect::Letter);
    return Default();
  }

  bool Key(const char* text, rapidjson::SizeType length, bool) {
    const std::string_view name(text, length);
    if (_expect == Expect::Letter) return letter(name);
    if (name == "n") return _builder.beginChildren() ? next(Expect::Children) : builderFailed();
    if (name == "c") return _builder.beginCount() ? next(Expect::Count) : builderFailed();
    if (!IsUtf8(name)) return fail("an unknown member name that is not UTF-8 in a node");
    return fail("unknown member \"" + std::string(name) + "\" in a node (only \"n\" and \"c\")");
  }

  bool EndObject(rapidjson::SizeType) {
    if (_expect == Expect::Letter) return next(Expect::NodeMember);
    if (_expect != Expect::NodeMember) return Default();
    if (_builder.depth() == 1) return next(Expect::Nothing);
    return _builder.endChild() ? next(Expect::Letter) : builderFailed();
  }

  bool Int(int value) { return count(value); }
  bool Uint(unsigned value) { return count(value); }
  bool Int64(std::int64_t value) { return count(value); }
  bool Uint64(std::uint64_t value) {
    return count(value > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX
                                                               : static_cast<std::int64_t>(value));
  }
  // A fraction, an exponent, or an integer beyond 64 bits.
  bool Double(double value) {
    if (_expect != Expect::Count) return Default();
    if (value < 0) return fail("\"c\" is negative");
    if (value >= 0x1p63 && value == std::floor(value)) {
      return fail("\"c\" is larger than 2147483647");
    }
    return fail("\"c\" is not an integer");
  }

  [[nodiscard]] const std::string& problem() const { return _problem; }
  [[nodiscard]] bool rootEnded() const { return _expect == Expect::Nothing; }
  [[nodiscard]] LetterTree finish() { return _builder.finish(); }

 private:
  bool next(Expect expect) {
    _expect = expect;
    return true;
  }
  bool fail(std::string problem) {
    _problem = std::move(problem);
    return false;
  }
  bool builderFailed() { return fail(_builder.error()); }

  bool count(std::int64_t value) {
    if (_expect != Expect::Count) return Default();
    return _builder.setCount(value) ? next(Expect::NodeMember) : builderFailed();
  }

  bool letter(std::string_view name) {
    if (name.empty()) return fail("an empty member name in \"n\" (expected one letter)");
    const Utf8Char c = DecodeUtf8Char(name, 0);
    if (c.length == 0) return fail("a member name in \"n\" that is not UTF-8");
    if (c.length != name.size()) {
      return fail("the member name \"" + std::string(name) + "\" in \"n\" is not one letter");
    }
    return _builder.beginChild(c.code) ? next(Expect::Node) : builderFailed();
  }

  [[nodiscard]] std::string expected() const {
    switch (_expect) {
      case Expect::Node:
        return "expected a node (an object)";
      case Expect::NodeMember:
        return "expected \"n\", \"c\" or the end of the node";
      case Expect::Children:
        return "expected the object of children after \"n\"";
      case Expect::Letter:
        return "expected a letter or the end of \"n\"";
      case Expect::Count:
        return "expected a non-negative integer after \"c\"";
      case Expect::Nothing:
        break;
    }
    return "unexpected text after the root node";
  }

  LetterTreeBuilder _builder;
  Expect _expect = Expect::Node;
  std::string _problem;
};

// The reader stops a handler's error at the start of a number but just after a bracket, a
// member name or a string; this moves back to the bracket or the opening quote, so that
// errors point at the start of the offending token.
std::size_t TokenStart(std::string_view json, std::size_t offset) {
  if (offset == 0 || offset > json.size()) return offset;
  const char last = json[offset - 1];
  if (last == '{' || last == '[') return offset - 1;
  if (last != '"') return offset;
  for (std::size_t i = offset - 1; i-- > 0;) {
    if (json[i] != '"') continue;
    std::size_t backslashes = 0;
    while (backslashes < i && json[i - 1 - backslashes] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return i;
  }
  return offset;
}

[[noreturn]] void Fail(std::string_view json, std::string_view source, std::size_t offset,
                       const std::string& problem) {
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset && i < json.size(); ++i) {
    if (json[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  std::size_t column = 1;  // code points from the line start, so a Turkish letter counts once
  for (std::size_t i = lineStart; i < offset && i < json.size(); ++i) {
    if ((static_cast<unsigned char>(json[i]) & 0xC0u) != 0x80u) ++column;
  }
  throw LetterTreeError(std::string(source), line, column, offset, problem);
}

}  // namespace

LetterTree::LetterTree() : _nodes(1) {}

LetterTree LetterTree::Parse(std::string_view json, std::string_view source) {
  // The reader's recursive mode (the faster one) recurses once per nested object or array.
  // That stays shallow: the handler refuses an array at its start, objects nest two per
  // tree level, and the builder refuses a level beyond kMaxDepth before the reader goes in.
  // UTF-8 is checked by the handler, on the member names (the only strings it accepts).
  constexpr unsigned kFlags = rapidjson::kParseNoFlags;
  TreeHandler handler;
  rapidjson::MemoryStream stream(json.data(), json.size());
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, handler);
  if (result.IsError()) {
    if (result.Code() == rapidjson::kParseErrorTermination) {
      Fail(json, source, TokenStart(json, result.Offset()), handler.problem());
    }
    Fail(json, source, result.Offset(),
         result.Code() == rapidjson::kParseErrorDocumentEmpty
             ? "the text is empty"
             : rapidjson::GetParseError_En(result.Code()));
  }
  // The reader takes a NUL byte for the end of the text; anything after one is not a tree.
  if (stream.Tell() < json.size()) Fail(json, source, stream.Tell(), "a NUL byte in the text");
  if (!handler.rootEnded()) Fail(json, source, stream.Tell(), "the text ends inside a node");
  return handler.finish();
}

std::optional<LetterTree::NodeId> LetterTree::child(NodeId id, char32_t letter) const {
  const LetterTreeNode& n = _nodes[id];
  for (std::uint32_t i = 0; i < n.childCount; ++i) {
    if (_nodes[n.firstChild + i].letter == letter) return n.firstChild + i;
  }
  return std::nullopt;
}

std::optional<char32_t> LetterTree::guidedLetter(NodeId id, std::int64_t draw) const {
  std::int64_t sum = 0;
  for (const LetterTreeNode& c : children(id)) {
    sum += c.c;
    if (sum >= draw) return c.letter;
  }
  return std::nullopt;
}

}  // namespace letterloft
