/*
 * Turns a colour string into an engine colour, or nullopt when it matches no known form.
 * TryParseHtmlString looks at the first character: '#' leads to parseHex, anything else to
 * parseName. Both build their result through fromBytes, which maps 0..255 to 0..1.
 */
#include "kit/html_color.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace kit {

namespace {

// rgb is packed as 0xRRGGBB without alpha; parseName supplies 255.
struct Named {
  const char* name;
  std::uint32_t rgb;
};

constexpr std::array<Named, 23> kNamed = {
    {{"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
     {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
     {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0}, {"grey", 0x808080},
     {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500}, {"brown", 0xA52A2A},
     {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},  {"navy", 0x000080},
     {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF}}};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

engine::Color fromBytes(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

// Digits after '#': 3 or 4 short digits (each doubled), or 6 or 8 long ones.
std::optional<engine::Color> parseHex(std::string_view d) {
  std::array<int, 8> v{};
  // v has room for eight digits. The length test in TryParseHtmlString keeps i below 8, so a new
  // caller must keep that limit too.
  for (std::size_t i = 0; i < d.size(); ++i) {
    v[i] = hexDigit(d[i]);
    if (v[i] < 0) return std::nullopt;
  }
  switch (d.size()) {
    case 3:
      // Times 17 equals writing the digit twice: 8 gives 136, which is 0x88, and F gives 255.
      return fromBytes(v[0] * 17, v[1] * 17, v[2] * 17, 255);
    case 4:
      return fromBytes(v[0] * 17, v[1] * 17, v[2] * 17, v[3] * 17);
    case 6:
      // The first digit of a pair is the high one: "80" gives 8 * 16 + 0 = 128.
      return fromBytes(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], 255);
    case 8:
      return fromBytes(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], v[6] * 16 + v[7]);
    default:
      return std::nullopt;
  }
}

std::optional<engine::Color> parseName(std::string_view s) {
  std::string lower(s);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Named& n : kNamed)
    if (lower == n.name)
      return fromBytes(static_cast<int>(n.rgb >> 16), static_cast<int>((n.rgb >> 8) & 0xFF),
                       static_cast<int>(n.rgb & 0xFF), 255);
  return std::nullopt;
}

}  // namespace

std::optional<engine::Color> TryParseHtmlString(std::string_view s) {
  if (!s.empty() && s.front() == '#') {
    // Nine characters are '#' and eight digits. Longer input must stop here, before parseHex fills
    // its fixed array; a lone '#' passes and fails there on its digit count.
    if (s.size() > 9) return std::nullopt;
    return parseHex(s.substr(1));
  }
  return parseName(s);
}

}  // namespace kit
