#pragma once
// Fixes the frame rate at 60 when it starts. The engine has no vertical sync to switch
// off: the desktop and headless loops never wait for it.
#include "engine/core/component.h"

namespace letterloft {

class FPSController final : public engine::Component {
 public:
  static constexpr int kHighFrameRate = 60;

  // Sets the target frame rate to 60.
  void switchToHigh();

 protected:
  void start() override { switchToHigh(); }
};

}  // namespace letterloft
