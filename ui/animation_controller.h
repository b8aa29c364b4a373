#pragma once
// A scene object's animation states, played by name (the game-over screens play their
// balloon splash as "BalloonSplash").
//
// A state is a routine factory added by the scene; playing it starts the routine on this
// component, replacing a state still playing. Playing while the object is inactive (the
// game-over screen is shown right after its splash is played) starts the state when the
// object next becomes active. A name with no state is recorded and plays nothing.
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/loop/routine.h"

namespace letterloft {

class AnimationController final : public engine::Component {
 public:
  using State = std::function<engine::Routine()>;

  void addState(const std::string& name, State state);
  [[nodiscard]] bool hasState(const std::string& name) const { return _states.contains(name); }
  void Play(const std::string& stateName);

  // The last state played (empty before the first) and how many plays there were.
  [[nodiscard]] const std::string& lastState() const { return _lastState; }
  [[nodiscard]] int playCount() const { return _playCount; }
  // Whether a state's routine is running now.
  [[nodiscard]] bool isPlaying() const { return _playing.running(); }

  // Raised by Play with the state's name: on this controller, and for every controller.
  engine::Event<const std::string&> onPlay;
  static engine::Event<const AnimationController&, const std::string&> onStatePlayed;

 protected:
  void onEnable() override;

 private:
  void startState(const std::string& name);

  std::map<std::string, State> _states;
  std::string _lastState;
  std::string _pending;  // played while inactive; starts at the next onEnable
  int _playCount = 0;
  engine::RoutineHandle _playing;
};

}  // namespace letterloft
