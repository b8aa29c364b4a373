#pragma once
// The backdrop behind the banner ad. Authored inside the interface panel; one frame after
// it starts it moves up to the panel's parent (keeping where it is on screen) and becomes
// its last child, so it draws above everything else there, screens included.
#include "engine/core/component.h"

namespace letterloft {

class BannerBG final : public engine::Component {
 protected:
  void start() override;

 private:
  void moveUp();
};

}  // namespace letterloft
