/*
 * Each frame places the scraps and sets their alpha from the share of the run time that has
 * passed; enabling the object starts the count at zero again.
 */
#include "field/balloon_burst.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderers.h"

namespace letterloft {

void BalloonBurst::setColor(engine::Color color) {
  for (auto* s : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true))
    s->color = color;
}

void BalloonBurst::onEnable() { _elapsed = 0; }

void BalloonBurst::update() {
  _elapsed += engine::Time::unscaledDeltaTime();
  const float p = std::min(_elapsed / time, 1.0f);
  // Fast start, slow end: the scraps are flung out, then drift.
  const float out = 1.0f - (1.0f - p) * (1.0f - p);
  for (auto& child : gameObject().children()) {
    engine::Transform& t = child->transform();
    const engine::Vec3 dir = t.localPosition().magnitude() > 0
                                 ? t.localPosition() / t.localPosition().magnitude()
                                 : engine::Vec3{0, 1, 0};
    // At p = 0.5, out is 0.75 and the scrap sits at 0.8375 of the radius; at p = 0 it is already
    // at 0.35. Only the length changes, so the next frame finds the same direction.
    t.setLocalPosition(dir * (radius * (0.35f + 0.65f * out)));
    if (auto* s = child->getComponent<engine::SpriteRenderer>()) s->color.a = 1.0f - p;
  }
  if (p >= 1.0f) engine::destroy(gameObject());
}

}  // namespace letterloft
