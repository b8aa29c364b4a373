#pragma once
// The on-screen run in the background, as a phone app: while the window is minimised,
// hidden or out of focus no frame runs, the sound is paused and the frame clock stands
// still; when it comes back the game goes on exactly where it was.
#include <functional>

#include "app/pausable_clock.h"

namespace letterloft {

struct BackgroundHooks {
  std::function<void()> pauseSound;  // e.g. pause every mixer channel
  std::function<void()> resumeSound;
};

class BackgroundPause {
 public:
  // `clock` (the engine's frame clock) must outlive this.
  BackgroundPause(PausableClock& clock, BackgroundHooks hooks);

  // Call before every frame with whether the window is in the foreground; pauses or
  // resumes on a change. Returns whether the frame may run.
  bool update(bool foreground);
  [[nodiscard]] bool paused() const { return _clock.paused(); }

 private:
  PausableClock& _clock;
  BackgroundHooks _hooks;
};

}  // namespace letterloft
