#pragma once
// A contact relay: after every physics step, each collider that touches one of the
// triggers on this object is passed to onTriggerStay (once per step and collider).
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/loop/routine.h"
#include "engine/physics/collider.h"

namespace letterloft {

class ObjectDetector final : public engine::Component {
 public:
  // Called with the touching collider; empty: nothing is relayed.
  std::function<void(engine::Collider&)> onTriggerStay;

 protected:
  // The relay runs while the object is active (deactivating it ends the routine).
  void onEnable() override;

 private:
  engine::Routine watch();
  void relay();
  std::vector<engine::Collider*> _touching;  // reused every step
};

}  // namespace letterloft
