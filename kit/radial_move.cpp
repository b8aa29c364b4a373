#include "kit/radial_move.h"

#include <cmath>
#include <stdexcept>

#include "kit/moves.h"

namespace kit {

namespace {
constexpr float kFullTurn = 6.2831855f;

// The angle at which placement puts `offset`: clockwise from +x, in (−π, π].
float placementAngle(engine::Vec2 offset) { return std::atan2(-offset.y, offset.x); }
}  // namespace

// Angles are taken with the same clockwise convention that placement uses, so a move
// that has not been changed stays where the object is, and setEnd(p) ends on p for
// points on either side of the anchor.
RadialMove::RadialMove(engine::GameObject& o, engine::GameObject& a) : obj(o), anchor(a) {
  const engine::Vec2 offset = offsetOf(o.transform().position());
  startRange = endRange = offset.magnitude();
  startAngle = endAngle = placementAngle(offset);
}

engine::Vec2 RadialMove::offsetOf(engine::Vec3 p) const {
  const engine::GameObject* a = anchor.get();
  const engine::Vec3 centre = a ? a->transform().position() : engine::Vec3{};
  return {p.x - centre.x, p.y - centre.y};
}

void RadialMove::setStart(engine::Vec3 p) {
  const engine::Vec2 offset = offsetOf(p);
  startRange = offset.magnitude();
  startAngle = placementAngle(offset);
}

void RadialMove::setEnd(engine::Vec3 p) {
  const engine::Vec2 offset = offsetOf(p);
  endRange = offset.magnitude();
  endAngle = placementAngle(offset);
}

void RadialMove::setDirection(RotationDirection d) {
  direction = d;
  if (d == RotationDirection::CounterClockwise) {
    if (startAngle < endAngle) endAngle -= kFullTurn;
  } else if (startAngle > endAngle) {
    endAngle += kFullTurn;
  }
}

void RadialMove::start() const {
  if (!Moves::instance) throw std::logic_error("RadialMove::start: no Moves component has woken");
  (void)Moves::instance->startRadial(*this);
}

}  // namespace kit
