/*
 * Keeps frame timing in one shared state that beginFrame advances and the getters read, so until a
 * frame begins the deltas are still the previous frame's. Scaled time sums capped, scaled deltas
 * while unscaled time sums full durations, so the two drift apart after a long frame even at scale
 * 1.
 */
#include "engine/loop/time.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "engine/loop/engine.h"

namespace engine {

namespace {
struct TimeState {
  float unscaledDelta = 0;
  float delta = 0;
  float scale = 1;
  float fixedDelta = 0.02f;
  double time = 0;
  double unscaledTime = 0;
  long long frames = 0;
  Event<float> scaleChanged;
};
TimeState g_time;
}  // namespace

ENGINE_STATIC_RESET(Time) {
  g_time.unscaledDelta = 0;
  g_time.delta = 0;
  g_time.scale = 1;
  g_time.fixedDelta = 0.02f;
  g_time.time = 0;
  g_time.unscaledTime = 0;
  g_time.frames = 0;
  g_time.scaleChanged.clear();
}

float Time::unscaledDeltaTime() { return g_time.unscaledDelta; }
float Time::deltaTime() { return g_time.delta; }
float Time::timeScale() { return g_time.scale; }
void Time::setTimeScale(float scale) {
  scale = std::max(0.0f, scale);
  if (scale == g_time.scale) return;
  // Stored before the event fires, so a listener that reads timeScale sees the new value.
  g_time.scale = scale;
  g_time.scaleChanged.invoke(scale);
}
float Time::fixedDeltaTime() { return g_time.fixedDelta; }
void Time::setFixedDeltaTime(float seconds) { g_time.fixedDelta = std::max(0.0001f, seconds); }
float Time::maximumDeltaTime() { return 1.0f / 3.0f; }
double Time::realtimeSinceStartup() { return Engine::exists() ? Engine::current().clock().now() : 0.0; }
double Time::time() { return g_time.time; }
double Time::unscaledTime() { return g_time.unscaledTime; }
long long Time::frameCount() { return g_time.frames; }
Event<float>& Time::onTimeScaleChanged() { return g_time.scaleChanged; }

void Time::beginFrame(double realDuration) {
  g_time.unscaledDelta = static_cast<float>(realDuration);
  // The cap comes before the scale: 0.5 s at scale 2 gives 1/3 x 2, about 0.667 s.
  g_time.delta = std::min(g_time.unscaledDelta, maximumDeltaTime()) * g_time.scale;
  g_time.time += g_time.delta;
  g_time.unscaledTime += realDuration;
  ++g_time.frames;
}

}  // namespace engine
