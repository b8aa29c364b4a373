#include "field/letter.h"

#include <algorithm>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderers.h"
#include "field/color_controller.h"
#include "field/letter_wobble.h"
#include "powerups/power_up_controller.h"

namespace letterloft {

namespace {

// Seconds (game time) of the settle and of the spin.
constexpr float kSettleTime = 0.5f;
constexpr float kSpinTime = 1.0f;
const engine::Vec3 kMirrored{-1, 1, 1};

// The spin's scale factor at progress t: the power-up effects' curve, or 1 without one.
float spinScale(float t) {
  const PowerUpController* p = PowerUpController::Instance;
  return p && p->scaleEase.isSet() ? p->scaleEase.Evaluate(t) : 1.0f;
}

}  // namespace

void Letter::awake() {
  _transform = &transform();
  if (!meshRenderer)
    meshRenderer = gameObject().getComponentInChildren<engine::GlyphRenderer>(true);
}

void Letter::start() {
  RandomizeRotation();
  _rotating = startRoutine(rotate());
}

void Letter::setMesh(const GlyphModel& mesh) {
  if (meshRenderer) meshRenderer->glyph = mesh.glyph;
}

void Letter::setMaterial(const Material& material) {
  if (meshRenderer) meshRenderer->color = material.color;
}

char32_t Letter::mesh() const { return meshRenderer ? meshRenderer->glyph : 0; }

void Letter::RandomizeRotation() {
  startRotation = _transform->localRotation();
  const int x = engine::Random::Range(-30, 30);
  const int y = engine::Random::Range(-30, 30);
  const int z = engine::Random::Range(-30, 30);
  targetRotation =
      engine::Quat::euler(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  motionTime = engine::Random::Range(1.5f, 2.0f);
}

void Letter::endWobble() {
  LetterWobble::remove(*this);
  if (_rotating) stopRoutine(_rotating);
}

void Letter::stopRotation() {
  endWobble();
  startRoutine(resetRotation());
}

void Letter::fullRotate() {
  endWobble();
  startRoutine(rotateFull());
}

// Deactivation and destruction end the host's routines; the pass lets go of the glyph.
void Letter::onDisable() { LetterWobble::remove(*this); }
void Letter::onDestroy() { LetterWobble::remove(*this); }

// Every frame from the next one the pass moves the glyph; when a segment is over, the
// routine starts the next one in its own turn (its random draws keep their place).
engine::Routine Letter::rotate() {
  LetterWobble::add(*this);
  while (true) {
    co_await engine::WaitForFlag{&_segmentEnded};
    _segmentEnded = false;
    timePassed = 0;
    _transform->setLocalRotation(targetRotation);
    RandomizeRotation();
  }
}

engine::Routine Letter::resetRotation() {
  const engine::Quat from = _transform->rotation();
  float t = 0;
  co_await engine::NextFrame{};
  while (t < kSettleTime) {
    t += engine::Time::deltaTime();
    _transform->setRotation(nlerp(from, engine::Quat{}, std::min(t / kSettleTime, 1.0f)));
    co_await engine::NextFrame{};
  }
  _transform->setRotation(engine::Quat{});
}

engine::Routine Letter::rotateFull() {
  float t = 0;
  co_await engine::NextFrame{};
  while (true) {
    const float dt = engine::Time::deltaTime();
    t += dt;
    _transform->setLocalScale(kMirrored * spinScale(t / kSpinTime));
    // About the glyph's own up axis: a turn in its local frame.
    const float angle = 2.0f * std::numbers::pi_v<float> * dt;
    _transform->setLocalRotation(_transform->localRotation() *
                                 engine::Quat::axisAngle({0, 1, 0}, angle));
    if (t >= kSpinTime) break;
    co_await engine::NextFrame{};
  }
  _transform->setLocalScale(kMirrored);
  _rotating = startRoutine(rotate());
}

}  // namespace letterloft
