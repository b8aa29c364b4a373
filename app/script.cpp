/*
 * Turns a play script into a list of actions sorted by time, or into one error. loadScript reads
 * the file up to a size limit and passes the text to parseScript, which cuts it into lines, drops
 * comments and blanks and gives each remaining line to a LineParser. The first bad line ends the
 * parse, and no partial script is returned. Parse errors carry the source name and line number,
 * read errors the reader's own message.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/store/file_read.h"
#include "language/utf8.h"

namespace letterloft {

namespace {

// The carriage return counts as space, so lines that end in CR LF parse like those that end in LF.
constexpr std::string_view kSpace = " \t\r";
// Far more than hours of scripted play; a larger file is a wrong path.
constexpr std::size_t kMaxScriptBytes = 16 << 20;

std::string_view trim(std::string_view s) {
  const auto b = s.find_first_not_of(kSpace);
  if (b == std::string_view::npos) return {};
  // For "  tap " the first kept index is 2 and the last 4, which gives a length of 3.
  return s.substr(b, s.find_last_not_of(kSpace) - b + 1);
}

// Splits off the first word; `rest` is what follows it, trimmed.
std::string_view firstWord(std::string_view s, std::string_view& rest) {
  // `s` must be trimmed already: a leading space would make the first word empty.
  const auto end = s.find_first_of(kSpace);
  if (end == std::string_view::npos) {
    rest = {};
    return s;
  }
  rest = trim(s.substr(end));
  return s.substr(0, end);
}

// Made for a single line; it refers to the caller's source name, which must outlive it.
struct LineParser {
  const std::string& source;
  int line;

  ScriptError error(const std::string& problem) const {
    return ScriptError{source + ":" + std::to_string(line) + ": " + problem};
  }

  std::variant<ScriptAction, ScriptError> parse(std::string_view text) const {
    std::string_view rest;
    const std::string_view seconds = firstWord(text, rest);
    ScriptAction a;
    a.line = line;
    const auto [p, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), a.time);
    // The number must fill the whole word: "1.5s" stops at the s and is refused. from_chars also
    // accepts "inf" and "nan", which would spoil the sort by time, hence the check for a finite
    // value.
    if (ec != std::errc() || p != seconds.data() + seconds.size() || !std::isfinite(a.time) ||
        a.time < 0)
      return error("expected a time in seconds (0 or more) first, got \"" + std::string(seconds) +
                   "\"");
    if (rest.empty())
      return error("a time needs an action after it (press, press-letter, back, tap, quit)");
    std::string_view argument;
    const std::string_view action = firstWord(rest, argument);
    if (action == "press") return press(a, argument);
    if (action == "press-letter") return pressLetter(a, argument);
    // These three kinds share the check below that nothing follows the action.
    if (action == "back")
      a.kind = ScriptActionKind::Back;
    else if (action == "tap")
      a.kind = ScriptActionKind::Tap;
    else if (action == "quit")
      a.kind = ScriptActionKind::Quit;
    else
      return error("unknown action \"" + std::string(action) +
                   "\" (expected press, press-letter, back, tap or quit)");
    if (!argument.empty())
      return error(std::string(action) + " takes no argument, got \"" + std::string(argument) +
                   "\"");
    return a;
  }

  std::variant<ScriptAction, ScriptError> press(ScriptAction a, std::string_view name) const {
    if (name.empty()) return error("press needs the name of an object");
    a.kind = ScriptActionKind::Press;
    // The name is all the rest of the line, inner spaces included: "2 press Play Button" names
    // "Play Button".
    a.objectName = std::string(name);
    return a;
  }

  std::variant<ScriptAction, ScriptError> pressLetter(ScriptAction a,
                                                      std::string_view letter) const {
    if (letter.empty()) return error("press-letter needs a letter");
    const Utf8Char c = DecodeUtf8Char(letter, 0);
    if (c.length == 0) return error("press-letter: the letter is not UTF-8");
    // The first character must use up the argument: "é" is one character of 2 bytes and passes,
    // "ab" has length 1 of 2 and does not. A letter followed by a separate combining mark is
    // refused too.
    if (c.length != letter.size())
      return error("press-letter takes one letter, got \"" + std::string(letter) + "\"");
    a.kind = ScriptActionKind::PressLetter;
    a.letter = c.code;
    return a;
  }
};

}  // namespace

std::variant<Script, ScriptError> parseScript(std::string_view text, const std::string& source) {
  Script script;
  int line = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const auto nl = text.find('\n', pos);
    std::string_view raw =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // After the last line `pos` goes one past the size, which ends the loop. For "a\nb" it goes
    // from 0 to 2 and then to 4, past the size of 3.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Counted before blank lines are skipped, so that the numbers match the file.
    ++line;
    const auto hash = raw.find('#');
    // A # starts a comment anywhere, even inside an object's name; without one, `hash` is npos and
    // the whole line is kept.
    const std::string_view body = trim(raw.substr(0, hash));
    if (body.empty()) continue;
    auto parsed = LineParser{source, line}.parse(body);
    if (auto* err = std::get_if<ScriptError>(&parsed)) return *err;
    script.push_back(std::get<ScriptAction>(std::move(parsed)));
  }
  // Lines may stand in any order of time; the stable sort keeps actions of the same time in file
  // order.
  std::stable_sort(script.begin(), script.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
  return script;
}

std::variant<Script, ScriptError> loadScript(const std::string& path) {
  try {
    return parseScript(engine::readFileBounded(path, kMaxScriptBytes), path);
  } catch (const engine::FileReadError& ex) {
    return ScriptError{ex.what()};
  }
}

// The words are those LineParser::parse accepts, so a new kind needs its word in both places.
const char* scriptActionName(ScriptActionKind kind) {
  switch (kind) {
    case ScriptActionKind::Press:
      return "press";
    case ScriptActionKind::PressLetter:
      return "press-letter";
    case ScriptActionKind::Back:
      return "back";
    case ScriptActionKind::Tap:
      return "tap";
    case ScriptActionKind::Quit:
      return "quit";
  }
  return "?";
}

}  // namespace letterloft
