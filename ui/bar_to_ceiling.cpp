/*
 * Measures, on each late update, the world distance from the element down to the ceiling's lower
 * face and sets it as the height in canvas units.
 */
#include "ui/bar_to_ceiling.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace letterloft {

void BarToCeiling::lateUpdate() {
  engine::RectTransform* rt = gameObject().rectTransform();
  if (!ceiling || !rt) return;
  const float perUnit = std::fabs(rt->lossyScale().y);  // world units per canvas unit
  // Written as a negation so that a NaN scale is refused along with zero, before the division.
  if (!(perUnit > 0)) return;
  const float bottom = ceiling->position().y - ceilingHalfHeight;
  const float height = (rt->position().y - bottom) / perUnit;
  // The tolerance avoids setting the size again for rounding noise.
  if (height > 0 && std::fabs(height - rt->sizeDelta().y) > 0.01f)
    rt->setSizeDelta({rt->sizeDelta().x, height});
}

}  // namespace letterloft
