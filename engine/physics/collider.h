#pragma once
// Collision shapes. A collider belongs to the Rigidbody2D on its object or, failing that,
// on the nearest ancestor; with neither it is a static body of its own that follows its
// transform. Its size follows the transform's lossy scale (checked before every step, so
// a scale tween resizes it in place and keeps its contacts). A trigger (isTrigger) pushes
// nothing and reports onTriggerEnter to every component of both objects; a solid collider
// reports onCollisionEnter. Its object's layer and the world's collision matrix decide
// what it touches. The shape is in the simulation while the collider is enabled on an
// active object.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody2D;
struct ColliderState;

class Collider : public Component {
 public:
  enum class Shape { Circle, Box, Edge };

  ~Collider() override;

  [[nodiscard]] Shape shape() const { return _shape; }

  [[nodiscard]] bool isTrigger() const { return _isTrigger; }
  void setIsTrigger(bool trigger);
  // Coulomb friction (0.4 by default; two colliders mix as sqrt(a * b)).
  [[nodiscard]] float friction() const { return _friction; }
  void setFriction(float friction);
  // Restitution 0..1 (0 by default; two colliders take the larger).
  [[nodiscard]] float bounciness() const { return _bounciness; }
  void setBounciness(float bounciness);
  // Mass per square world unit, used when the rigid body has useAutoMass (1 by default);
  // triggers weigh nothing.
  [[nodiscard]] float density() const { return _density; }
  void setDensity(float density);
  // Centre of the shape in the object's local units (scaled with it).
  [[nodiscard]] Vec2 offset() const { return _offset; }
  void setOffset(Vec2 offset);

  // World-space box around the shape as the transform places it now (also while the
  // collider is off).
  [[nodiscard]] virtual Rect bounds() const = 0;
  // The rigid body the shape belongs to, or null for a static collider.
  [[nodiscard]] Rigidbody2D* attachedRigidbody() const;
  // Whether the shape, as simulated, contains the world point.
  [[nodiscard]] bool overlapPoint(Vec2 point) const;
  // Whether the two shapes touch (overlap, for triggers) as of the last step.
  [[nodiscard]] bool isTouching(const Collider& other) const;
  // The colliders touching this one as of the last step, each once, in contact order.
  void touchingColliders(std::vector<Collider*>& out) const;

  // Engine-internal.
  [[nodiscard]] ColliderState& state() const { return *_state; }

 protected:
  explicit Collider(Shape shape);
  void onEnable() override;
  void onDisable() override;
  // Subclasses call this when a value of their shape changed.
  void shapeChanged();

 private:
  Shape _shape;
  bool _isTrigger = false;
  float _friction = 0.4f;
  float _bounciness = 0;
  float _density = 1;
  Vec2 _offset;
  std::unique_ptr<ColliderState> _state;
};

class CircleCollider2D final : public Collider {
 public:
  CircleCollider2D() : Collider(Shape::Circle) {}
  explicit CircleCollider2D(float radius) : Collider(Shape::Circle), _radius(radius) {}
  // Local units; the world radius is this times the larger of |scale x| and |scale y|.
  [[nodiscard]] float radius() const { return _radius; }
  void setRadius(float radius);
  [[nodiscard]] Rect bounds() const override;

 private:
  float _radius = 0.5f;
};

class BoxCollider2D final : public Collider {
 public:
  BoxCollider2D() : Collider(Shape::Box) {}
  explicit BoxCollider2D(Vec2 size) : Collider(Shape::Box), _size(size) {}
  // Full width and height in local units.
  [[nodiscard]] Vec2 size() const { return _size; }
  void setSize(Vec2 size);
  [[nodiscard]] Rect bounds() const override;

 private:
  Vec2 _size{1, 1};
};

// A two-sided polyline (segment i joins points i and i + 1); it encloses no area.
class EdgeCollider2D final : public Collider {
 public:
  EdgeCollider2D() : Collider(Shape::Edge) {}
  explicit EdgeCollider2D(std::vector<Vec2> points)
      : Collider(Shape::Edge), _points(std::move(points)) {}
  // Local units, relative to the offset.
  [[nodiscard]] const std::vector<Vec2>& points() const { return _points; }
  void setPoints(std::vector<Vec2> points);
  [[nodiscard]] Rect bounds() const override;

 private:
  std::vector<Vec2> _points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
