#pragma once
// Raw input as a platform back-end delivers it, in window pixels (origin top-left, y
// down). The engine turns these into pointer events on interface elements and colliders.
#include <vector>

#include "engine/core/math.h"

namespace engine {

// PauseKey: a desktop keyboard's pause key (P); phones have none.
enum class RawInputKind {
  PointerDown,
  PointerUp,
  PointerMove,
  Back,
  Quit,
  WindowResized,
  PauseKey
};

struct RawInput {
  RawInputKind kind;
  Vec2 position;   // window pixels (pointer kinds); the new window size for WindowResized
  int pointerId = 0;  // 0 = the mouse or the first finger down; further fingers count up
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Appends everything that happened since the last poll.
  virtual void poll(std::vector<RawInput>& out) = 0;
};

}  // namespace engine
