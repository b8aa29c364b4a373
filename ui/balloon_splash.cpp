/*
 * Plays a burst of balloon pieces as a routine that an AnimationController can start as a state.
 * Each frame the routine turns its elapsed real time into a pose per piece and writes it to the
 * scene objects. Poses depend on the time alone, so a replay simply starts again from zero.
 */
#include "ui/balloon_splash.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/ui_elements.h"
#include "engine/core/rect_transform.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"

namespace letterloft {

namespace {

constexpr float kPi = 3.14159265f;

// Fast at first, then slowing: u = 0.5 already gives 0.875 of the distance.
float easeOutCubic(float u) {
  const float v = 1 - u;
  return 1 - v * v * v;
}

}  // namespace

AnimationController::State BalloonSplash::state() {
  engine::Ref<BalloonSplash> self(this);
  return [self] { return animate(self); };
}

BalloonSplash::Pose BalloonSplash::poseAt(const Piece& p, float seconds) const {
  // The floor keeps the division below finite when a piece's delay reaches the whole duration.
  const float flight = std::max(0.01f, duration - p.delay);
  const float u = engine::clamp01((seconds - p.delay) / flight);
  Pose pose;
  if (seconds < p.delay || seconds >= duration) return pose;
  pose.position =
      origin + p.direction * (p.distance * easeOutCubic(u)) + engine::Vec2{0, drift * u};
  const float burst = u <= kBurstStart ? 0 : (u - kBurstStart) / (1 - kBurstStart);
  if (u < kSwellEnd) {
    // A quick swell past full size and back, like a balloon filling up.
    const float s = u / kSwellEnd;
    // At s = 0.75 this is about 1.07 times p.size; at s = 1 the sine is back near 0, leaving
    // p.size.
    pose.scale = p.size * s * (1 + 0.6f * std::sin(s * kPi));
  } else {
    pose.scale = p.size * (1 + 0.5f * burst * burst);
  }
  pose.alpha = 1 - burst;
  return pose;
}

// Takes a Ref because the splash may be destroyed during a wait; the loop tests it again before
// each use.
engine::Routine BalloonSplash::animate(engine::Ref<BalloonSplash> splash) {
  float t = 0;
  while (splash && t < splash->duration) {
    splash->show(t);
    co_await engine::NextFrame{};
    t += engine::Time::unscaledDeltaTime();
  }
  if (splash) splash->hide();
}

void BalloonSplash::show(float seconds) {
  for (const Piece& p : pieces) {
    if (!p.balloon) continue;
    const Pose pose = poseAt(p, seconds);
    const bool visible = pose.scale > 0 && pose.alpha > 0;
    // A piece outside its flight is switched off, and its transform is left alone.
    p.balloon->setActive(visible);
    if (!visible) continue;
    p.balloon->rectTransform()->setAnchoredPosition(pose.position);
    p.balloon->transform().setLocalScale({pose.scale, pose.scale, 1});
    if (auto* group = p.balloon->getComponent<engine::CanvasGroup>()) group->alpha = pose.alpha;
  }
}

void BalloonSplash::hide() {
  for (const Piece& p : pieces)
    if (p.balloon) p.balloon->setActive(false);
}

}  // namespace letterloft
