// Every balloon letter of every shipped language, and every digit, has a glyph in the
// game's face, Andika Bold, and in the engine's default face (a missing one would draw as an
// empty box on a balloon).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/sdl/sdl_font_metrics.h"
#include "sdl/sdl_test_env.h"

namespace {

// The first code point of every line of an alphabet file ("<upper> <lower>").
std::u32string upperLetters(const std::string& path) {
  std::ifstream in(path);
  std::u32string out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    auto c = static_cast<unsigned char>(line[0]);
    char32_t cp = c;
    if (c >= 0xC0) cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(line[1]) & 0x3F);
    out.push_back(cp);
  }
  return out;
}

TEST(GlyphCoverageTest, FontHasEveryLetterAndDigit) {
  for (const std::string& path :
       {std::string(LETTERLOFT_ASSET_DIR "/fonts/Andika-Bold.ttf"), sdltest::kFontPath}) {
    engine::SdlFontMetrics metrics{path};
    for (const char* code : {"tr-tr", "en-us"}) {
      auto letters = upperLetters(std::string(LETTERLOFT_ASSET_DIR) + "/languages/" + code + "/alphabet.txt");
      EXPECT_EQ(letters.size(), std::string(code) == "tr-tr" ? 29u : 26u) << code;
      for (char32_t c : letters)
        EXPECT_TRUE(metrics.font().hasGlyph(c)) << path << " " << code << " U+" << std::hex << unsigned(c);
    }
    for (char32_t d = U'0'; d <= U'9'; ++d) EXPECT_TRUE(metrics.font().hasGlyph(d)) << path;
  }
}

}  // namespace
