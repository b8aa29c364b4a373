/*
 * Play records the name and raises both events first, so listeners run before any routine starts.
 * It then starts the state or, on an inactive object, keeps the name for onEnable; a later Play
 * overwrites a name still waiting.
 */
#include "ui/animation_controller.h"

#include "engine/core/static_reset.h"

namespace letterloft {

engine::Event<const AnimationController&, const std::string&> AnimationController::onStatePlayed;

ENGINE_STATIC_RESET(AnimationController) { AnimationController::onStatePlayed.clear(); }

void AnimationController::addState(const std::string& name, State state) {
  _states[name] = std::move(state);
}

void AnimationController::Play(const std::string& stateName) {
  _lastState = stateName;
  ++_playCount;
  onPlay.invoke(stateName);
  onStatePlayed.invoke(*this, stateName);
  if (isActiveAndEnabled())
    startState(stateName);
  else
    _pending = stateName;
}

void AnimationController::onEnable() {
  if (_pending.empty()) return;
  const std::string name = std::move(_pending);
  // A moved-from string has no guaranteed content, so it is cleared to keep the empty test above
  // reliable.
  _pending.clear();
  startState(name);
}

void AnimationController::startState(const std::string& name) {
  auto it = _states.find(name);
  // Returning before the stop lets the state already playing go on when the name is unknown or its
  // factory is empty.
  if (it == _states.end() || !it->second) return;
  _playing.stop();
  _playing = startRoutine(it->second());
}

}  // namespace letterloft
