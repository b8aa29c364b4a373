#include "engine/physics/physics_world.h"

#include <cstdint>

namespace engine {

struct PhysicsWorld::Impl {
  Vec2 gravity{0, -9.81f};
  std::uint32_t matrix[32];
  Impl() {
    for (auto& row : matrix) row = 0xffffffffu;
  }
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) { ++_steps; }
Vec2 PhysicsWorld::gravity() const { return _impl->gravity; }
void PhysicsWorld::setGravity(Vec2 g) { _impl->gravity = g; }
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  auto set = [&](int x, int y) {
    if (collide) _impl->matrix[x] |= (1u << y);
    else _impl->matrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
}
bool PhysicsWorld::layersCollide(int a, int b) const { return (_impl->matrix[a] >> b) & 1u; }
Collider* PhysicsWorld::overlapPoint(Vec2) const { return nullptr; }

}  // namespace engine
