#pragma once
// A readable texture: RGBA pixels as colours, row by row from the top row down.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/math.h"

namespace kit {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<engine::Color> pixels;  // width × height, row 0 at the top

  PixelImage() = default;
  PixelImage(int w, int h, engine::Color fill = engine::Color::clear)
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  [[nodiscard]] engine::Color& at(int x, int y) { return pixels[index(x, y)]; }
  [[nodiscard]] const engine::Color& at(int x, int y) const { return pixels[index(x, y)]; }

 private:
  [[nodiscard]] std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

// PNG encoding and decoding through libpng (8 bits per channel, RGBA), each image encoded
// in one pass. Channels are
// clamped to [0, 1] and rounded to the nearest byte. Both throw std::runtime_error with
// libpng's reason (and the file, for the file operations).
[[nodiscard]] std::vector<std::uint8_t> encodePng(const PixelImage& image);
[[nodiscard]] PixelImage decodePng(const std::vector<std::uint8_t>& bytes);
// Writes through a temporary file renamed over `path`, so a failed write leaves any
// earlier file whole.
void writePngFile(const PixelImage& image, const std::filesystem::path& path);
// The same for 8-bit pixels as a frame buffer holds them: 0xAARRGGBB words, width x height,
// row by row from the top, written as an opaque RGB image (alpha is ignored).
void writeOpaquePngFile(const std::vector<std::uint32_t>& argb, int width, int height,
                        const std::filesystem::path& path);
[[nodiscard]] PixelImage readPngFile(const std::filesystem::path& path);

}  // namespace kit
