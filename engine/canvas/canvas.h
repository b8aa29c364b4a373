#pragma once
// The interface canvas: maps reference units to the screen through a scaler and sits in
// world space at the camera's plane, so every interface element also has a world
// position. Put it on a root object made with createRectObject.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas final : public Component {
 public:
  // Scaler: reference resolution in canvas units and how to match the screen
  // (0 = match width, 1 = match height, blended logarithmically in between).
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Canvas units per window pixel is 1 / scaleFactor.
  [[nodiscard]] float scaleFactor() const;
  // Lays the root rectangle out for the current screen and camera; the engine calls it
  // every frame before input and rendering, and it can be called after a screen change.
  void refresh();
  [[nodiscard]] static Canvas* main();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace engine
