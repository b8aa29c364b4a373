#pragma once
// Presses made by scripts and the autoplay bot go through the same pointer path as a
// player's: raw pointer input injected into the engine, delivered at the input step of
// the next frame, hit-tested against the interface and the colliders there.
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace letterloft {

class Balloon;

class PointerDriver {
 public:
  // A press and its release at a window point (pixels), both delivered next frame.
  static void pressAt(engine::Engine& engine, engine::Vec2 windowPoint);
  // A press where `object` shows (the centre of its rectangle for an interface element,
  // its position through the main camera otherwise).
  static void pressObject(engine::Engine& engine, const engine::GameObject& object);
  // Where `object` shows, in window pixels.
  [[nodiscard]] static engine::Vec2 screenPosition(const engine::GameObject& object);
  // Whether a press at `object`'s place would reach it (no interface element or other
  // collider on top).
  [[nodiscard]] static bool reachable(engine::Engine& engine, const engine::GameObject& object);
  // A window point inside the picture where a press hits nothing; none when every probe
  // hits something.
  [[nodiscard]] static std::optional<engine::Vec2> emptySpot(engine::Engine& engine);

  // The first active object of that name, in scene-tree order.
  [[nodiscard]] static engine::GameObject* findActive(const std::string& name);
  // The earliest-spawned live letter balloon carrying `letter` (BalloonGenerator's list,
  // spawn order) that still takes presses; null when there is none.
  [[nodiscard]] static Balloon* balloonWithLetter(char32_t letter);
  // Whether the balloon is alive, not popped, and shows a letter.
  [[nodiscard]] static bool pressable(const Balloon& balloon);
};

}  // namespace letterloft
