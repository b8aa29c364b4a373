#include "engine/input/input_system.h"

#include "engine/core/engine.h"
#include "engine/input/input_events.h"

namespace engine {

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

void InputSystem::beginFrame() { _back = false; }

void InputSystem::deliver(const std::vector<RawInput>& inputs) {
  for (const auto& in : inputs) {
    switch (in.kind) {
      case RawInputKind::PointerDown: pointerDown(in); break;
      case RawInputKind::PointerUp: pointerUp(in); break;
      case RawInputKind::PointerMove: pointerMove(in); break;
      case RawInputKind::Back: _back = true; break;
      case RawInputKind::Quit: Engine::current().requestQuit(); break;
      case RawInputKind::WindowResized: break;
    }
  }
}

GameObject* InputSystem::hitTest(Vec2) const { return nullptr; }

void InputSystem::pointerDown(const RawInput& in) {
  _held = true;
  _pointer = in.position;
}
void InputSystem::pointerUp(const RawInput& in) {
  _held = false;
  _pointer = in.position;
}
void InputSystem::pointerMove(const RawInput& in) { _pointer = in.position; }

}  // namespace engine
