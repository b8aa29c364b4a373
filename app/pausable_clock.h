#pragma once
// The on-screen frame clock: a source clock (the monotonic timer) minus the time spent in
// the background. While paused it stands still, so the first frame after a pause lasts
// only the real time the frame loop ran, and Time::realtimeSinceStartup (which reads this
// clock) and everything driven by it (tweens, delayed calls, vibration timing) go on
// exactly where they were.
#include "engine/loop/clock.h"

namespace letterloft {

class PausableClock final : public engine::Clock {
 public:
  // `source` must outlive the clock; this clock reads 0 when made.
  explicit PausableClock(const engine::Clock& source);

  // Seconds of source time since made, minus every paused stretch.
  [[nodiscard]] double now() const override;
  // Pausing a paused clock (or resuming a running one) changes nothing.
  void pause();
  void resume();
  [[nodiscard]] bool paused() const { return _paused; }
  // Source seconds spent paused so far (the current pause included).
  [[nodiscard]] double pausedSeconds() const;
  // Called once a frame, before it runs: source time beyond `maxGap` since the last call
  // counts as paused. A process stopped (SIGSTOP, a debugger) and continued, or a machine
  // woken from sleep, thus goes on where it stopped instead of counting the stop as play.
  void skipStall(double maxGap);

 private:
  const engine::Clock& _source;
  double _start;            // source time when made
  double _pausedTotal = 0;  // finished pauses, source seconds
  double _pausedAt = 0;     // source time the current pause began
  bool _paused = false;
  double _lastFrame = -1;   // this clock's reading at the last skipStall; -1 before the first
};

}  // namespace letterloft
