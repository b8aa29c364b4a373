#include "ui/cloud_drift.h"

#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "session/game_manager.h"

namespace letterloft {

void CloudDrift::update() {
  // Outside play a screen covers the field: the sky holds still, so the picture does too
  // and the window draws nothing until something on the screen changes.
  if (!(maxX > minX) || !GameManager::IsPlaying) return;
  engine::Vec3 p = transform().localPosition();
  p.x += speed * engine::Time::unscaledDeltaTime();
  const float span = maxX - minX;
  while (p.x > maxX) p.x -= span;
  while (p.x < minX) p.x += span;
  transform().setLocalPosition(p);
}

}  // namespace letterloft
