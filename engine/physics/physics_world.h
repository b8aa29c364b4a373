#pragma once
// The 2D physics world (Box2D behind it). World units; z is ignored. The engine steps it
// with Time::fixedDeltaTime and dispatches contact and trigger callbacks after each step.
#include <memory>

#include "engine/core/math.h"

namespace engine {

class Collider;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One step of `dt` seconds, then onCollisionEnter / onTriggerEnter callbacks.
  void step(float dt);
  [[nodiscard]] long long stepCount() const { return _steps; }

  [[nodiscard]] Vec2 gravity() const;
  void setGravity(Vec2 g);
  // Collision matrix over layers 0..31; every pair collides by default.
  void setLayerCollision(int layerA, int layerB, bool collide);
  [[nodiscard]] bool layersCollide(int layerA, int layerB) const;
  // The collider under a world point (the last created when several overlap), or null.
  [[nodiscard]] Collider* overlapPoint(Vec2 point) const;

  struct Impl;
  [[nodiscard]] Impl& impl() { return *_impl; }

 private:
  std::unique_ptr<Impl> _impl;
  long long _steps = 0;
};

}  // namespace engine
