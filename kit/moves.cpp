/*
 * Steps tweens, radial moves and delayed calls as routines on one component. Each frame, update
 * measures DeltaTime from the real clock; the timed routines add it to their own elapsed time, and
 * the moves turn that into progress. moving writes through moveTo, which picks properties by move
 * type and flags, while radialMoving places its object around an anchor. setHeld freezes this
 * clock by making DeltaTime 0 and tallies the held time for HeldSeconds.
 */
#include "kit/moves.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "kit/move.h"
#include "kit/vector_extentions.h"

namespace kit {

Moves* Moves::instance = nullptr;
float Moves::DeltaTime = 0;
bool Moves::_held = false;
double Moves::_heldBefore = 0;
double Moves::_heldSince = 0;

ENGINE_STATIC_RESET(KitMoves) {
  Moves::instance = nullptr;
  Moves::DeltaTime = 0;
  Moves::resetHold();
}

void Moves::resetHold() {
  _held = false;
  _heldBefore = _heldSince = 0;
}

void Moves::setHeld(bool held) {
  // A repeated call must not restart the running hold or count it twice. Held from 10 s to 14 s
  // and again from 20 s, HeldSeconds at 23 s gives 4 + 3 = 7.
  if (held == _held) return;
  const double now = engine::Time::realtimeSinceStartup();
  if (held)
    _heldSince = now;
  else
    _heldBefore += now - _heldSince;
  _held = held;
}

double Moves::HeldSeconds() {
  return _heldBefore + (_held ? engine::Time::realtimeSinceStartup() - _heldSince : 0);
}

namespace {

using engine::NextFrame;
using engine::Routine;

// Parameters are taken by value: a coroutine outlives its caller's arguments.
Routine delayed(NoParam func) {
  co_await NextFrame{};
  func();
}

Routine delayed(NoParam func, float delay) {
  float t = 0;
  while (t < delay) {
    co_await NextFrame{};
    t += Moves::DeltaTime;
  }
  func();
}

// A zero or negative duration jumps straight to the end instead of dividing by it.
float progress(float t, float animTime) { return animTime > 0 ? t / animTime : 1.0f; }

Routine moving(std::shared_ptr<Move> move) {
  if (move->delay > 0) co_await engine::WaitForSeconds{move->delay};
  float t = 0;
  Moves::moveTo(*move, 0);
  // With animTime 0.5 and frames of 0.25 s, the passes see progress 0, 0.5 and 1 before the curve;
  // t is then 0.75 and the loop ends.
  while (t <= move->animTime) {
    float p = progress(t, move->animTime);
    if (move->curve.isSet()) p = move->curve.Evaluate(p);
    Moves::moveTo(*move, p);
    if (!move->paused) t += Moves::DeltaTime;
    co_await NextFrame{};
  }
  // Frame times rarely land on animTime exactly, so the end value is written once more before the
  // callback runs.
  Moves::moveTo(*move, move->curve.isSet() ? move->curve.Evaluate(1) : 1.0f);
  if (move->callback) move->callback();
}

// The anchor is read at every step, so a moving anchor carries the object along.
void placeRadial(const RadialMove& m, float range, float angle) {
  engine::GameObject* o = m.obj.get();
  engine::GameObject* a = m.anchor.get();
  if (!o || !a) return;
  const engine::Vec3 centre = a->transform().position();
  const engine::Vec2 offset = VectorExtentions::CreateVector2(range, angle);
  o->transform().setPosition({centre.x + offset.x, centre.y + offset.y, 0});
}

Routine radialMoving(RadialMove m) {
  float t = 0;
  if (m.delay != 0) co_await engine::WaitForSeconds{m.delay};
  // t grows after the test, so the last pass can overshoot: with animTime 0.5 and frames of 0.4 s,
  // p is 0.8 and then 1.6. The placement after the loop follows without a wait and puts the object
  // on its end values.
  while (t <= m.animTime) {
    co_await NextFrame{};
    t += Moves::DeltaTime;
    const float p = progress(t, m.animTime);
    const float a = m.curveAngle.isSet() ? m.curveAngle.Evaluate(p) : p;
    const float r = m.curveRange.isSet() ? m.curveRange.Evaluate(p) : p;
    placeRadial(m, m.startRange + r * (m.endRange - m.startRange),
                m.startAngle + a * (m.endAngle - m.startAngle));
  }
  placeRadial(m, m.endRange, m.endAngle);
}

}  // namespace

void Moves::awake() {
  instance = this;
  // Without this the first DeltaTime would span all the time since start-up.
  _lastTime = engine::Time::realtimeSinceStartup();
}

// Runs at the update step, before routines waiting a frame resume, so every step of a
// frame uses that frame's DeltaTime. No clamp, no smoothing, no time scale.
void Moves::update() {
  DeltaTime = _held ? 0 : static_cast<float>(engine::Time::realtimeSinceStartup() - _lastTime);
  // Refreshed even while held, so the first DeltaTime after a hold covers one frame and not the
  // whole pause.
  _lastTime = engine::Time::realtimeSinceStartup();
}

void Moves::onDestroy() {
  // A newer Moves may have taken over, and destroying the older one must leave it in place.
  if (instance == this) instance = nullptr;
}

engine::RoutineHandle Moves::executeWithDelay(NoParam func) {
  return startRoutine(delayed(std::move(func)));
}

engine::RoutineHandle Moves::executeWithDelay(NoParam func, float delay) {
  return startRoutine(delayed(std::move(func), delay));
}

engine::RoutineHandle Moves::startMove(std::shared_ptr<Move> move) {
  return startRoutine(moving(std::move(move)));
}

engine::RoutineHandle Moves::startRadial(RadialMove m) {
  return startRoutine(radialMoving(std::move(m)));
}

void Moves::moveTo(Move& move, float par) {
  engine::GameObject* o = move.obj.obj.get();
  // Returning here does not end the routine, so a tween whose object is gone still reaches its
  // callback.
  if (!o) return;
  engine::Transform& t = o->transform();
  const ObjectProperties& op = move.obj;
  if (move.moveType == MoveType::WORLD && move.worldPos) {
    t.setPosition(lerpCurved(op.startPosition, op.endPosition, par, move));
  } else if (move.moveType == MoveType::LOCAL && move.localPos) {
    t.setLocalPosition(lerpCurved(op.startLocalPosition, op.endLocalPosition, par, move));
  }
  if (move.scale) t.setLocalScale(lerpCurved(op.startScale, op.endScale, par, move));
  engine::RectTransform* r = move.rect.rect;
  if (!r) return;
  const RectProperties& rp = move.rect;
  if (move.moveType == MoveType::ANCHORED && move.anchPos)
    r->setAnchoredPosition(engine::lerpUnclamped(rp.startPosition, rp.endPosition, par));
  if (move.anchMin) r->setAnchorMin(engine::lerpUnclamped(rp.startAnchMin, rp.endAnchMin, par));
  if (move.anchMax) r->setAnchorMax(engine::lerpUnclamped(rp.startAnchMax, rp.endAnchMax, par));
  if (move.pivot) r->setPivot(engine::lerpUnclamped(rp.startPivot, rp.endPivot, par));
  if (move.size) r->setSizeDelta(engine::lerpUnclamped(rp.startSize, rp.endSize, par));
}

// An axis without a curve uses par as it is. par may leave 0..1: from 2 to 6, a par of 1.1 gives
// 6.4, so a curve can overshoot the end.
engine::Vec3 Moves::lerpCurved(engine::Vec3 start, engine::Vec3 end, float par, const Move& move) {
  const float ax = move.curveX.isSet() ? move.curveX.Evaluate(par) : par;
  const float ay = move.curveY.isSet() ? move.curveY.Evaluate(par) : par;
  const float az = move.curveZ.isSet() ? move.curveZ.Evaluate(par) : par;
  return {start.x + (end.x - start.x) * ax, start.y + (end.y - start.y) * ay,
          start.z + (end.z - start.z) * az};
}

}  // namespace kit
