/*
 * Provides timed routines that show or hide an object, call an action, count down in a text, or
 * move a fill amount or colour to a goal. The fill and colour routines all go through interpolate,
 * which takes the reading and writing of the value as two function objects. Targets are held as
 * references that are tested again after each wait, so a destroyed target is skipped while the
 * timing and any completion callback carry on.
 */
#include <limits>
#include <utility>

#include "engine/loop/time.h"
#include "kit/extension_methods.h"
#include "kit/number_format.h"

namespace kit {

namespace {

using engine::Routine;

// Steps at the end of each frame; the first written value is already one frame's
// delta along. A time below the smallest positive float counts as 0.
template <class Target, class Value, class Get, class Set>
Routine interpolate(engine::Ref<Target> target, Value goal, float time, Get get, Set set,
                    NoParam onComplete) {
  if (time < std::numeric_limits<float>::denorm_min()) time = 0;
  // For a dead target the goal is only a placeholder, since set is called for live targets alone.
  const Value initial = target ? get(*target) : goal;
  float p = engine::Time::deltaTime();
  // With time 1 and frames of 0.25 s, this writes the fractions 0.25, 0.5 and 0.75; p = 1 then
  // ends the loop and the write below sets the goal. With time 0 the loop is skipped, so p / time
  // never divides by zero.
  while (p < time) {
    co_await engine::EndOfFrame{};
    if (Target* t = target.get()) set(*t, initial, goal, p / time);
    p += engine::Time::deltaTime();
  }
  co_await engine::EndOfFrame{};
  if (Target* t = target.get()) set(*t, initial, goal, 1.0f);
  if (onComplete) onComplete();
}

// Not a coroutine itself: it hands back the routine of interpolate, which owns its arguments by
// value and so outlives this call.
template <class Target>
Routine colorOverTime(engine::Ref<Target> target, engine::Color goal, float time,
                      NoParam onComplete) {
  return interpolate(
      std::move(target), goal, time, [](Target& t) { return t.color; },
      [](Target& t, engine::Color from, engine::Color to, float f) {
        // Assigning the goal at the end avoids any rounding left by the interpolation.
        t.color = f >= 1.0f ? to : engine::Color::lerp(from, to, f);
      },
      std::move(onComplete));
}

}  // namespace

Routine ExtensionMethods::SetActiveWithTimer(engine::Ref<engine::GameObject> go, bool isActive,
                                             float time) {
  co_await engine::WaitForSecondsRealtime{time};
  if (engine::GameObject* g = go.get()) g->setActive(isActive);
}

Routine ExtensionMethods::executeWithTimer(NoParam action, float time) {
  co_await engine::WaitForSeconds{time};
  action();
}

Routine ExtensionMethods::countdownTime(engine::Ref<engine::Text> text, std::string format,
                                        int countdownValue, NoParam onComplete) {
  while (true) {
    if (engine::Text* t = text.get()) t->text = FormatInteger(countdownValue, format);
    // The test follows the write so that 0 is shown too: a start of 3 writes 3, 2, 1, 0 over three
    // seconds. A start of 0 or less is written once and completes without waiting.
    if (countdownValue <= 0) break;
    co_await engine::WaitForSeconds{1.0f};
    --countdownValue;
  }
  onComplete();
}

Routine ExtensionMethods::fillRateRoutine(engine::Ref<engine::Image> image, float targetFill,
                                          float time) {
  // The goal is clamped before the run, so the final direct assignment is in range as well. The
  // empty NoParam means no callback.
  return interpolate(
      std::move(image), engine::clamp01(targetFill), time,
      [](engine::Image& i) { return i.fillAmount; },
      [](engine::Image& i, float from, float to, float f) {
        i.fillAmount = f >= 1.0f ? to : engine::lerp(from, to, f);
      },
      NoParam{});
}

Routine ExtensionMethods::colorOverTimeRoutine(engine::Ref<engine::Image> target,
                                               engine::Color targetColor, float time,
                                               NoParam onComplete) {
  return colorOverTime(std::move(target), targetColor, time, std::move(onComplete));
}

Routine ExtensionMethods::colorOverTimeRoutine(engine::Ref<engine::SpriteRenderer> target,
                                               engine::Color targetColor, float time,
                                               NoParam onComplete) {
  return colorOverTime(std::move(target), targetColor, time, std::move(onComplete));
}

Routine ExtensionMethods::colorOverTimeRoutine(engine::Ref<engine::Text> target,
                                               engine::Color targetColor, float time,
                                               NoParam onComplete) {
  return colorOverTime(std::move(target), targetColor, time, std::move(onComplete));
}

}  // namespace kit
