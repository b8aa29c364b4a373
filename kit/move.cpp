/*
 * Takes a snapshot of an object's transform and layout rectangle, then turns the caller's edits to
 * it into a running tween. Capture stores each value as both start and end, so an untouched
 * property counts as unchanged. At run, comparing start with end picks the properties to animate,
 * the starts are optionally re-read from the live object, and the Move is handed to Moves for
 * stepping.
 */
#include "kit/move.h"

#include <stdexcept>

#include "kit/moves.h"

namespace kit {

namespace {
// Vectors differ when their difference's squared length reaches the float nearest 1e-10.
constexpr float kSqrEpsilon = 9.99999944e-11f;
bool differ(engine::Vec3 a, engine::Vec3 b) { return (a - b).sqrMagnitude() >= kSqrEpsilon; }
bool differ(engine::Vec2 a, engine::Vec2 b) { return (a - b).sqrMagnitude() >= kSqrEpsilon; }
}  // namespace

ObjectProperties ObjectProperties::capture(engine::GameObject& o) {
  engine::Transform& t = o.transform();
  ObjectProperties p;
  p.obj = engine::Ref<engine::GameObject>(o);
  p.startPosition = p.endPosition = t.position();
  p.startLocalPosition = p.endLocalPosition = t.localPosition();
  p.startScale = p.endScale = t.localScale();
  p.startRotation = p.endRotation = t.rotation();
  return p;
}

RectProperties RectProperties::capture(engine::GameObject& o) {
  RectProperties p;
  p.rect = o.rectTransform();
  // Without a rectangle the pointer stays null, which is what moveTo and refreshStartValues test
  // before touching rectangle values.
  if (!p.rect) return p;
  p.startPosition = p.endPosition = p.rect->anchoredPosition();
  p.startAnchMin = p.endAnchMin = p.rect->anchorMin();
  p.startAnchMax = p.endAnchMax = p.rect->anchorMax();
  p.startPivot = p.endPivot = p.rect->pivot();
  p.startSize = p.endSize = p.rect->sizeDelta();
  return p;
}

Move::Move(engine::GameObject& o)
    : obj(ObjectProperties::capture(o)), rect(RectProperties::capture(o)) {}

engine::RoutineHandle Move::run() {
  // lock() yields null for a Move no shared_ptr owns, so the mistake is reported by name below
  // instead of as a bad_weak_ptr.
  std::shared_ptr<Move> self = weak_from_this().lock();
  if (!self)
    throw std::logic_error(
        "Move::run: a Move must be owned by a std::shared_ptr (use Move::create)");
  if (!Moves::instance) throw std::logic_error("Move::run: no Moves component has woken");
  // Flags must come before the refresh. If an object captured at x = 0 has since moved to 5 and
  // its end was left at 0, refreshing first would flag the position and drag the object back to 0.
  computeFlags();
  if (resetStartValues) refreshStartValues();
  _action = Moves::instance->startMove(std::move(self));
  return _action;
}

void Move::stop() { _action.stop(); }

// Raising endScale from (1, 1, 1) to (2, 2, 2) gives a squared difference of 3, so scale is
// flagged.
void Move::computeFlags() {
  worldPos = differ(obj.startPosition, obj.endPosition);
  localPos = differ(obj.startLocalPosition, obj.endLocalPosition);
  scale = differ(obj.startScale, obj.endScale);
  anchPos = differ(rect.startPosition, rect.endPosition);
  anchMax = differ(rect.startAnchMax, rect.endAnchMax);
  anchMin = differ(rect.startAnchMin, rect.endAnchMin);
  size = differ(rect.startSize, rect.endSize);
  pivot = differ(rect.startPivot, rect.endPivot);
}

// Rotation is not re-read: it is never animated. A destroyed object has nothing to read.
void Move::refreshStartValues() {
  engine::GameObject* o = obj.obj.get();
  if (!o) return;
  // Rectangle starts are re-read for ANCHORED alone; under the other types they stay as stored.
  if (moveType == MoveType::ANCHORED && rect.rect) {
    rect.startPosition = rect.rect->anchoredPosition();
    rect.startAnchMax = rect.rect->anchorMax();
    rect.startAnchMin = rect.rect->anchorMin();
    rect.startPivot = rect.rect->pivot();
    rect.startSize = rect.rect->sizeDelta();
  }
  engine::Transform& t = o->transform();
  obj.startPosition = t.position();
  obj.startLocalPosition = t.localPosition();
  obj.startScale = t.localScale();
}

}  // namespace kit
