#pragma once
// A behaviour attached to a game object. The engine calls the overridable hooks in the
// order of the frame (see engine.h); components are owned by their object.
#include <cstdint>

#include "engine/core/object.h"
#include "engine/loop/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEventData;

class Component : public Object {
 public:
  ~Component() override;

  [[nodiscard]] GameObject& gameObject() const { return *_gameObject; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] bool enabled() const { return _enabled; }
  void setEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const;
  template <class T>
  [[nodiscard]] T* getComponent() const;

  // Timed routines hosted on this component: started now, running until the first wait.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  // Pointer handlers, called on the component's object (or the nearest ancestor that has
  // a component which says it handles the pointer).
  virtual void onPointerDown(PointerEventData&) {}
  virtual void onPointerUp(PointerEventData&) {}
  virtual void onPointerEnter(PointerEventData&) {}
  virtual void onPointerExit(PointerEventData&) {}
  virtual void onPointerClick(PointerEventData&) {}
  [[nodiscard]] virtual bool handlesPointer() const { return false; }

  virtual void onTriggerEnter(Collider&) {}
  virtual void onCollisionEnter(Collision&) {}

  // What the render system draws a component as: its per-frame walk of the scene tells
  // renderers and interface elements from the rest by this, without a cast for each.
  enum class DrawRole : std::uint8_t { None, WorldRenderer, Image, Text, OtherGraphic, CanvasGroup };
  [[nodiscard]] DrawRole drawRole() const { return _drawRole; }

  // Lifecycle state, for the engine and for tests.
  [[nodiscard]] bool awoken() const { return _awoken; }
  [[nodiscard]] bool started() const { return _started; }
  [[nodiscard]] std::uint64_t creationIndex() const { return _creationIndex; }

 protected:
  Component() = default;
  // Set once, by the constructor of a drawn kind.
  void setDrawRole(DrawRole role) { _drawRole = role; }
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The base versions mark the component as having no such hook, so the frame loop stops
  // calling it (a settled pile of balloons has hundreds of components without one).
  virtual void update() { _hasUpdate = false; }
  virtual void lateUpdate() { _hasLateUpdate = false; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // onEnable ran and onDisable has not since
  bool _destroyed = false;
  bool _hasUpdate = true;
  bool _hasLateUpdate = true;
  // Out of the engine's update (late update) list while its object is inactive.
  bool _parkedUpdate = false;
  bool _parkedLate = false;
  DrawRole _drawRole = DrawRole::None;
  int _routineCount = 0;  // routines hosted here that have not ended
  std::uint64_t _creationIndex = 0;
};

}  // namespace engine
