#pragma once
// The interface canvas: maps reference units to the screen through a scaler and sits in
// world space at the camera's plane, so every interface element also has a world
// position (a tween may move a world object onto an element and back). Put it on a root
// object made with createRectObject.
//
// The root rectangle covers the whole game picture: its size is the screen size divided
// by scaleFactor(), in canvas units. The root is placed where its pivot falls in the
// picture, seen through the main camera, with a uniform scale of
// scaleFactor / (camera pixels per world unit) world units per canvas unit; so one
// canvas unit is scaleFactor window pixels.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Projection;

class Canvas final : public Component {
 public:
  // Scaler: reference resolution in canvas units and how to match the screen
  // (0 = match width, 1 = match height, blended logarithmically in between).
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  // Canvases draw in increasing sorting order (then tree order), all above the world.
  int sortingOrder = 0;

  // Window pixels per canvas unit for the current screen (1 when either size is empty).
  [[nodiscard]] float scaleFactor() const;
  // Lays the root rectangle out for the current screen and camera. It runs when the
  // canvas wakes and starts, at the input step of every frame (so headless runs, which
  // draw nothing, see elements where they would be drawn) and before drawing, and it can
  // be called after a screen or camera change. Cheap when nothing changed. A canvas
  // inside another canvas is left alone.
  void refresh();
  // The first awake canvas on an active object, or null.
  [[nodiscard]] static Canvas* main();
  // The canvases to draw, bottom first: enabled, on active objects, not inside another
  // canvas (those draw as part of the outer one). Reuses `out`.
  static void inDrawOrder(std::vector<Canvas*>& out);
  // Refreshes every canvas inDrawOrder() lists, and returns that list in `out`.
  static void refreshAll(std::vector<Canvas*>& out);

 protected:
  void awake() override;
  void start() override { refresh(); }
  void onDestroy() override;

 private:
  void refreshFor(const Rect& picture, const Projection& view);
  // What the last refresh laid the canvas out from, with the transform's version after
  // it: when all of it is the same, the layout stands (it runs every frame).
  struct Fit {
    Rect picture;
    Vec3 eye;
    Rect viewport;
    float pixelsPerUnit = 0;
    Vec2 referenceResolution;
    float matchWidthOrHeight = 0;
    std::uint32_t version = 0;
    bool operator==(const Fit&) const = default;
  };
  Fit _fit;
  bool _fitted = false;
  // scaleFactor() for a picture and scaler: asked several times a frame.
  struct Scaled {
    Rect picture;
    Vec2 referenceResolution;
    float matchWidthOrHeight = 0;
    float scale = 1;
  };
  mutable Scaled _scaled{{0, 0, -1, -1}, {}, 0, 1};
};

}  // namespace engine
