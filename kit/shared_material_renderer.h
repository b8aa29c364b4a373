#pragma once
// A stand-in for a mesh renderer with a shared material: several objects hold the same
// SharedMaterial, and each one's renderer (sprite or glyph on the same object) shows the
// material's colour. Changing the material changes every object that shares it.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kit {

struct SharedMaterial {
  engine::Color color = engine::Color::white;
};

class SharedMaterialRenderer final : public engine::Component {
 public:
  // Shared with the other objects that use the material (authored with the scene).
  std::shared_ptr<SharedMaterial> sharedMaterial = std::make_shared<SharedMaterial>();

  // Copies the material's colour into this object's sprite or glyph renderer.
  void apply() const;

 protected:
  void start() override { apply(); }
  // Before rendering, so a change made during the frame shows in the same frame.
  void lateUpdate() override { apply(); }
};

}  // namespace kit
