#pragma once
// Stretches an interface element hung from the top of its parent (pivot at its top edge)
// down to the lower face of a world object, the field's ceiling: the top bar's background
// then ends where the balloons stop on every screen, also after screen fitting has moved
// the ceiling below a notch. Runs after the frame's layout (lateUpdate).
#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace letterloft {

class BarToCeiling final : public engine::Component {
 public:
  engine::Transform* ceiling = nullptr;
  float ceilingHalfHeight = 0;  // world units from the ceiling's centre to its lower face

 protected:
  void lateUpdate() override;
};

}  // namespace letterloft
