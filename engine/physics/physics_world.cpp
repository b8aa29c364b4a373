/*
 * Runs the 2D simulation on a Box2D world and answers point queries about it. The world calls back
 * into the same object that owns it: one callback filters fixture pairs by layer, the other queues
 * contacts as they begin. A step moves changed transforms into bodies, solves, writes moved bodies
 * back, and only then hands the queue to game code, so callbacks see finished transforms. Layer
 * matrix edits and mass changes are only flagged at first and take effect at the next sync, which
 * a step or a point query starts.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

[[nodiscard]] bool validLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

// Gathers the colliders whose shapes contain a point.
class PointQuery final : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, std::uint32_t mask, std::vector<Collider*>& out)
      : _point(point), _mask(mask), _out(out) {}
  bool ReportFixture(b2Fixture* f) override {
    ColliderState* s = colliderOf(f);
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined. Layer 3 passes a mask of 8, since 8 >> 3 is 1. Returning true keeps the query
    // going.
    if (!s || !validLayer(s->layer) || !((_mask >> s->layer) & 1u)) return true;
    // The query only compares bounding boxes, so the exact shape is tested here. Edge shapes
    // contain no point and never pass.
    if (!f->TestPoint(_point)) return true;
    if (std::find(_out.begin(), _out.end(), s->collider) == _out.end()) _out.push_back(s->collider);
    return true;
  }

 private:
  b2Vec2 _point;
  std::uint32_t _mask;
  std::vector<Collider*>& _out;
};
}  // namespace

float zAngleOf(const Quat& q) {
  // A pure z rotation stores the half angle: z = w = 0.7071 gives 2 * 0.7854, a quarter turn.
  if (q.x == 0 && q.y == 0) return 2 * std::atan2(q.z, q.w);
  const Vec3 xAxis = q.rotate({1, 0, 0});
  return std::atan2(xAxis.y, xAxis.x);
}

PhysicsWorld::Impl::Impl() : world(b2Vec2(0, -9.81f)) {
  for (auto& row : matrix) row = 0xffffffffu;
  world.SetContactListener(this);
  world.SetContactFilter(this);
}

PhysicsWorld::Impl::~Impl() {
  // Components remove their bodies when they go; any left here belong to the b2World.
  world.SetContactListener(nullptr);
  world.SetContactFilter(nullptr);
}

// Erasing in place, not swapping with the last, keeps the others in creation order.
void PhysicsWorld::Impl::removeBody(BodyState& b) {
  auto it = std::find(bodies.begin(), bodies.end(), &b);
  if (it != bodies.end()) bodies.erase(it);
}

// Recording pose, key and version here makes the next sync see an unmoved transform instead of
// teleporting the new body.
void PhysicsWorld::Impl::createBody(BodyState& state, b2BodyDef def) {
  const Vec3 p = state.transform->position();
  const Quat q = state.transform->rotation();
  def.position.Set(p.x, p.y);
  def.angle = zAngleOf(q);
  state.body = world.CreateBody(&def);
  state.syncedPosition = p;
  state.syncedRotation = q;
  state.syncedAngle = def.angle;
  state.key.set(state.transform->localToWorldMatrix());
  state.keyVersion = state.transform->version();
  state.type = def.type;
  state.object = &state.transform->gameObject();
  state.layer = state.object->layer;
  state.bodyPosition = def.position;
  state.bodyAngle = def.angle;
  state.massDirty = true;
  addBody(state);
}

// Does nothing on a second call, as the pointer is cleared. Box2D frees the body's remaining
// fixtures with it, so pointers to them die here.
void PhysicsWorld::Impl::destroyBody(BodyState& state) {
  if (!state.body) return;
  removeBody(state);
  world.DestroyBody(state.body);
  state.body = nullptr;
}

bool PhysicsWorld::Impl::layersCollide(int a, int b) const {
  // An out-of-range layer touches nothing, and is rejected before it can index the matrix.
  return validLayer(a) && validLayer(b) && ((matrix[a] >> b) & 1u);
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const ColliderState* sa = colliderOf(a);
  const ColliderState* sb = colliderOf(b);
  return sa && sb && layersCollide(sa->layer, sb->layer);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  // Inside the step: only record. Game code runs in dispatchContacts, after the step.
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ColliderState* sa = colliderOf(fa);
  ColliderState* sb = colliderOf(fb);
  if (!sa || !sb) return;
  BeganContact& c = began.emplace_back();
  c.a = Ref<Collider>(sa->collider);
  c.b = Ref<Collider>(sb->collider);
  // A collider whose fixtures go before dispatch has a newer generation by then, which drops this
  // contact.
  c.generationA = sa->generation;
  c.generationB = sb->generation;
  c.sensor = fa->IsSensor() || fb->IsSensor();
  c.velocityA = fa->GetBody()->GetLinearVelocity();
  c.velocityB = fb->GetBody()->GetLinearVelocity();
  // Sensor contacts have no manifold points, so the count stays 0.
  if (!c.sensor) {
    contact->GetWorldManifold(&c.manifold);
    c.pointCount = contact->GetManifold()->pointCount;
  }
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
  ++_steps;
  Impl& w = *_impl;
  w.beforeStep(dt);
  w.world.Step(dt, kVelocityIterations, kPositionIterations);
  w.finishBodies();
  w.dispatchContacts();
}

Vec2 PhysicsWorld::gravity() const { return fromB2(_impl->world.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) {
  _impl->world.SetGravity(toB2(g));
  // Sleeping bodies would otherwise hang in the air until something touched them.
  for (BodyState* b : _impl->bodies) b->body->SetAwake(true);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (!validLayer(a) || !validLayer(b)) {
    Debug::LogError("PhysicsWorld::setLayerCollision: layers must be 0..31, got " +
                    std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  // Both rows are set because Box2D may pass a pair in either order.
  auto set = [&](int x, int y) {
    if (collide)
      _impl->matrix[x] |= (1u << y);
    else
      _impl->matrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Contacts that already exist need refiltering; several edits before a sync share one pass.
  _impl->refilterPending = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const { return _impl->layersCollide(a, b); }

void PhysicsWorld::syncTransforms() { _impl->syncTransforms(); }

std::vector<Collider*> PhysicsWorld::overlapPointAll(Vec2 point, std::uint32_t layerMask) const {
  _impl->syncTransforms();
  std::vector<Collider*> out;
  PointQuery query(toB2(point), layerMask, out);
  b2AABB box;
  box.lowerBound = toB2(point) - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = toB2(point) + b2Vec2(b2_epsilon, b2_epsilon);
  _impl->world.QueryAABB(&query, box);
  // Newest collider first, whatever order the tree reported; overlapPoint relies on this to pick
  // its one result.
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
    return a->creationIndex() > b->creationIndex();
  });
  return out;
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask) const {
  auto all = overlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

int PhysicsWorld::bodyCount() const { return _impl->world.GetBodyCount(); }

}  // namespace engine
