/*
 * Converts between world units and window pixels. A camera joins a shared list in awake() and
 * leaves it in onDestroy(), and main() searches that list. Projections are built from the camera's
 * current position, viewport and picture rectangle, so one that is kept does not follow later
 * changes.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {

// Awake cameras in the order they woke; removed when destroyed.
std::vector<Camera*> g_cameras;

constexpr float kDefaultOrthographicSize = 5;

// Clamps the edges, not the size, so a viewport hanging over the picture keeps just the part
// inside. The top edge y1 sets the pixel y because window y runs down: y 0.2 and h 0.8 in a
// picture 1000 high give top 0 and height 800, leaving 200 pixels at the bottom.
Rect viewportPixels(Rect normalised, Rect picture) {
  const float x0 = clamp01(normalised.x), y0 = clamp01(normalised.y);
  const float x1 = clamp01(normalised.x + normalised.w), y1 = clamp01(normalised.y + normalised.h);
  return {picture.x + x0 * picture.w, picture.y + (1 - y1) * picture.h,
          std::max(0.0f, x1 - x0) * picture.w, std::max(0.0f, y1 - y0) * picture.h};
}

Projection makeProjection(Vec3 eye, Rect pixelRect, float orthographicSize) {
  Projection p;
  p.eye = eye;
  p.pixelRect = pixelRect;
  // A viewport 1000 pixels high with size 5 gives 100 pixels per unit. The fallback of 1 keeps
  // toWorld() and worldWidth() from dividing by 0.
  p.pixelsPerUnit =
      orthographicSize > 0 && pixelRect.h > 0 ? pixelRect.h / (2 * orthographicSize) : 1;
  return p;
}

}  // namespace

ENGINE_STATIC_RESET(Camera) { g_cameras.clear(); }

Projection Projection::ofMain() {
  if (const Camera* c = Camera::main()) return of(*c);
  return makeProjection({}, Screen::pictureRect(), kDefaultOrthographicSize);
}

Projection Projection::of(const Camera& camera) {
  return makeProjection(camera.transform().position(),
                        viewportPixels(camera.rect, Screen::pictureRect()),
                        camera.orthographicSize);
}

Vec2 Projection::toWindow(Vec3 world) const {
  const Vec2 c = pixelRect.center();
  return {c.x + (world.x - eye.x) * pixelsPerUnit, c.y - (world.y - eye.y) * pixelsPerUnit};
}

Vec3 Projection::toWorld(Vec2 window) const {
  const Vec2 c = pixelRect.center();
  return {eye.x + (window.x - c.x) / pixelsPerUnit, eye.y - (window.y - c.y) / pixelsPerUnit,
          eye.z};
}

Camera* Camera::main() {
  // Wake order decides; when the first camera is disabled, the next enabled one takes over.
  for (Camera* c : g_cameras)
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const { return projection().toWindow(world); }
Vec3 Camera::screenToWorldPoint(Vec2 screen) const { return projection().toWorld(screen); }
Rect Camera::pixelRect() const { return viewportPixels(rect, Screen::pictureRect()); }

float Camera::worldWidth() const {
  const Projection p = projection();
  return p.pixelRect.w / p.pixelsPerUnit;
}

void Camera::awake() { g_cameras.push_back(this); }

// Without this, main() would follow a pointer to a destroyed camera.
void Camera::onDestroy() { std::erase(g_cameras, this); }

}  // namespace engine
