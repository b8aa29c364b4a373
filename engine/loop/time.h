#pragma once
// Frame time, as the frame loop sets it (see Engine::frame). Seconds throughout.
#include "engine/core/event.h"

namespace engine {

class Time {
 public:
  // Real duration of the last frame.
  [[nodiscard]] static float unscaledDeltaTime();
  // min(unscaledDeltaTime, maximumDeltaTime) x timeScale.
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float timeScale();
  static void setTimeScale(float scale);
  // Physics step length (0.02 s by default); game code may change it.
  [[nodiscard]] static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);
  // Upper bound of one frame's scaled delta (1/3 s).
  [[nodiscard]] static float maximumDeltaTime();
  // Reads the engine's clock itself (not the frame's start).
  [[nodiscard]] static double realtimeSinceStartup();
  // Scaled time since start-up, summed frame by frame.
  [[nodiscard]] static double time();
  [[nodiscard]] static double unscaledTime();
  [[nodiscard]] static long long frameCount();
  // Every change of the time scale, with the new value.
  static Event<float>& onTimeScaleChanged();

 private:
  friend class Engine;
  static void beginFrame(double realDuration);
};

}  // namespace engine
