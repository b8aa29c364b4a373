// Box2D fixtures of a collider: made on the body it belongs to, in that body's frame, from
// the collider's local values and its transform's lossy scale; resized in place when the
// scale changes, so the contacts (and their begin callbacks) survive a scale tween.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

// Smallest radius or half extent (world units) a shape gets: a collider scaled to zero
// stays a valid (tiny) shape instead of a degenerate one.
constexpr float kMinExtent = 1e-3f;

// Maps points in the collider object's local units to its body's frame.
struct BodyFrame {
  bool sameObject = true;
  Vec3 scale;            // collider object's lossy scale
  Mat4 colliderToWorld;  // when on a descendant of the body's object
  b2Transform bodyXf;
  float angle = 0;  // collider's rotation about z relative to the body (radians)

  [[nodiscard]] b2Vec2 point(Vec2 local) const {
    if (sameObject) return {local.x * scale.x, local.y * scale.y};
    const Vec3 w = colliderToWorld.transformPoint({local.x, local.y, 0});
    return b2MulT(bodyXf, b2Vec2(w.x, w.y));
  }
};

BodyFrame frameOf(const ColliderState& s, const Transform& t) {
  BodyFrame f;
  f.sameObject = s.onBodyObject;
  f.scale = t.lossyScale();
  if (f.sameObject) return f;
  f.colliderToWorld = t.localToWorldMatrix();
  const Transform& bt = *s.body->transform;
  const Vec3 bp = bt.position();
  const float bodyAngle = zAngleOf(bt.rotation());
  f.bodyXf.Set(b2Vec2(bp.x, bp.y), bodyAngle);
  f.angle = zAngleOf(t.rotation()) - bodyAngle;
  return f;
}

void setCircle(b2CircleShape& shape, const CircleCollider2D& c, const BodyFrame& f) {
  const float s = std::max(std::abs(f.scale.x), std::abs(f.scale.y));
  shape.m_p = f.point(c.offset());
  shape.m_radius = std::max(kMinExtent, c.radius() * s);
}

void setBox(b2PolygonShape& shape, const BoxCollider2D& c, const BodyFrame& f) {
  const float hx = std::max(kMinExtent, 0.5f * std::abs(c.size().x * f.scale.x));
  const float hy = std::max(kMinExtent, 0.5f * std::abs(c.size().y * f.scale.y));
  shape.SetAsBox(hx, hy, f.point(c.offset()), f.angle);
}

// The segments long enough to keep (a zero-length edge has no normal).
void edgeSegments(const EdgeCollider2D& c, const BodyFrame& f, std::vector<b2Vec2>& out) {
  out.clear();
  const auto& pts = c.points();
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const b2Vec2 a = f.point(pts[i] + c.offset());
    const b2Vec2 b = f.point(pts[i + 1] + c.offset());
    if ((b - a).Length() < kMinExtent) continue;
    out.push_back(a);
    out.push_back(b);
  }
}

b2FixtureDef fixtureDef(ColliderState& s) {
  const Collider& c = *s.collider;
  b2FixtureDef def;
  def.friction = c.friction();
  def.restitution = c.bounciness();
  def.density = c.isTrigger() ? 0.0f : c.density();
  def.isSensor = c.isTrigger();
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
  return def;
}

void recordBuiltValues(ColliderState& s, const Transform& t) {
  s.builtScale = t.lossyScale();
  if (s.onBodyObject) return;
  s.builtLocalPosition = t.localPosition();
  s.builtLocalRotation = t.localRotation();
}

void createFixtures(ColliderState& s) {
  const Collider& c = *s.collider;
  const Transform& t = c.transform();
  recordBuiltValues(s, t);
  const BodyFrame frame = frameOf(s, t);
  b2FixtureDef def = fixtureDef(s);
  b2Body* body = s.body->body;
  switch (c.shape()) {
    case Collider::Shape::Circle: {
      b2CircleShape shape;
      setCircle(shape, static_cast<const CircleCollider2D&>(c), frame);
      def.shape = &shape;
      s.fixtures.push_back(body->CreateFixture(&def));
      break;
    }
    case Collider::Shape::Box: {
      b2PolygonShape shape;
      setBox(shape, static_cast<const BoxCollider2D&>(c), frame);
      def.shape = &shape;
      s.fixtures.push_back(body->CreateFixture(&def));
      break;
    }
    case Collider::Shape::Edge: {
      std::vector<b2Vec2> seg;
      edgeSegments(static_cast<const EdgeCollider2D&>(c), frame, seg);
      for (std::size_t i = 0; i < seg.size(); i += 2) {
        b2EdgeShape shape;
        shape.SetTwoSided(seg[i], seg[i + 1]);
        def.shape = &shape;
        s.fixtures.push_back(body->CreateFixture(&def));
      }
      break;
    }
  }
  s.body->massDirty = true;
}

void destroyFixtures(ColliderState& s) {
  if (s.fixtures.empty()) return;
  for (b2Fixture* f : s.fixtures) s.body->body->DestroyFixture(f);
  s.fixtures.clear();
  ++s.generation;
}

