/*
 * Passes enabled changes and routines on to the current Engine, and derives whether a component is
 * effectively active.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/loop/routine_scheduler.h"

namespace engine {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Engine::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  // The object pointer is tested before use, so a component not yet attached to an object reads as
  // inactive.
  return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroyed;
}

RoutineHandle Component::startRoutine(Routine routine) {
  return Engine::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { handle.stop(); }

void Component::stopAllRoutines() { Engine::current().routines().stopHost(this); }

}  // namespace engine
