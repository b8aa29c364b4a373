#include "ui/object_detector.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace letterloft {

void ObjectDetector::onEnable() { startRoutine(watch()); }

engine::Routine ObjectDetector::watch() {
  for (;;) {
    co_await engine::FixedStep{};
    relay();
  }
}

void ObjectDetector::relay() {
  if (!onTriggerStay || !enabled()) return;
  std::vector<engine::Collider*> others;
  for (engine::Collider* trigger : gameObject().getComponents<engine::Collider>()) {
    if (!trigger->isTrigger() || !trigger->enabled()) continue;
    trigger->touchingColliders(_touching);
    for (engine::Collider* c : _touching)
      if (std::find(others.begin(), others.end(), c) == others.end()) others.push_back(c);
  }
  // Destroys wait for the end of the frame, so every collider gathered outlives the calls.
  for (engine::Collider* c : others) onTriggerStay(*c);
}

}  // namespace letterloft
