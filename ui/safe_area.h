#pragma once
// Screen fitting of the interface panel to the screen's safe area.
//
// Partial: only what the game session reads is here. `safeAreaScale` stays 1 and the
// panel keeps its authored anchors until the screen-fitting issue scales the canvas and
// anchors the panel to the safe area less the banner band.
#include "engine/core/component.h"

namespace letterloft {

class SafeArea final : public engine::Component {
 public:
  // Screen size / safe-area size along the followed dimension.
  float safeAreaScale = 1.0f;
};

}  // namespace letterloft
