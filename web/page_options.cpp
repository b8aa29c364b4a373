/*
 * Turns the query string into PageOptions: parsePageOptions cuts it into pairs, decode unescapes
 * each half and apply stores what it recognizes. When a parameter is repeated, the last valid
 * value wins.
 */
#include "web/page_options.h"

#include <charconv>

#include "engine/core/quoted_text.h"

namespace letterloft::web {

namespace {

using engine::HexDigit;

// A malformed escape is kept as it stands.
std::string decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A; a cut-off "%4" fails the length check and is
      // copied unchanged.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

void apply(PageOptions& o, const std::string& key, const std::string& value) {
  if (key == "trace") {
    if (value == "1" || value == "true" || value.empty()) o.trace = true;
    else if (value == "0" || value == "false") o.trace = false;
    else o.problems.push_back("trace=" + value + ": expected 1 or 0");
  } else if (key == "seed") {
    std::uint64_t seed = 0;
    // Besides the error code, the end must be reached: "7x" parses as 7 but stops early and is
    // reported, as is a number too large for 64 bits.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (value.empty() || ec != std::errc{} || end != value.data() + value.size())
      o.problems.push_back("seed=" + value + ": expected a whole number of 0 or more");
    else
      o.seed = seed;
  }
}

}  // namespace

PageOptions parsePageOptions(std::string_view query) {
  PageOptions o;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    // Splitting comes before decoding, so an escaped "%26" or "%3D" stays part of its value. A
    // bare "trace" has an empty value, which switches the trace on.
    const std::string key = decode(pair.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? "" : decode(pair.substr(eq + 1));
    apply(o, key, value);
  }
  return o;
}

}  // namespace letterloft::web
