/*
 * Stores a collider's settings and carries changes over to its Box2D fixtures while it is live,
 * that is, between attachCollider and detachCollider. Friction, bounciness and density go straight
 * to the fixtures; offset, size and points go through shapeChanged. While the collider is off,
 * setters just store, and the next attach builds from the stored values. The bounds come from the
 * transform, whereas point and contact queries see the simulated shapes.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

PhysicsWorld::Impl& world() { return Engine::current().physics().impl(); }

// Calls fn(contact, otherState) for every contact of the collider's fixtures.
template <class Fn>
void forEachContact(const ColliderState& s, Fn&& fn) {
  // A detached collider has a null body, so this test has to come first.
  if (!s.live) return;
  for (b2ContactEdge* e = s.body->body->GetContactList(); e; e = e->next) {
    b2Contact* contact = e->contact;
    ColliderState* a = colliderOf(contact->GetFixtureA());
    ColliderState* b = colliderOf(contact->GetFixtureB());
    // The list covers the whole body; contacts of its other colliders match neither side and are
    // skipped.
    if (a == &s)
      fn(*contact, b);
    else if (b == &s)
      fn(*contact, a);
  }
}

Rect boundsOf(const Vec3* points, std::size_t n) {
  if (n == 0) return {};
  Vec2 lo = points[0].xy(), hi = lo;
  for (std::size_t i = 1; i < n; ++i) {
    lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
    hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

Collider::Collider(Shape shape) : _shape(shape), _state(std::make_unique<ColliderState>(*this)) {}

Collider::~Collider() {
  // The engine runs onDisable before a woken component goes; this covers the rest.
  if (_state->live && Engine::exists()) detachCollider(*_state, world());
}

void Collider::onEnable() { attachCollider(*_state, world()); }
void Collider::onDisable() { detachCollider(*_state, world()); }

// rebuildShapes reads the values back through the accessors, so setters assign before calling
// this.
void Collider::shapeChanged() { rebuildShapes(*_state); }

void Collider::setIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  for (b2Fixture* f : _state->fixtures) {
    f->SetSensor(trigger);
    f->SetDensity(trigger ? 0.0f : _density);
  }
  // SetDensity leaves the body's mass alone; the flag has it recomputed at the next sync.
  if (_state->live) _state->body->massDirty = true;
}

void Collider::setFriction(float friction) {
  _friction = friction;
  for (b2Fixture* f : _state->fixtures) f->SetFriction(friction);
  // A Box2D contact keeps the friction mixed at its creation, so existing ones are mixed again:
  // 0.1 against 0.4 gives 0.2.
  forEachContact(*_state, [](b2Contact& c, ColliderState*) { c.ResetFriction(); });
}

void Collider::setBounciness(float bounciness) {
  _bounciness = bounciness;
  for (b2Fixture* f : _state->fixtures) f->SetRestitution(bounciness);
  forEachContact(*_state, [](b2Contact& c, ColliderState*) { c.ResetRestitution(); });
}

void Collider::setDensity(float density) {
  _density = std::max(0.0f, density);
  // A trigger's fixtures stay at density 0; the stored value reaches them once setIsTrigger(false)
  // runs.
  if (_isTrigger) return;
  for (b2Fixture* f : _state->fixtures) f->SetDensity(_density);
  if (_state->live) _state->body->massDirty = true;
}

void Collider::setOffset(Vec2 offset) {
  _offset = offset;
  shapeChanged();
}

Rigidbody2D* Collider::attachedRigidbody() const {
  if (_state->live) return _state->body->rigidbody;
  return gameObject().getComponentInParent<Rigidbody2D>();
}

bool Collider::overlapPoint(Vec2 point) const {
  // False while the collider is off, and for edges, whose segments contain no point.
  return std::any_of(_state->fixtures.begin(), _state->fixtures.end(),
                     [&](const b2Fixture* f) { return f->TestPoint(toB2(point)); });
}

bool Collider::isTouching(const Collider& other) const {
  bool touching = false;
  forEachContact(*_state, [&](b2Contact& c, ColliderState* o) {
    // Box2D lists a contact once the bounding boxes overlap, so its presence alone proves no
    // touch.
    if (o == other._state.get() && c.IsTouching()) touching = true;
  });
  return touching;
}

void Collider::touchingColliders(std::vector<Collider*>& out) const {
  out.clear();
  forEachContact(*_state, [&](b2Contact& c, ColliderState* o) {
    if (!o || !c.IsTouching()) return;
    // An edge collider has one fixture per segment, so the same pair can have several contacts.
    if (std::find(out.begin(), out.end(), o->collider) == out.end()) out.push_back(o->collider);
  });
}

void CircleCollider2D::setRadius(float radius) {
  _radius = radius;
  shapeChanged();
}

Rect CircleCollider2D::bounds() const {
  const Transform& t = transform();
  const Vec3 c = t.TransformPoint({offset().x, offset().y, 0});
  const Vec3 s = t.lossyScale();
  // Radius 0.5 at scale (2, -3) gives 1.5, so a box 3 units wide.
  const float r = _radius * std::max(std::abs(s.x), std::abs(s.y));
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

void BoxCollider2D::setSize(Vec2 size) {
  _size = size;
  shapeChanged();
}

Rect BoxCollider2D::bounds() const {
  const Mat4& m = transform().localToWorldMatrix();
  const Vec2 o = offset(), h = _size * 0.5f;
  // Rotation can make any corner the extreme one: a unit box turned 45 degrees spans about 1.41.
  const Vec3 corners[4] = {
      m.transformPoint({o.x - h.x, o.y - h.y, 0}), m.transformPoint({o.x + h.x, o.y - h.y, 0}),
      m.transformPoint({o.x + h.x, o.y + h.y, 0}), m.transformPoint({o.x - h.x, o.y + h.y, 0})};
  return boundsOf(corners, 4);
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  shapeChanged();
}

Rect EdgeCollider2D::bounds() const {
  const Mat4& m = transform().localToWorldMatrix();
  std::vector<Vec3> world;
  world.reserve(_points.size());
  for (Vec2 p : _points) world.push_back(m.transformPoint({p.x + offset().x, p.y + offset().y, 0}));
  // With no points the box shrinks to the object's position, leaving out the offset.
  if (world.empty()) return {transform().position().x, transform().position().y, 0, 0};
  return boundsOf(world.data(), world.size());
}

}  // namespace engine
