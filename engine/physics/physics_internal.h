#pragma once
// Engine-internal: the Box2D side of the physics layer, shared by engine/physics/*.cpp.
// Nothing outside engine/physics includes this file (Box2D is linked privately).
#include <box2d/box2d.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody2D;
class Transform;
struct ColliderState;

[[nodiscard]] inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
[[nodiscard]] inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline constexpr float kRadToDeg = 57.29577951308232f;
// Rotation about z (radians) of a world rotation: the angle of its image of the x axis.
[[nodiscard]] float zAngleOf(const Quat& q);

// The parts of a world matrix that physics reads (the 2x2 block: rotation about z and
// scale; the translation). Equal keys mean nothing moved, so the per-step check of a body
// that nobody touched is seven compares.
struct PoseKey {
  // Bit patterns, so a NaN compares equal to itself and does not read as a move each step.
  std::uint32_t block[4] = {};
  std::uint32_t translation[3] = {};
  bool zeroAxis = true;  // a zero-scaled axis hides rotation from the block: always check
  void set(const Mat4& m) {
    std::memcpy(block, &m.m[0], 8);
    std::memcpy(block + 2, &m.m[4], 8);
    std::memcpy(translation, &m.m[12], 12);
    zeroAxis = (m.m[0] == 0 && m.m[1] == 0) || (m.m[4] == 0 && m.m[5] == 0);
  }
  [[nodiscard]] bool matches(const Mat4& m) const {
    return !zeroAxis && std::memcmp(block, &m.m[0], 8) == 0 &&
           std::memcmp(block + 2, &m.m[4], 8) == 0 && std::memcmp(translation, &m.m[12], 12) == 0;
  }
};

// One Box2D body and the transform it follows. A Rigidbody2D owns one; a collider with no
// rigid body on its object or an ancestor owns a static one.
struct BodyState {
  // Read every step (kept together, first).
  Transform* transform = nullptr;
  b2Body* body = nullptr;              // owned by the b2World; destroyed with the owning component
  PoseKey key;                         // the transform's matrix as last written or read here
  std::uint32_t keyVersion = ~0u;      // the transform's version when `key` was taken
  b2Vec2 bodyPosition{0, 0};           // the body pose at that time; the write-back skips bodies
  float bodyAngle = 0;                 // that did not move
  const GameObject* object = nullptr;  // the transform's object
  int layer = 0;                       // its layer as last seen
  b2BodyType type = b2_staticBody;     // cached: the write-back skips static bodies unread
  bool massDirty = true;               // fixtures or mass changed: mass is set before the step
  bool hasMoveTarget = false;          // movePosition asked for
  std::uint8_t frozenAxes = 0;         // RigidbodyConstraints2D position bits
  int childColliders = 0;              // attached colliders on descendants
  // A child collider's transform (or an ancestor's) changed since the last check: the
  // children of an awake body are checked every step, those of a sleeping one only then.
  bool childMoved = false;
  std::vector<ColliderState*> colliders;  // attached, in attach order

  // Read when something moved.
  Rigidbody2D* rigidbody = nullptr;  // null: the static body of a lone collider
  // The transform's world pose at `key`; a different one before a step means game code
  // moved the object (a difference in the key alone may be a scale change).
  Vec3 syncedPosition;
  Quat syncedRotation;
  float syncedAngle = 0;        // radians: the body angle that stands for syncedRotation
  b2Vec2 frozenPosition{0, 0};  // the position before the step, for frozen axes
  b2Vec2 moveTarget{0, 0};
  b2Vec2 velocityBeforeMove{0, 0};

  [[nodiscard]] bool isStatic() const { return type == b2_staticBody; }
};

// The simulated side of a Collider.
struct ColliderState {
  explicit ColliderState(Collider& c) : collider(&c) {}
  Collider* collider;
  const GameObject* object = nullptr;  // the collider's object, while live
  BodyState* body = nullptr;           // the body the fixtures are on, while live
  std::unique_ptr<BodyState> ownBody;  // the static body of a collider without a rigid body
  std::vector<b2Fixture*> fixtures;    // one, or one per segment of an edge collider
  bool onBodyObject = true;            // on the same object as its body
  // What the fixtures were built from; a change before a step rebuilds them.
  Vec3 builtScale;
  Vec3 builtLocalPosition;
  Quat builtLocalRotation;
  std::uint32_t builtVersion = ~0u;  // the transform's version at the last check (child colliders)
  int layer = 0;                 // the object's layer as the filter knows it
  std::uint32_t generation = 0;  // bumped whenever the fixtures go
  bool live = false;             // in the simulation (between onEnable and onDisable)
};

struct PhysicsWorld::Impl final : public b2ContactListener, public b2ContactFilter {
  Impl();
  ~Impl() override;

  b2World world;
  std::uint32_t matrix[kLayerCount];  // bit b of row a: layers a and b touch
  bool refilterPending = false;
  // Registration order is creation order, which keeps every run's Box2D calls the same.
  // Colliders are reached through their bodies.
  std::vector<BodyState*> bodies;

  // A contact that began during the step, kept for dispatch after it.
  struct BeganContact {
    Ref<Collider> a, b;
    std::uint32_t generationA = 0, generationB = 0;
    bool sensor = false;
    b2Vec2 velocityA{0, 0}, velocityB{0, 0};
    b2WorldManifold manifold;
    int pointCount = 0;
  };
  std::vector<BeganContact> began;

  void addBody(BodyState& b) { bodies.push_back(&b); }
  void removeBody(BodyState& b);
  // Makes `state.body` at its transform's pose.
  void createBody(BodyState& state, b2BodyDef def);
  void destroyBody(BodyState& state);

  [[nodiscard]] bool layersCollide(int a, int b) const;

  // The step in parts (physics_sync.cpp). beforeStep is syncTransforms plus the set-up of
  // frozen axes and movePosition targets for a step of `dt` seconds.
  void syncTransforms() { sync(false, 0); }
  void beforeStep(float dt) { sync(true, dt); }
  void sync(bool forStep, float dt);
  void finishBodies();
  void dispatchContacts();

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
};

// Collider shapes (collider_shapes.cpp).
void attachCollider(ColliderState& s, PhysicsWorld::Impl& w);
void detachCollider(ColliderState& s, PhysicsWorld::Impl& w);
// Rebuilds the fixtures from the collider's current values (in place when it can).
void rebuildShapes(ColliderState& s);
// Before a step: picks up a changed layer, and a changed scale or local placement (looked
// at only when the body's object moved, or always for a collider on a descendant).
void refreshCollider(ColliderState& s, bool bodyObjectMoved);
[[nodiscard]] ColliderState* colliderOf(b2Fixture* f);

// Wakes the bodies touching or overlapping `body` (after a static or kinematic body moved
// or changed shape).
void wakeAround(b2Body& body);

// Sets the body's mass from its fixtures and the rigid body's settings (rigidbody_2d.cpp).
void applyMass(BodyState& b);

}  // namespace engine
