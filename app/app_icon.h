#pragma once
// The game's icon, drawn in code (no art files): a red balloon carrying a white "L", with
// its knot and string, on a transparent square. The window shows it, and the build writes
// it as PNG files for the desktop's icon theme.
#include <cstdint>
#include <vector>

#include "kit/pixel_image.h"

namespace letterloft {

// The icon at `size` x `size` pixels (1 or more), edges smoothed by 4 x 4 samples a pixel.
[[nodiscard]] kit::PixelImage paintAppIcon(int size);

// The image as 0xAARRGGBB pixels, row by row from the top (what SdlWindow::setIcon takes).
[[nodiscard]] std::vector<std::uint32_t> toArgb(const kit::PixelImage& image);

}  // namespace letterloft
