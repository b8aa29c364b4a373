#pragma once
// A physics body for its object: the colliders on the object and on descendants without
// a nearer Rigidbody2D are its shapes. The body exists while the component is awake;
// deactivating the object (or disabling the component) takes it out of the simulation,
// destroying the component removes it. Values set before the component wakes are used
// when the body is made.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct BodyState;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Bit flags; FreezePosition and FreezeAll combine the others.
enum class RigidbodyConstraints2D : std::uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = 3,
  FreezeAll = 7,
};
[[nodiscard]] constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a,
                                                         RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) |
                                             static_cast<std::uint8_t>(b));
}
// Whether every flag of `flags` is set in `c`.
[[nodiscard]] constexpr bool hasConstraint(RigidbodyConstraints2D c, RigidbodyConstraints2D flags) {
  return (static_cast<std::uint8_t>(c) & static_cast<std::uint8_t>(flags)) ==
         static_cast<std::uint8_t>(flags);
}

enum class ForceMode2D {
  Force,    // world units * mass / s^2, acts during the next step only
  Impulse,  // world units * mass / s, changes the velocity at once
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  [[nodiscard]] RigidbodyType2D bodyType() const { return _type; }
  void setBodyType(RigidbodyType2D type);
  [[nodiscard]] bool isKinematic() const { return _type == RigidbodyType2D::Kinematic; }

  // World units per second.
  [[nodiscard]] Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  [[nodiscard]] float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  // Multiplies the world's gravity for this body; negative makes it rise.
  [[nodiscard]] float gravityScale() const { return _gravityScale; }
  void setGravityScale(float scale);
  // Linear and angular damping (1/s): the fraction of velocity lost per second, roughly.
  [[nodiscard]] float drag() const { return _drag; }
  void setDrag(float drag);
  [[nodiscard]] float angularDrag() const { return _angularDrag; }
  void setAngularDrag(float drag);

  // Mass of the body (1 by default). With useAutoMass the colliders' densities decide it
  // instead, and mass() reads the result.
  [[nodiscard]] float mass() const;
  void setMass(float mass);
  [[nodiscard]] bool useAutoMass() const { return _useAutoMass; }
  void setUseAutoMass(bool autoMass);

  // A frozen axis keeps the position it had before each step; pushes still act on the
  // body's mass during the step, so neighbours see it as movable but it stays put.
  [[nodiscard]] RigidbodyConstraints2D constraints() const { return _constraints; }
  void setConstraints(RigidbodyConstraints2D constraints);
  [[nodiscard]] bool freezeRotation() const {
    return hasConstraint(_constraints, RigidbodyConstraints2D::FreezeRotation);
  }
  void setFreezeRotation(bool freeze);

  // World position and rotation (degrees about z) of the body as of the last step.
  [[nodiscard]] Vec2 position() const;
  [[nodiscard]] float rotation() const;

  // Dynamic bodies only; wakes the body.
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to `position` during the next step (pushing what is in the way), with
  // its velocity as before afterwards. Meant for kinematic bodies; works on any.
  void movePosition(Vec2 position);

  // A body at rest for a while sleeps (is not simulated) until something touches it.
  [[nodiscard]] bool isSleeping() const;
  void wakeUp();
  void sleep();
  [[nodiscard]] bool sleepingAllowed() const { return _sleepingAllowed; }
  void setSleepingAllowed(bool allowed);

  // Engine-internal: the body, made on first use (a collider may wake before this does).
  [[nodiscard]] BodyState& bodyState();
  [[nodiscard]] bool simulated() const { return _live; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void adoptColliders();
  RigidbodyType2D _type = RigidbodyType2D::Dynamic;
  Vec2 _velocity;              // until the body exists
  float _angularVelocity = 0;  // degrees per second, until the body exists
  float _gravityScale = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  float _mass = 1;
  bool _useAutoMass = false;
  bool _sleepingAllowed = true;
  bool _live = false;  // between onEnable and onDisable
  RigidbodyConstraints2D _constraints = RigidbodyConstraints2D::None;
  std::unique_ptr<BodyState> _state;
};

}  // namespace engine
