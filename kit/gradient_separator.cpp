/*
 * Computes the mask in memory and stores it as a PNG. start() picks the path, then Separate works
 * out the base luminance once and passes the pixels one by one through maskPixel.
 */
#include "kit/gradient_separator.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace kit {

namespace {
constexpr float kOpaqueEnough = 1e-7f;

float luminance(engine::Color c) {
  return 0.299f * c.r * c.r + 0.587f * c.g * c.g + 0.114f * c.b * c.b;
}

engine::Color maskPixel(engine::Color px, float baseLuminance) {
  // Tested before the luminance, so a colour hidden under zero alpha cannot leave a mark in the
  // mask.
  if (px.a < kOpaqueEnough) return {1, 1, 1, px.a};
  const float d = luminance(px) - baseLuminance;
  // For a base of 0.5 grey the luminance is 0.25: a white pixel gives d = 0.75 and alpha 0.75, a
  // black one d = -0.25 and alpha 0.375.
  if (d >= 0) return {1, 1, 1, d};
  return {0, 0, 0, -1.5f * d};
}
}  // namespace

PixelImage GradientSeparator::Separate(const PixelImage& source, engine::Color realColor) {
  PixelImage out(source.width, source.height);
  const float base = luminance(realColor);
  for (std::size_t i = 0; i < source.pixels.size() && i < out.pixels.size(); ++i)
    out.pixels[i] = maskPixel(source.pixels[i], base);
  return out;
}

std::filesystem::path GradientSeparator::defaultOutputPath() {
  std::error_code ec;
  // The error_code overload reports failure without throwing; the current directory then takes its
  // place.
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = ".";
  return dir / "letterloft-balloon-gradient.png";
}

void GradientSeparator::start() {
  const std::filesystem::path path = outputPath.empty() ? defaultOutputPath() : outputPath;
  try {
    writePngFile(Separate(balloon, realColor), path);
    engine::Debug::Log("GradientSeparator: wrote " + path.string());
  } catch (const std::exception& ex) {
    engine::Debug::LogError(std::string("GradientSeparator: ") + ex.what());
  }
}

}  // namespace kit
