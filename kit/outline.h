#pragma once
// An outline effect's settings on an interface element: the colour of the outline (its
// alpha is what panels fade) and how far it is offset, in canvas units. The engine's
// renderer draws images and texts only, so the outline is carried for panels and scenes
// that configure one; it shows nothing on screen yet.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kit {

class Outline final : public engine::Component {
 public:
  engine::Color effectColor{0, 0, 0, 0.5f};
  engine::Vec2 effectDistance{1, -1};
};

}  // namespace kit
