// The parts of a physics step around the Box2D step: transforms into bodies before it,
// bodies into transforms after it, then the contact callbacks. These loops run over every
// body each step, so they allocate nothing and look nothing up.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

constexpr std::uint8_t kFreezeX =
    static_cast<std::uint8_t>(RigidbodyConstraints2D::FreezePositionX);
constexpr std::uint8_t kFreezeY =
    static_cast<std::uint8_t>(RigidbodyConstraints2D::FreezePositionY);

// `q0` (which stands for angle a0 about z) turned to angle a1 about z, keeping any tilt
// about x and y that the transform had.
[[nodiscard]] Quat turnedAboutZ(const Quat& q0, float a0, float a1) {
  if (q0.x == 0 && q0.y == 0) return {0, 0, std::sin(a1 * 0.5f), std::cos(a1 * 0.5f)};
  return (Quat::axisAngle({0, 0, 1}, a1 - a0) * q0).normalized();
}

// Game code moved the object since the last sync: put the body where the transform is.
void teleport(BodyState& b, const Vec3& p, const Quat& q) {
  const float angle = q == b.syncedRotation ? b.syncedAngle : zAngleOf(q);
  const b2Vec2 bp(p.x, p.y);
  if (bp != b.body->GetPosition() || angle != b.body->GetAngle()) {
    b.body->SetTransform(bp, angle);
    if (b.body->GetType() == b2_dynamicBody)
      b.body->SetAwake(true);
    else
      wakeAround(*b.body);  // sleeping bodies would not notice a wall moving into them
  }
  b.syncedPosition = p;
  b.syncedRotation = q;
  b.syncedAngle = angle;
  b.bodyPosition = bp;
  b.bodyAngle = angle;
}

void writeBack(BodyState& b, const b2Vec2& bp, float angle) {
  Transform& t = *b.transform;
  t.setPosition({bp.x, bp.y, b.syncedPosition.z});
  if (angle != b.syncedAngle) t.setRotation(turnedAboutZ(b.syncedRotation, b.syncedAngle, angle));
  // Read back what the transform holds (exact for roots, rounded under a parent), so the
  // next step's comparison sees no move.
  b.syncedPosition = t.position();
  b.syncedRotation = t.rotation();
  b.syncedAngle = angle;
  b.key.set(t.localToWorldMatrix());
  b.keyVersion = t.version();
  b.bodyPosition = bp;
  b.bodyAngle = angle;
}

void restoreFrozenAxes(BodyState& b) {
  b2Vec2 p = b.body->GetPosition();
  b2Vec2 v = b.body->GetLinearVelocity();
  if (b.frozenAxes & kFreezeX) p.x = b.frozenPosition.x, v.x = 0;
  if (b.frozenAxes & kFreezeY) p.y = b.frozenPosition.y, v.y = 0;
  if (p != b.body->GetPosition()) b.body->SetTransform(p, b.body->GetAngle());
  b.body->SetLinearVelocity(v);
}

void prepareBody(BodyState& b, float dt) {
  if (b.isStatic()) {
    b.hasMoveTarget = false;  // static bodies move only with their transforms
    return;
  }
  b2Body* body = b.body;
  b2Vec2 v = body->GetLinearVelocity();
  if (b.hasMoveTarget) {
    b.velocityBeforeMove = v;
    v = (1.0f / dt) * (b.moveTarget - body->GetPosition());
    body->SetAwake(true);
  }
  if (b.frozenAxes & kFreezeX) v.x = 0;
  if (b.frozenAxes & kFreezeY) v.y = 0;
  b.frozenPosition = body->GetPosition();
  body->SetLinearVelocity(v);
}

[[nodiscard]] bool stillLive(const Ref<Collider>& r, std::uint32_t generation) {
  const Collider* c = r.get();
  return c && c->state().live && c->state().generation == generation;
}

// Every component of the object hears it, enabled or not (a component may switch itself
// on in response), in the order they were added. Components added meanwhile do not.
// A collider on a child of its rigid body's object also reports to that object, as in
// the usual engines, so a body can keep a detector on a layer of its own.
template <class Call>
void tellObject(const Collider& self, Call&& call) {
  auto tell = [&](const GameObject& go) {
    const auto& components = go.components();
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n && i < components.size(); ++i) call(*components[i]);
  };
  tell(self.gameObject());
  const Rigidbody2D* rb = self.attachedRigidbody();
  if (rb && &rb->gameObject() != &self.gameObject()) tell(rb->gameObject());
}

