// The text format of the stored settings file (described in prefs.h).
#include <charconv>
#include <string_view>

#include "engine/core/quoted_text.h"
#include "engine/store/prefs.h"

namespace engine {

namespace {
// Converts the map of settings to text and back. serialize writes a header line, one line per
// entry and a closing line with the entry count; parse walks the same layout from top to bottom,
// giving each line after the header its own LineReader, whose position moves on as the fields are
// read in turn. Problems in the text are thrown as PrefsError, so a caller gets either the
// complete map or none of it.
constexpr std::string_view kHeader = "letterloft-prefs";
constexpr int kVersion = 1;

void appendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    // Where char is signed, the bytes of non-ASCII UTF-8 text are negative; unconverted they would
    // pass the test for control bytes and index kHex out of range.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u == 0x7f) {
          out += "\\x";
          // Two digits each time, high half first: byte 0x1b becomes \x1b.
          out += kHex[u >> 4];
          out += kHex[u & 15];
        } else {
          out += c;  // UTF-8 passes through, so the file stays readable
        }
    }
  }
  out += '"';
}

void appendValue(std::string& out, const PrefValue& value) {
  char buf[64];
  if (const int* i = std::get_if<int>(&value)) {
    // The buffer is larger than the longest int (11 characters) or shortest-form float, so the
    // error code of to_chars needs no look.
    out.append(buf, std::to_chars(buf, buf + sizeof buf, *i).ptr);
  } else if (const float* f = std::get_if<float>(&value)) {
    out.append(buf, std::to_chars(buf, buf + sizeof buf, *f).ptr);  // shortest exact form
  } else {
    appendQuoted(out, std::get<std::string>(value));
  }
}

// The words must match those readValue accepts, and the cases follow the order of the alternatives
// in PrefValue. The word is also what keeps 1.0f a float, since its value is written as plain 1.
const char* typeName(const PrefValue& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// Reads one line's fields; every problem names the line.
class LineReader {
 public:
  // Keeps only a view, so the text behind the line has to outlive the reader.
  LineReader(std::string_view line, int number) : _line(line), _number(number) {}

  [[noreturn]] void fail(const std::string& problem) const {
    throw PrefsError("line " + std::to_string(_number) + ": " + problem);
  }
  void skipSpaces() {
    while (_pos < _line.size() && (_line[_pos] == ' ' || _line[_pos] == '\t')) ++_pos;
  }
  [[nodiscard]] bool atEnd() {
    skipSpaces();
    return _pos == _line.size();
  }
  std::string_view word() {
    skipSpaces();
    const std::size_t start = _pos;
    while (_pos < _line.size() && _line[_pos] != ' ' && _line[_pos] != '\t') ++_pos;
    return _line.substr(start, _pos - start);
  }
  std::string quoted(const char* what);
  // Takes a whole word or fails: in 12x from_chars stops at the x, so ptr falls short of the end,
  // and 3000000000 is out of range for an int.
  template <class T>
  T number(const char* what) {
    const std::string_view text = word();
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
      fail(std::string("expected ") + what + ", found '" + std::string(text) + "'");
    }
    return value;
  }

 private:
  std::string_view _line;
  int _number;
  std::size_t _pos = 0;
};

std::string LineReader::quoted(const char* what) {
  skipSpaces();
  if (_pos >= _line.size() || _line[_pos] != '"') fail(std::string("expected a quoted ") + what);
  QuotedText q = ReadQuoted(_line, _pos, Escapes::Full);
  switch (q.problem) {
    case QuotedText::Problem::None:
      _pos = q.end;
      return std::move(q.text);
    case QuotedText::Problem::BadHexEscape:
      fail(std::string("bad \\x escape in ") + what);
    case QuotedText::Problem::UnknownEscape:
      fail(std::string("unknown escape \\") + q.escape + " in " + what);
    case QuotedText::Problem::Unterminated:
      break;
  }
  fail(std::string("unterminated ") + what);
}

PrefValue readValue(LineReader& in, std::string_view type) {
  if (type == "int") return in.number<int>("an int");
  if (type == "float") return in.number<float>("a float");
  if (type == "string") return in.quoted("string value");
  // Reached only once the key was read: bool "a" 1 fails here, while bool 1 already fails at the
  // key.
  in.fail("unknown entry type '" + std::string(type) + "' (expected int, float, string or end)");
}

void readHeader(std::string_view line) {
  LineReader in(line, 1);
  if (in.word() != kHeader) in.fail("not a settings file (expected '" + std::string(kHeader) + " 1')");
  if (const int version = in.number<int>("a format version"); version != kVersion) {
    in.fail("unsupported format version " + std::to_string(version));
  }
  if (!in.atEnd()) in.fail("unexpected text after the format version");
}

void readEnd(LineReader& in, std::size_t entries) {
  const auto count = in.number<unsigned long long>("the entry count");
  if (!in.atEnd()) in.fail("unexpected text after the entry count");
  // Duplicate keys are refused while reading, so the map's size equals the number of entry lines
  // and a lost line shows up here.
  if (count != entries) {
    in.fail("end line counts " + std::to_string(count) + " entries but the file holds " + std::to_string(entries));
  }
}

// Splits off the next line (without its '\n' and a Windows '\r').
std::string_view nextLine(std::string_view& rest) {
  const std::size_t nl = rest.find('\n');
  // Without a newline nl is npos and the line is the whole rest. From "a\n" it returns a and
  // leaves nothing, so a final newline adds no blank line.
  std::string_view line = rest.substr(0, nl);
  rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}
}  // namespace

std::string Prefs::serialize(const std::map<std::string, PrefValue>& values) {
  std::string out;
  out.reserve(32 + values.size() * 48);
  out.append(kHeader).append(" ").append(std::to_string(kVersion)).append("\n");
  for (const auto& [key, value] : values) {
    out += typeName(value);
    out += ' ';
    appendQuoted(out, key);
    out += ' ';
    appendValue(out, value);
    out += '\n';
  }
  out.append("end ").append(std::to_string(values.size())).append("\n");
  return out;
}

std::map<std::string, PrefValue> Prefs::parse(const std::string& text) {
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark from an editor
  if (rest.empty()) throw PrefsError("line 1: the file is empty");
  readHeader(nextLine(rest));
  std::map<std::string, PrefValue> values;
  bool ended = false;
  int number = 1;
  while (!rest.empty()) {
    LineReader in(nextLine(rest), ++number);
    if (in.atEnd()) continue;  // blank lines are harmless
    if (ended) in.fail("text after the end line");
    const std::string_view type = in.word();
    if (type == "end") {
      readEnd(in, values.size());
      ended = true;
      continue;
    }
    std::string key = in.quoted("key");
    PrefValue value = readValue(in, type);
    if (!in.atEnd()) in.fail("unexpected text after the value");
    // emplace would silently keep the first value for a key already present.
    if (values.contains(key)) in.fail("the key \"" + key + "\" appears twice");
    values.emplace(std::move(key), std::move(value));
  }
  if (!ended) throw PrefsError("line " + std::to_string(number + 1) + ": missing end line (the file is cut off)");
  return values;
}

}  // namespace engine
