#include "ui/cloud_drift.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace letterloft {

void CloudDrift::update() {
  if (!(maxX > minX)) return;
  engine::Vec3 p = transform().localPosition();
  p.x += speed * engine::Time::unscaledDeltaTime();
  const float span = maxX - minX;
  while (p.x > maxX) p.x -= span;
  while (p.x < minX) p.x += span;
  transform().setLocalPosition(p);
}

}  // namespace letterloft
