/*
 * Keeps a rigid body's settings in the component and mirrors them onto a Box2D body that
 * bodyState() creates on first use. Setters store the value and forward it if the body exists, so
 * early settings reach it through its b2BodyDef. Changes that affect mass only set massDirty;
 * applyMass() does the calculation later. Enabling switches the body on and then claims colliders,
 * while destroying the component passes them on once the body is gone.
 */
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"

namespace engine {

namespace {

PhysicsWorld::Impl& world() { return Engine::current().physics().impl(); }

b2BodyType toB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// FreezePosition is 3, the X bit 1 plus the Y bit 2; the mask drops the rotation bit, which Box2D
// handles as fixed rotation.
constexpr std::uint8_t kPositionBits =
    static_cast<std::uint8_t>(RigidbodyConstraints2D::FreezePosition);

// Box2D wants a positive mass; this is the least a body may weigh.
constexpr float kMinMass = 1e-4f;

}  // namespace

// ResetMassData() first derives mass, centre and inertia from the shapes, so an earlier override
// is not the base for the next one. Bodies that are not dynamic just lose the dirty flag;
// setBodyType() raises it again when the type changes.
void applyMass(BodyState& b) {
  b.massDirty = false;
  if (!b.rigidbody || b.body->GetType() != b2_dynamicBody) return;
  b.body->ResetMassData();
  if (b.rigidbody->useAutoMass()) return;
  // Keep the shapes' centre and spread; scale them to the asked mass.
  b2MassData md;
  b.body->GetMassData(&md);
  const float m = b.rigidbody->mass();
  const float c2 = b2Dot(md.center, md.center);
  // Box2D gives md.I about the body's origin, so md.mass * c2 is taken off before scaling and m *
  // c2 added back. With mass 2, c2 1 and I 6 the central inertia is 4; asking for mass 1 scales it
  // to 2 and gives I = 3.
  const float centralI = md.mass > 0 ? (md.I - md.mass * c2) * (m / md.mass) : 0.0f;
  md.I = centralI > 0 ? centralI + m * c2 : 0.0f;  // 0: no rotational inertia (no rotation)
  md.mass = m;
  b.body->SetMassData(&md);
}

Rigidbody2D::Rigidbody2D() : _state(std::make_unique<BodyState>()) {}

Rigidbody2D::~Rigidbody2D() {
  // The engine runs onDestroy before a woken component goes; a body made for a collider
  // before this component woke still has to go.
  if (_state->body && Engine::exists()) {
    PhysicsWorld::Impl& w = world();
    auto attached = _state->colliders;
    for (ColliderState* c : attached) detachCollider(*c, w);
    w.destroyBody(*_state);
  }
}

// A body made for a collider before onEnable() has run starts disabled, because _live is still
// false.
BodyState& Rigidbody2D::bodyState() {
  if (_state->body) return *_state;
  _state->transform = &transform();
  _state->rigidbody = this;
  b2BodyDef def;
  def.type = toB2(_type);
  def.linearVelocity = engine::toB2(_velocity);
  def.angularVelocity = _angularVelocity / kRadToDeg;
  def.linearDamping = _drag;
  def.angularDamping = _angularDrag;
  def.gravityScale = _gravityScale;
  def.fixedRotation = freezeRotation();
  def.allowSleep = _sleepingAllowed;
  def.enabled = _live;
  world().createBody(*_state, def);
  _state->frozenAxes = static_cast<std::uint8_t>(_constraints) & kPositionBits;
  return *_state;
}

// _live is set first so that a body created here is enabled from the start; SetEnabled() covers
// one that already existed.
void Rigidbody2D::onEnable() {
  _live = true;
  bodyState().body->SetEnabled(true);
  adoptColliders();
}

void Rigidbody2D::onDisable() {
  _live = false;
  if (b2Body* body = _state->body) {
    // Keep the velocity for when the object comes back.
    _velocity = fromB2(body->GetLinearVelocity());
    _angularVelocity = body->GetAngularVelocity() * kRadToDeg;
    body->SetEnabled(false);
  }
}

void Rigidbody2D::onDestroy() {
  if (!_state->body) return;
  PhysicsWorld::Impl& w = world();
  // Colliders still in the simulation (on other objects below this one) move to the next
  // rigid body up, or become static.
  auto attached = _state->colliders;
  // The list is a copy because it is needed after destroyBody(): the colliders leave this body
  // before it goes and are attached again only afterwards.
  for (ColliderState* c : attached) detachCollider(*c, w);
  w.destroyBody(*_state);
  for (ColliderState* c : attached) attachCollider(*c, w);
}

void Rigidbody2D::adoptColliders() {
  // Colliders that woke before this component existed are static or on a body further up.
  PhysicsWorld::Impl* w = nullptr;
  for (Collider* c : gameObject().getComponentsInChildren<Collider>()) {
    ColliderState& s = c->state();
    if (!s.live || s.body == _state.get()) continue;
    if (c->gameObject().getComponentInParent<Rigidbody2D>() != this) continue;
    if (!w) w = &world();
    detachCollider(s, *w);
    attachCollider(s, *w);
  }
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  _type = type;
  if (!_state->body) return;
  _state->body->SetType(toB2(type));
  _state->type = toB2(type);
  // SetType() makes Box2D recompute the mass from the shapes, which discards a mass set by hand,
  // so it has to be applied again.
  _state->massDirty = true;
}

Vec2 Rigidbody2D::velocity() const {
  return _state->body && _live ? fromB2(_state->body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  _velocity = v;
  if (_state->body) _state->body->SetLinearVelocity(engine::toB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return _state->body && _live ? _state->body->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_state->body) _state->body->SetAngularVelocity(degreesPerSecond / kRadToDeg);
}

void Rigidbody2D::setGravityScale(float scale) {
  _gravityScale = scale;
  if (!_state->body) return;
  _state->body->SetGravityScale(scale);
  // Box2D does not wake a body for a new gravity scale, and a sleeping one would stay where it is.
  _state->body->SetAwake(true);
}

void Rigidbody2D::setDrag(float drag) {
  _drag = drag;
  if (_state->body) _state->body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  _angularDrag = drag;
  if (_state->body) _state->body->SetAngularDamping(drag);
}

float Rigidbody2D::mass() const {
  if (_useAutoMass && _state->body) return _state->body->GetMass();
  return _mass;
}

void Rigidbody2D::setMass(float mass) {
  // Zero, negative and NaN values all become kMinMass; std::max returns its first argument when
  // the comparison with NaN is false.
  _mass = std::max(kMinMass, mass);
  _state->massDirty = true;
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
  _useAutoMass = autoMass;
  _state->massDirty = true;
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D constraints) {
  _constraints = constraints;
  _state->frozenAxes = static_cast<std::uint8_t>(constraints) & kPositionBits;
  if (!_state->body) return;
  // A real change here also zeroes the angular velocity and recomputes the mass from the shapes,
  // hence the dirty flag below.
  _state->body->SetFixedRotation(freezeRotation());
  _state->massDirty = true;
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  const auto bits = static_cast<std::uint8_t>(_constraints);
  const auto rot = static_cast<std::uint8_t>(RigidbodyConstraints2D::FreezeRotation);
  // The position bits survive: 3 | 4 gives 7, and 7 & ~4 gives 3 again.
  setConstraints(static_cast<RigidbodyConstraints2D>(freeze ? bits | rot : bits & ~rot));
}

Vec2 Rigidbody2D::position() const {
  return _state->body ? fromB2(_state->body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
  return (_state->body ? _state->body->GetAngle() : zAngleOf(transform().rotation())) * kRadToDeg;
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  if (!_state->body) return;
  if (mode == ForceMode2D::Impulse)
    _state->body->ApplyLinearImpulseToCenter(engine::toB2(force), true);
  else
    _state->body->ApplyForceToCenter(engine::toB2(force), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!_state->body) return;
  if (mode == ForceMode2D::Impulse)
    _state->body->ApplyAngularImpulse(torque, true);
  else
    _state->body->ApplyTorque(torque, true);
}

void Rigidbody2D::movePosition(Vec2 position) {
  if (!_state->body) {
    const float z = transform().position().z;
    transform().setPosition({position.x, position.y, z});
    return;
  }
  // Only noted here for the step to carry out; a second call before then replaces the target.
  _state->hasMoveTarget = true;
  _state->moveTarget = engine::toB2(position);
}

bool Rigidbody2D::isSleeping() const { return _state->body && !_state->body->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (_state->body) _state->body->SetAwake(true);
}

void Rigidbody2D::sleep() {
  if (_state->body) _state->body->SetAwake(false);
}

void Rigidbody2D::setSleepingAllowed(bool allowed) {
  _sleepingAllowed = allowed;
  if (_state->body) _state->body->SetSleepingAllowed(allowed);
}

}  // namespace engine
