#pragma once
// The 2D physics world (Box2D behind it). World units; z is carried by transforms but
// ignored here. The engine steps it with Time::fixedDeltaTime; each step
//  1. syncs bodies with their transforms: an object that game code moved since the last
//     step is teleported there (static and kinematic bodies follow their transforms this
//     way), colliders whose lossy scale or layer changed are resized or refiltered;
//  2. runs the Box2D step;
//  3. writes the moved bodies' x, y and rotation about z back to their transforms;
//  4. calls onCollisionEnter / onTriggerEnter on every component of both objects of each
//     contact that began during the step (never from inside Box2D).
// Bodies and colliders are components (rigidbody_2d.h, collider.h); this class holds the
// world-wide settings and the queries.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;

class PhysicsWorld {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One step of `dt` seconds (scaled time), then the contact and trigger callbacks.
  void step(float dt);
  [[nodiscard]] long long stepCount() const { return _steps; }

  // World units per second squared; (0, -9.81) by default. Setting it wakes every body.
  [[nodiscard]] Vec2 gravity() const;
  void setGravity(Vec2 g);

  // Collision matrix over layers 0..31; every pair collides by default. Applies from the
  // next step (or query). A layer outside 0..31 is logged and ignored.
  void setLayerCollision(int layerA, int layerB, bool collide);
  [[nodiscard]] bool layersCollide(int layerA, int layerB) const;

  // Brings bodies up to date with transforms moved or rescaled since the last step (the
  // first part of a step). Queries call it themselves.
  void syncTransforms();

  // The collider under a world point, triggers included (input presses land on trigger
  // volumes too); when several overlap, the one created last, which is drawn on top. Only
  // colliders on layers in `layerMask` count. Null when there is none. Edge colliders
  // enclose no area and are never hit.
  [[nodiscard]] Collider* overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers) const;
  // Every collider under the point, the one created last first.
  [[nodiscard]] std::vector<Collider*> overlapPointAll(Vec2 point,
                                                       std::uint32_t layerMask = kAllLayers) const;

  // Bodies in the world: one per Rigidbody2D and one per collider without a rigid body.
  [[nodiscard]] int bodyCount() const;

  // Engine-internal (engine/physics/physics_internal.h); holds the Box2D world.
  struct Impl;
  [[nodiscard]] Impl& impl() { return *_impl; }

 private:
  std::unique_ptr<Impl> _impl;
  long long _steps = 0;
};

}  // namespace engine
