#pragma once
// Clocks that drive the frame loop. The real clock reads a monotonic timer; the fake
// clock moves only when told to (headless runs and tests).
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock was made.
  [[nodiscard]] virtual double now() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock() : _start(std::chrono::steady_clock::now()) {}
  [[nodiscard]] double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
  }

 private:
  std::chrono::steady_clock::time_point _start;
};

class FakeClock final : public Clock {
 public:
  [[nodiscard]] double now() const override { return _now; }
  void advance(double seconds) { _now += seconds; }
  void set(double seconds) { _now = seconds; }

 private:
  double _now = 0;
};

}  // namespace engine
