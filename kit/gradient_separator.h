#pragma once
// A development component: splits a balloon texture into a highlight and shadow mask
// against the balloon's base colour, and writes the mask as a PNG file when it starts.
// Brighter pixels (by perceived luminance of squared channels) become white with the
// difference as alpha; darker ones black with 1.5 × the difference; transparent ones
// stay white with their own alpha.
#include <filesystem>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "kit/pixel_image.h"

namespace kit {

class GradientSeparator final : public engine::Component {
 public:
  engine::Color realColor = engine::Color::white;  // authored with the scene
  PixelImage balloon;                              // authored with the scene
  // Where the mask goes; empty = defaultOutputPath().
  std::filesystem::path outputPath;

  [[nodiscard]] static PixelImage Separate(const PixelImage& source, engine::Color realColor);
  // letterloft-balloon-gradient.png in the system's temporary directory.
  [[nodiscard]] static std::filesystem::path defaultOutputPath();

 protected:
  // Failures are logged with the file's path; nothing is thrown into the frame loop.
  void start() override;
};

}  // namespace kit
