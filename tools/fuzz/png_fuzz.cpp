// Feeds arbitrary bytes to the PNG decoder that checks the game's pictures at start. A
// text either decodes into a picture of its claimed size (within the limits) or is refused
// with a PNG decode error; a header claiming a huge picture never allocates its pixels.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "kit/pixel_image.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const kit::PixelImage image = kit::decodePng(std::vector<std::uint8_t>(data, data + size));
    Check(image.width > 0 && image.height > 0 && image.width <= 16384 && image.height <= 16384);
    Check(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  } catch (const std::runtime_error& e) {
    Check(std::string_view(e.what()).starts_with("PNG decode"));
  }
  return 0;
}
