/*
 * Turns a per-frame foreground flag into one pause or one resume at each change, with the clock's
 * own paused state as the sole memory.
 */
#include "app/background_pause.h"

#include "engine/core/log.h"

namespace letterloft {

BackgroundPause::BackgroundPause(PausableClock& clock, BackgroundHooks hooks)
    : _clock(clock), _hooks(std::move(hooks)) {}

bool BackgroundPause::update(bool foreground) {
  // Equal means no change, so the hooks run once per switch.
  if (foreground == !_clock.paused()) return foreground;
  if (foreground) {
    _clock.resume();
    if (_hooks.resumeSound) _hooks.resumeSound();
    engine::Debug::Log("Window in the foreground again: the game goes on.");
  } else {
    _clock.pause();
    if (_hooks.pauseSound) _hooks.pauseSound();
    engine::Debug::Log("Window in the background: the game is paused.");
  }
  return foreground;
}

}  // namespace letterloft
