#include "app/pausable_clock.h"

namespace letterloft {

PausableClock::PausableClock(const engine::Clock& source) : _source(source), _start(source.now()) {}

double PausableClock::now() const {
  const double source = _paused ? _pausedAt : _source.now();
  return source - _start - _pausedTotal;
}

void PausableClock::pause() {
  if (_paused) return;
  _pausedAt = _source.now();
  _paused = true;
}

void PausableClock::resume() {
  if (!_paused) return;
  // Made at 100, paused at 105, resumed at 112: the total becomes 7, and at 113 now() gives 6.
  _pausedTotal += _source.now() - _pausedAt;
  _paused = false;
}

double PausableClock::pausedSeconds() const {
  return _pausedTotal + (_paused ? _source.now() - _pausedAt : 0.0);
}

void PausableClock::skipStall(double maxGap) {
  if (_paused) return;
  const double t = now();
  // A pause in between is not in this clock's reading: only a stall of the process is.
  if (_lastFrame >= 0 && t - _lastFrame > maxGap) _pausedTotal += t - _lastFrame - maxGap;
  _lastFrame = now();
}

}  // namespace letterloft
