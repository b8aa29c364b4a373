#pragma once
// Delivers raw input to the scene (step 4 of the frame): pointer presses go to the
// interface element on top under the pointer, or else to the world collider under it;
// the back key is kept for the frame so components can ask for it in update.
//
// Interface hits: canvases top-most first, elements in reverse draw order. An element is
// hit when it has an enabled Graphic with raycastTarget whose rectangle, as placed in the
// world and seen through the camera, contains the point; a CanvasGroup with
// blocksRaycasts off lets presses through its subtree, one with interactable off keeps
// them but its subtree reacts to none. The hit bubbles up to the nearest object (itself
// or an ancestor) with an enabled component whose handlesPointer() is true, and every
// component of that object gets the events; with no such object the interface swallows
// the press. Without an interface hit, a press inside the camera's view goes to the
// object of the collider under it (PhysicsWorld::overlapPoint), every component of it.
//
// Events: onPointerEnter / onPointerExit as a pointer moves onto and off objects (held,
// or the mouse hovering); onPointerDown on a press; onPointerUp on the release, to the
// object that took the press; then onPointerClick to it if the release is over it too.
// Presses outside the game picture hit nothing.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
struct RawInput;

struct PointerEventData {
  Vec2 position;       // window pixels
  Vec3 worldPosition;  // the same point in world units (camera plane)
  int pointerId = 0;
  GameObject* target = nullptr;  // the object receiving the event
  Vec2 pressPosition;            // window pixels where the pointer went down
};

// What lies under a window point.
struct PointerHit {
  // The object that takes a press there: the handler the interface element bubbled to,
  // or the world collider's object; null when nothing or a swallowing element is hit.
  GameObject* target = nullptr;
  GameObject* element = nullptr;  // the interface element hit, if any (it blocks the world)
  bool world = false;             // `target` is a world object
};

class InputSystem {
 public:
  InputSystem();
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void beginFrame();
  void deliver(const std::vector<RawInput>& inputs);

  [[nodiscard]] bool backPressed() const { return _back; }
  // The keyboard's pause key went down in this frame (desktop only).
  [[nodiscard]] bool pauseKeyPressed() const { return _pauseKey; }
  // Whether any pointer is down.
  [[nodiscard]] bool pointerHeld() const;
  // Whether the primary pointer (the mouse or the first finger, id 0) went down in this
  // frame's input step, wherever it landed. A press and its release in one frame count.
  [[nodiscard]] bool primaryPressed() const { return _primaryPressed; }
  // Where the last pointer input happened, window pixels.
  [[nodiscard]] Vec2 pointerPosition() const { return _pointer; }
  // The object that would take a press at a window point (tests, scripts), or null.
  [[nodiscard]] GameObject* hitTest(Vec2 windowPoint) const { return raycast(windowPoint).target; }
  [[nodiscard]] PointerHit raycast(Vec2 windowPoint) const;

 private:
  struct Pointer {
    int id = 0;
    bool held = false;
    Vec2 position, pressPosition;
    Ref<GameObject> pressed, hover;
  };
  using Hook = void (Component::*)(PointerEventData&);

  Pointer& pointer(int id);
  void pointerDown(const RawInput& in);
  void pointerUp(const RawInput& in);
  void pointerMove(const RawInput& in);
  void updateHover(Pointer& p, GameObject* target);
  void send(GameObject* target, Hook hook, const Pointer& p);
  [[nodiscard]] GameObject* raycastInterface(Vec2 windowPoint, bool& interactable) const;

  bool _back = false;
  bool _pauseKey = false;
  bool _primaryPressed = false;
  Vec2 _pointer{};
  std::vector<Pointer> _pointers;
  mutable std::vector<Canvas*> _canvases;  // scratch for raycasts
};

// Where an object shows in the window (pixels): the centre of its rectangle for an
// interface element, its position otherwise, seen through the main camera. Scripts press
// objects there.
[[nodiscard]] Vec2 screenPositionOf(const GameObject& object);

}  // namespace engine
