#pragma once
// Text measure that needs no font file, for headless runs and tests: every character is
// 0.6 em wide and a line is 1 em tall. Lines are split at '\n'.
#include "engine/render/draw_list.h"

namespace engine {

class ApproxFontMetrics final : public FontMetrics {
 public:
  static constexpr float kCharWidth = 0.6f;  // em per character

  [[nodiscard]] Vec2 measure(const std::string& utf8, float pixelSize) const override;
};

}  // namespace engine
