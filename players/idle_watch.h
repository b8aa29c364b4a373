#pragma once
// Watches a simulated player from outside its own logic: the longest stretch of play in
// which a word it knows could be spelt from the balloons in reach and it pressed
// nothing. A player that stays idle there for long is stuck.
#include "players/autoplay.h"

namespace engine {
class Engine;
}

namespace letterloft {

class IdleWatch {
 public:
  // Frame-clock seconds between two looks at the field.
  static constexpr double kLookEvery = 0.1;

  struct Stretch {
    double start = 0;   // frame clock, seconds
    double length = 0;  // seconds
  };

  explicit IdleWatch(const Autoplay& bot) : _bot(bot) {}

  // Call after each frame with the frame clock it ended at.
  void afterFrame(engine::Engine& engine, double clock);
  [[nodiscard]] const Stretch& longest() const { return _longest; }
  // Whether a word the player knows can be spelt now (playing, the bar takes letters and
  // the balloons in reach finish the letters in it).
  [[nodiscard]] static bool spellable(engine::Engine& engine, const WordFinder& words);

 private:
  const Autoplay& _bot;
  double _nextLook = 0;
  int _presses = 0;
  // Since when a word has been spellable with no press (negative: not now).
  double _since = -1;
  Stretch _longest;
};

}  // namespace letterloft
