/*
 * Reads the weights text line by line into entries that keep the file's order, and looks weights
 * up by scanning them. ParseLine checks one line in full and throws at its first problem; Parse
 * numbers the lines and adds the rules that span them: no letter twice, at least one entry.
 */
#include "language/letter_weights.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "language/utf8.h"

namespace letterloft {
namespace {

LetterWeight ParseLine(std::string_view line, const std::string& source, std::size_t number) {
  const auto fail = [&](const std::string& problem) -> LetterWeightsError {
    return LetterWeightsError(source, number, problem);
  };
  if (line.empty()) throw fail("an empty line (expected \"<letter> <count>\")");
  if (line.find('\r') != std::string_view::npos) throw fail("a carriage return in the line");
  const Utf8Char letter = DecodeUtf8Char(line, 0);
  if (letter.length == 0) throw fail("malformed UTF-8");
  if (letter.code == ' ') throw fail("the line starts with a space (expected a letter)");
  // At least one byte must follow the space, which also makes digits[0] below valid. In "é 12" the
  // letter takes 2 bytes, so the space is at 2 and the digits start at 3.
  if (line.size() <= letter.length + 1 || line[letter.length] != ' ') {
    throw fail("expected \"<letter> <count>\": one letter, one space, a count");
  }
  const std::string_view digits = line.substr(letter.length + 1);
  int weight = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), weight);
  if (error == std::errc::result_out_of_range) throw fail("the count is larger than 2147483647");
  // from_chars stops at the first non-digit, so end catches "12x"; it accepts a minus sign, so
  // "-0" needs its own check.
  if (error != std::errc() || end != digits.data() + digits.size() || digits[0] == '-' ||
      digits[0] == '+') {
    throw fail("the count \"" + std::string(digits) + "\" is not a non-negative integer");
  }
  return {letter.code, weight};
}

}  // namespace

LetterWeights LetterWeights::Parse(std::string_view text, std::string_view source) {
  const std::string name(source);
  LetterWeights weights;
  std::size_t number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const LetterWeight entry = ParseLine(text.substr(pos, end - pos), name, ++number);
    if (std::any_of(weights._entries.begin(), weights._entries.end(),
                    [&](const LetterWeight& w) { return w.letter == entry.letter; })) {
      throw LetterWeightsError(name, number,
                               "the letter '" + EncodeUtf8(entry.letter) + "' stands twice");
    }
    weights._entries.push_back(entry);
    // After a final line feed pos equals the size, so no empty last line is parsed.
    pos = end + 1;
  }
  if (weights._entries.empty()) throw LetterWeightsError(name, 1, "no letters in the file");
  return weights;
}

int LetterWeights::weight(char32_t letter) const {
  for (const LetterWeight& w : _entries) {
    if (w.letter == letter) return w.weight;
  }
  return 0;
}

}  // namespace letterloft
