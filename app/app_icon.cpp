#include "app/app_icon.h"

#include <algorithm>
#include <cmath>

namespace letterloft {

namespace {

using engine::Color;

// Shapes in a unit square, y down. The balloon is an egg: an ellipse narrowing below its
// centre.
constexpr float kCx = 0.5f, kCy = 0.42f, kRx = 0.33f, kRy = 0.37f;
constexpr Color kBody{0.95f, 0.30f, 0.28f, 1};
constexpr Color kKnot{0.72f, 0.18f, 0.18f, 1};
constexpr Color kString{0.42f, 0.42f, 0.48f, 1};

// Distance measure of the body: below 1 inside.
float bodyMeasure(float u, float v) {
  const float below = std::max(0.0f, (v - kCy) / kRy);
  const float rx = kRx * (1 - 0.18f * below);
  const float du = (u - kCx) / rx, dv = (v - kCy) / kRy;
  return du * du + dv * dv;
}

bool inLetter(float u, float v) {
  const bool stem = u >= 0.40f && u <= 0.49f && v >= 0.23f && v <= 0.57f;
  const bool foot = u >= 0.40f && u <= 0.63f && v >= 0.48f && v <= 0.57f;
  return stem || foot;
}

bool inKnot(float u, float v) {
  const float top = kCy + kRy - 0.015f, bottom = kCy + kRy + 0.05f;
  if (v < top || v > bottom) return false;
  return std::abs(u - kCx) <= 0.045f * (v - top) / (bottom - top) + 0.006f;
}

bool inString(float u, float v) {
  const float top = kCy + kRy + 0.045f;
  if (v < top || v > 0.985f) return false;
  const float centre = kCx + 0.03f * std::sin((v - top) * 26.0f);
  return std::abs(u - centre) <= 0.011f;
}

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The colour at one sample point; alpha 0 outside every shape.
Color sample(float u, float v) {
  const float m = bodyMeasure(u, v);
  if (m <= 1) {
    if (inLetter(u, v)) return Color::white;
    // Darker towards the rim, a soft light up and to the left.
    Color c = mix(kBody, Color{0.55f, 0.10f, 0.12f, 1}, 0.35f * m * m);
    const float du = u - 0.37f, dv = v - 0.25f;
    const float light = std::exp(-(du * du + dv * dv) / 0.007f);
    return mix(c, Color::white, 0.55f * light);
  }
  if (inKnot(u, v)) return kKnot;
  if (inString(u, v)) return kString;
  return Color::clear;
}

}  // namespace

kit::PixelImage paintAppIcon(int size) {
  constexpr int kSamples = 4;
  size = std::max(1, size);
  kit::PixelImage image(size, size);
  const float step = 1.0f / static_cast<float>(size * kSamples);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Colours are summed weighted by coverage, then divided by it (no dark fringes).
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Color c = sample((static_cast<float>(x * kSamples + sx) + 0.5f) * step,
                                 (static_cast<float>(y * kSamples + sy) + 0.5f) * step);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      }
      if (a > 0) image.at(x, y) = {r / a, g / a, b / a, a / (kSamples * kSamples)};
    }
  }
  return image;
}

std::vector<std::uint32_t> toArgb(const kit::PixelImage& image) {
  const auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  std::vector<std::uint32_t> out;
  out.reserve(image.pixels.size());
  for (const Color& c : image.pixels)
    out.push_back(byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b));
  return out;
}

}  // namespace letterloft
