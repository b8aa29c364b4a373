/*
 * Runs or stops a list of tweens in order, skipping null entries.
 */
#include "kit/move_animation.h"

namespace kit {

void MoveAnimation::startAnimation() {
  for (auto& m : moves)
    if (m) m->start();
}

void MoveAnimation::stopAnimation() {
  for (auto& m : moves)
    if (m) m->stop();
}

}  // namespace kit
