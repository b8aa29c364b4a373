/*
 * Estimates a text's size by counting: the longest line's code points give the width, the number
 * of lines the height.
 */
#include "engine/render/approx_font_metrics.h"

#include <algorithm>
#include <cstddef>

namespace engine {

Vec2 ApproxFontMetrics::measure(const std::string& utf8, float pixelSize) const {
  // Lines start at 1, so an empty string is 0 wide but one line tall.
  std::size_t lines = 1, column = 0, widest = 0;
  for (unsigned char ch : utf8) {
    if (ch == '\n') {
      ++lines;
      column = 0;
    } else if ((ch & 0xC0) != 0x80) {  // count code points, not UTF-8 continuation bytes
      widest = std::max(widest, ++column);
    }
  }
  return {kCharWidth * pixelSize * static_cast<float>(widest),
          pixelSize * static_cast<float>(lines)};
}

}  // namespace engine
