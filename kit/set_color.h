#pragma once
// Paints the shared material of its object's renderer once, when it starts; every object
// that shares the material changes with it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kit {

class SetColor final : public engine::Component {
 public:
  engine::Color color = engine::Color::white;  // authored with the scene

 protected:
  void start() override;
};

}  // namespace kit
