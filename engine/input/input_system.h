#pragma once
// Delivers raw input to the scene: pointer presses go to the interface element on top
// under the pointer, or else to the world collider under it; the back key is kept for
// the frame so components can ask for it in update.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
struct RawInput;

struct PointerEventData {
  Vec2 position;       // window pixels
  Vec3 worldPosition;  // the same point in world units (camera plane)
  int pointerId = 0;
  GameObject* target = nullptr;
};

class InputSystem {
 public:
  InputSystem();
  ~InputSystem();
  void beginFrame();
  void deliver(const std::vector<RawInput>& inputs);

  [[nodiscard]] bool backPressed() const { return _back; }
  [[nodiscard]] bool pointerHeld() const { return _held; }
  [[nodiscard]] Vec2 pointerPosition() const { return _pointer; }
  // The object that would take a press at a window point (tests, scripts), or null.
  [[nodiscard]] GameObject* hitTest(Vec2 windowPoint) const;

 private:
  void pointerDown(const RawInput& in);
  void pointerUp(const RawInput& in);
  void pointerMove(const RawInput& in);
  bool _back = false;
  bool _held = false;
  Vec2 _pointer{};
  Ref<GameObject> _pressed;
  Ref<GameObject> _hover;
};

}  // namespace engine
