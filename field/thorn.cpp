#include "field/thorn.h"

#include <algorithm>
#include <utility>

#include "engine/core/object.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderers.h"
#include "field/balloon_generator.h"

namespace letterloft {

namespace {

// The warning starts when the lowest touched balloon is within 4 world units of the
// thorn: distance / 5 <= 0.8.
constexpr float kWarningScale = 5.0f;
const engine::Color kRedShown{1, 0, 0, 1};
const engine::Color kRedHidden{1, 0, 0, 0};

// The raise works on a reference, so a board coordinator that hosts it survives the
// thorn going first at a scene change.
engine::Routine raise(engine::Ref<Thorn> self, float amount) {
  const float d = amount * Thorn::StepHeight;
  const float from = self->thornTransform->localPosition().y;
  // The limit applies to the end point: from 20 units above the start, an amount of -1 asks for 50
  // down, but the thorn goes down just 20.
  const float to = std::max(from + d, self->startThornPoint);
  float t = 0;
  co_await engine::NextFrame{};
  while (self) {
    t += engine::Time::deltaTime();
    if (t >= Thorn::RaiseTime) {
      self->Replace(to);
      co_return;
    }
    self->Replace(from + (to - from) * (t / Thorn::RaiseTime));
    co_await engine::NextFrame{};
  }
}

}  // namespace

void Thorn::awake() {
  redLinePosOrg = thornTransform->localPosition();
  startRoutine(warning());
}

void Thorn::start() { startThornPoint = thornTransform->localPosition().y; }

void Thorn::Replace(float colliderPar) {
  engine::Vec3 p = thornTransform->localPosition();
  p.y = colliderPar;
  thornTransform->setLocalPosition(p);
}

engine::Routine Thorn::RaiseThorn(float amount) { return raise(engine::Ref<Thorn>(this), amount); }

void Thorn::ResetPosition() { thornTransform->setLocalPosition(redLinePosOrg); }

engine::Routine Thorn::warning() {
  while (true) {
    // A balloon 3 units above gives 0.6 and pulses; 4.5 above gives 0.9 and the line stays hidden.
    // Below the thorn the value is negative, which pulses too.
    const float time =
        (BalloonGenerator::ClosestBalloonPositionY - thornTransform->position().y) / kWarningScale;
    if (time > PulseTime) {
      if (redLine) redLine->color = kRedHidden;
      co_await engine::NextFrame{};
      continue;
    }
    // The distance is not looked at again until the whole pulse, in and out, has finished.
    co_await pulse();
  }
}

engine::Routine Thorn::pulse() {
  // In, then out: each leg PulseTime long, from the frame after it starts.
  const std::pair<engine::Color, engine::Color> legs[] = {{kRedHidden, kRedShown}, {kRedShown, kRedHidden}};
  for (const auto& [from, to] : legs) {
    float elapsed = engine::Time::deltaTime();
    co_await engine::NextFrame{};
    while (elapsed < PulseTime) {
      if (redLine) redLine->color = engine::Color::lerp(from, to, elapsed / PulseTime);
      elapsed += engine::Time::deltaTime();
      co_await engine::NextFrame{};
    }
    if (redLine) redLine->color = to;
  }
}

}  // namespace letterloft
