#pragma once
// Orthographic camera looking down -z. `orthographicSize` is half the visible height in
// world units; the viewport rectangle is a fraction of the game picture (0..1 each).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera final : public Component {
 public:
  float orthographicSize = 10;
  Rect rect{0, 0, 1, 1};  // normalised viewport: x, y from the bottom-left
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1};

  // The main camera: the first enabled camera awake in the scene.
  [[nodiscard]] static Camera* main();

  // Conversions between world units and window pixels (origin top-left, y down).
  [[nodiscard]] Vec2 worldToScreenPoint(Vec3 world) const;
  [[nodiscard]] Vec3 screenToWorldPoint(Vec2 screen) const;
  // The camera's viewport in window pixels (x, y = top-left corner).
  [[nodiscard]] Rect pixelRect() const;
  // World units across the visible width.
  [[nodiscard]] float worldWidth() const;

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace engine
