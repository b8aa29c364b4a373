#pragma once
// What a component's onCollisionEnter receives: a contact between one of its object's
// colliders and another collider, as seen from its own side. Valid during the callback
// only (the colliders it names live at least until the end of the frame).
#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;            // world units
  Vec2 normal;           // unit, from this side's collider toward the other one
  float separation = 0;  // world units; negative while the shapes overlap
};

struct Collision {
  Collider* collider = nullptr;      // the other collider (never null in a callback)
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody2D* rigidbody = nullptr;  // the other collider's rigid body; null when static
  Collider* ownCollider = nullptr;   // this object's collider that was touched
  // The other body's velocity minus this one's, just before the contact was solved
  // (world units per second).
  Vec2 relativeVelocity;
  // Where the shapes touch (one or two points; Box2D keeps at most two per contact).
  ContactPoint2D contacts[2];
  int contactCount = 0;

  [[nodiscard]] std::span<const ContactPoint2D> contactPoints() const {
    return {contacts, static_cast<std::size_t>(contactCount)};
  }
};

}  // namespace engine
