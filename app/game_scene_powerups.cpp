#include "app/scene_hooks.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "powerups/power_up_controller.h"

namespace letterloft::scene {

namespace {

// A glyph's spin when its balloon turns into a score balloon (1 s): it shrinks to 60 %
// halfway round, so the turn reads as a flip, and comes back to full size.
engine::AnimationCurve glyphSpin() { return {{0, 1, 0, 0}, {0.5f, 0.6f, 0, 0}, {1, 1, 0, 0}}; }

}  // namespace

void buildPowerUps(const FieldParts& field, const UiParts&) {
  auto& powers = engine::createGameObject("PowerUpController").addComponent<PowerUpController>();
  powers.scaleEase = glyphSpin();
  powers.ceiling = field.ceiling;
}

}  // namespace letterloft::scene
