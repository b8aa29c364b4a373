#pragma once
#include <string>
// Orthographic camera looking down -z. `orthographicSize` is half the visible height in
// world units; the viewport rectangle is a fraction of the game picture (0..1 each, from
// the bottom-left), so the camera may leave a band of the picture to the interface. The
// camera's position picks what is in view; its rotation and scale are not used.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;

// The mapping between world units and window pixels (origin top-left, y down) of one
// camera for the current screen. A value: build it once and use it for many points.
struct Projection {
  Vec3 eye;                 // camera position, world units
  Rect pixelRect;           // the camera's viewport in window pixels, x, y = top-left
  float pixelsPerUnit = 1;  // window pixels per world unit

  // The main camera's projection, or a default view (orthographic size 5 at the origin,
  // the whole picture) when there is no camera.
  [[nodiscard]] static Projection ofMain();
  [[nodiscard]] static Projection of(const Camera& camera);

  // z is dropped: what is drawn does not depend on its depth.
  [[nodiscard]] Vec2 toWindow(Vec3 world) const;
  // A window pixel on the camera's plane (z = the camera's z).
  [[nodiscard]] Vec3 toWorld(Vec2 window) const;
};

class Camera final : public Component {
 public:
  float orthographicSize = 10;
  Rect rect{0, 0, 1, 1};  // normalised viewport: x, y from the bottom-left
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
  // A picture from the game's art files stretched over the whole picture behind
  // everything (a sky), in place of the flat colour; empty: the colour alone.
  std::string backgroundArt;

  // The main camera: the first enabled camera awake in the scene (on an active object).
  [[nodiscard]] static Camera* main();

  // Conversions between world units and window pixels (origin top-left, y down).
  [[nodiscard]] Vec2 worldToScreenPoint(Vec3 world) const;
  [[nodiscard]] Vec3 screenToWorldPoint(Vec2 screen) const;
  // The camera's viewport in window pixels (x, y = top-left corner).
  [[nodiscard]] Rect pixelRect() const;
  // World units across the visible width.
  [[nodiscard]] float worldWidth() const;
  [[nodiscard]] Projection projection() const { return Projection::of(*this); }

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace engine
