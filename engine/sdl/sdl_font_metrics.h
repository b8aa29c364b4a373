#pragma once
// FontMetrics that measures with the bundled font exactly as SdlRenderer draws it.
#include <string>

#include "engine/render/draw_list.h"
#include "engine/sdl/sdl_font.h"

namespace engine {

class SdlFontMetrics final : public FontMetrics {
 public:
  // Throws std::runtime_error naming the file when the font cannot be opened.
  explicit SdlFontMetrics(std::string fontPath = kDefaultFontPath) : _font(std::move(fontPath)) {}

  [[nodiscard]] Vec2 measure(const std::string& utf8, float pixelSize) const override {
    return _font.measure(utf8, pixelSize);
  }
  [[nodiscard]] const SdlFont& font() const { return _font; }

 private:
  SdlFont _font;
};

}  // namespace engine