// Reshapes the existing fixtures; false when their number no longer fits.
bool resizeInPlace(ColliderState& s) {
  const Collider& c = *s.collider;
  const Transform& t = c.transform();
  const BodyFrame frame = frameOf(s, t);
  switch (c.shape()) {
    case Collider::Shape::Circle:
      if (s.fixtures.size() != 1) return false;
      setCircle(*static_cast<b2CircleShape*>(s.fixtures[0]->GetShape()),
                static_cast<const CircleCollider2D&>(c), frame);
      break;
    case Collider::Shape::Box:
      if (s.fixtures.size() != 1) return false;
      setBox(*static_cast<b2PolygonShape*>(s.fixtures[0]->GetShape()),
             static_cast<const BoxCollider2D&>(c), frame);
      break;
    case Collider::Shape::Edge: {
      std::vector<b2Vec2> seg;
      edgeSegments(static_cast<const EdgeCollider2D&>(c), frame, seg);
      if (seg.size() != 2 * s.fixtures.size()) return false;
      for (std::size_t i = 0; i < s.fixtures.size(); ++i)
        static_cast<b2EdgeShape*>(s.fixtures[i]->GetShape())
            ->SetTwoSided(seg[2 * i], seg[2 * i + 1]);
      break;
    }
  }
  recordBuiltValues(s, t);
  return true;
}

void warnIfBadLayer(const ColliderState& s) {
  if (s.layer >= 0 && s.layer < PhysicsWorld::kLayerCount) return;
  Debug::LogWarning("Collider on '" + s.collider->gameObject().name + "': layer " +
                    std::to_string(s.layer) + " is outside 0..31, so it touches nothing");
}

}  // namespace

ColliderState* colliderOf(b2Fixture* f) {
  return reinterpret_cast<ColliderState*>(f->GetUserData().pointer);
}

void attachCollider(ColliderState& s, PhysicsWorld::Impl& w) {
  if (s.live) return;
  Collider& c = *s.collider;
  if (Rigidbody2D* rb = c.gameObject().getComponentInParent<Rigidbody2D>()) {
    s.body = &rb->bodyState();
  } else {
    s.ownBody = std::make_unique<BodyState>();
    s.ownBody->transform = &c.transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    w.createBody(*s.ownBody, def);
    s.body = s.ownBody.get();
  }
  s.onBodyObject = s.body->transform == &c.transform();
  s.layer = c.gameObject().layer;
  warnIfBadLayer(s);
  s.live = true;
  s.object = &c.gameObject();
  s.body->colliders.push_back(&s);
  if (!s.onBodyObject) {
    ++s.body->childColliders;
    // A sleeping body looks at its child colliders only when one of them has moved.
    c.transform().setChangeFlag(&s.body->childMoved);
    s.body->childMoved = true;
  }
  createFixtures(s);
}

void detachCollider(ColliderState& s, PhysicsWorld::Impl& w) {
  if (!s.live) return;
  destroyFixtures(s);
  auto& list = s.body->colliders;
  list.erase(std::remove(list.begin(), list.end(), &s), list.end());
  if (!s.onBodyObject) {
    --s.body->childColliders;
    s.object->transform().setChangeFlag(nullptr);
  }
  s.body->massDirty = true;
  if (s.ownBody) {
    w.destroyBody(*s.ownBody);
    s.ownBody.reset();
  }
  s.body = nullptr;
  s.live = false;
}

void rebuildShapes(ColliderState& s) {
  if (!s.live) return;
  if (!resizeInPlace(s)) {
    destroyFixtures(s);
    createFixtures(s);
  }
  s.body->massDirty = true;
  // Move the broad-phase boxes to the new size now, so the next step sees new overlaps.
  b2Body* body = s.body->body;
  body->SetTransform(body->GetPosition(), body->GetAngle());
  if (body->GetType() == b2_dynamicBody)
    body->SetAwake(true);
  else
    wakeAround(*body);
}

void refreshCollider(ColliderState& s, bool bodyObjectMoved) {
  if (const int layer = s.object->layer; layer != s.layer) {
    s.layer = layer;
    warnIfBadLayer(s);
    for (b2Fixture* f : s.fixtures) f->Refilter();
    if (s.body->body->GetType() == b2_dynamicBody)
      s.body->body->SetAwake(true);
    else
      wakeAround(*s.body->body);
  }
  if (s.onBodyObject && !bodyObjectMoved) return;
  const Transform& t = s.object->transform();
  // A child collider whose transform (and every ancestor's) is unchanged needs no check.
  if (!s.onBodyObject && !bodyObjectMoved && t.version() == s.builtVersion) return;
  (void)t.localToWorldMatrix();  // clean, so that any later change moves the version on
  s.builtVersion = t.version();
  const Vec3 scale = t.lossyScale();
  bool changed = scale.x != s.builtScale.x || scale.y != s.builtScale.y;
  if (!s.onBodyObject)
    changed = changed || !(t.localPosition() == s.builtLocalPosition) ||
              !(t.localRotation() == s.builtLocalRotation);
  if (changed) rebuildShapes(s);
}

}  // namespace engine