Collision collisionFor(const PhysicsWorld::Impl::BeganContact& c, bool sideA) {
  Collider& own = *(sideA ? c.a : c.b).get();
  Collider& other = *(sideA ? c.b : c.a).get();
  Collision col;
  col.collider = &other;
  col.gameObject = &other.gameObject();
  col.rigidbody = other.attachedRigidbody();
  col.ownCollider = &own;
  const b2Vec2 rel = sideA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
  col.relativeVelocity = fromB2(rel);
  // Box2D's normal points from A to B.
  const Vec2 normal = fromB2(c.manifold.normal) * (sideA ? 1.0f : -1.0f);
  col.contactCount = c.pointCount;
  for (int i = 0; i < c.pointCount; ++i)
    col.contacts[i] = {fromB2(c.manifold.points[i]), normal, c.manifold.separations[i]};
  return col;
}

}  // namespace

void wakeAround(b2Body& body) {
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      f->GetBody()->SetAwake(true);  // no-op on static bodies
      return true;
    }
  } waker;
  if (!body.IsEnabled()) return;  // no broad-phase proxies to ask about
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
      body.GetWorld()->QueryAABB(&waker, f->GetAABB(i));
}

void PhysicsWorld::Impl::sync(bool forStep, float dt) {
  if (refilterPending) {
    refilterPending = false;
    for (BodyState* b : bodies)
      for (ColliderState* c : b->colliders)
        for (b2Fixture* f : c->fixtures) f->Refilter();
  }
  for (BodyState* b : bodies) {
    // An unchanged version means the matrix is the one the key was taken from.
    bool moved = false;
    if (b->transform->version() != b->keyVersion) {
      const Mat4& m = b->transform->localToWorldMatrix();
      b->keyVersion = b->transform->version();
      moved = !b->key.matches(m);
      if (moved) {
        const Vec3 p = b->transform->position();
        const Quat q = b->transform->rotation();
        if (!(p == b->syncedPosition) || !(q == b->syncedRotation)) teleport(*b, p, q);
        b->key.set(m);
      }
    }
    const bool relayered = b->object->layer != b->layer;
    // A sleeping body whose child colliders kept their transforms needs no look at them
    // (a layer change on a child is picked up when the body wakes or one of them moves).
    const bool children =
        b->childColliders > 0 && (b->childMoved || b->isStatic() || b->body->IsAwake());
    if (moved || relayered || children) {
      b->childMoved = false;
      b->layer = b->object->layer;
      for (ColliderState* c : b->colliders) refreshCollider(*c, moved);
    }
    if (b->massDirty) applyMass(*b);
    if (forStep && (b->frozenAxes || b->hasMoveTarget)) prepareBody(*b, dt);
  }
}

void PhysicsWorld::Impl::finishBodies() {
  for (BodyState* b : bodies) {
    if (b->isStatic()) continue;
    if (b->hasMoveTarget) {
      b->hasMoveTarget = false;
      b->body->SetLinearVelocity(b->velocityBeforeMove);
    }
    if (b->frozenAxes) restoreFrozenAxes(*b);
    const b2Vec2& bp = b->body->GetPosition();
    const float angle = b->body->GetAngle();
    if (bp == b->bodyPosition && angle == b->bodyAngle) continue;  // asleep or at rest
    writeBack(*b, bp, angle);
  }
}

void PhysicsWorld::Impl::dispatchContacts() {
  // Callbacks may switch colliders off (their fixtures go, the generation moves on); they
  // cannot start a step, so nothing is added to `began` meanwhile.
  for (std::size_t i = 0; i < began.size(); ++i) {
    const BeganContact& c = began[i];
    auto live = [&] { return stillLive(c.a, c.generationA) && stillLive(c.b, c.generationB); };
    for (bool sideA : {true, false}) {
      if (!live()) break;
      Collider& own = *(sideA ? c.a : c.b).get();
      Collider& other = *(sideA ? c.b : c.a).get();
      if (c.sensor) {
        tellObject(own, [&](Component& comp) { comp.onTriggerEnter(other); });
      } else {
        Collision col = collisionFor(c, sideA);
        tellObject(own, [&](Component& comp) { comp.onCollisionEnter(col); });
      }
    }
  }
  began.clear();
}

}  // namespace engine
