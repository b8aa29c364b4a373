#pragma once
// How a picture laid out for one size (a simulated phone screen, in its pixels) sits in a
// window of another: scaled by one factor to the largest size that fits, centred, with
// black bars on the other sides. The renderer draws through it and the input maps window
// pixels back through it, so a press lands where the player sees the button.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct PictureFit {
  float scale = 1;  // window pixels per layout pixel
  Vec2 offset{};    // window pixels from the window's top-left to the picture's

  // A layout of `layout` pixels in an output of `output` pixels; the identity when either
  // size is empty or both are equal.
  [[nodiscard]] static PictureFit of(Vec2 layout, Vec2 output) {
    if (!(layout.x > 0 && layout.y > 0 && output.x > 0 && output.y > 0)) return {};
    if (layout == output) return {};
    const float scale = std::min(output.x / layout.x, output.y / layout.y);
    // Whole layout pixels of offset: SDL places a scaled viewport in those.
    const auto margin = [scale](float out, float in) {
      return std::floor((out - in * scale) / 2 / scale) * scale;
    };
    return {scale, {margin(output.x, layout.x), margin(output.y, layout.y)}};
  }
  [[nodiscard]] bool identity() const { return scale == 1 && offset == Vec2{}; }
  [[nodiscard]] Vec2 toWindow(Vec2 layout) const { return offset + layout * scale; }
  [[nodiscard]] Vec2 toLayout(Vec2 window) const { return (window - offset) / scale; }
};

}  // namespace engine
