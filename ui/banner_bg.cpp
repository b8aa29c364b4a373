#include "ui/banner_bg.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "kit/moves.h"

namespace letterloft {

void BannerBG::start() {
  if (!kit::Moves::instance) {
    engine::Debug::LogWarning("BannerBG: no tween host; the banner backdrop stays where it is");
    return;
  }
  engine::Ref<BannerBG> self(this);
  kit::Moves::instance->executeWithDelay([self] {
    if (self) self->moveUp();
  });
}

void BannerBG::moveUp() {
  engine::Transform* parent = transform().parent();
  engine::Transform* grandParent = parent ? parent->parent() : nullptr;
  // At the top of the tree there is nothing to move above: leaving the canvas would hide it.
  if (!grandParent) return;
  transform().setParent(grandParent, true);
  transform().setAsLastSibling();
}

}  // namespace letterloft
