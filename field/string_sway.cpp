#include "field/string_sway.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderers.h"

namespace letterloft {

void StringSway::start() {
  if (!line) return;
  _rest = line->points;
  _phase = transform().position().x * 1.7f;
}

void StringSway::update() {
  if (!line || _rest.size() < 2) return;
  _t += engine::Time::deltaTime();
  const float w = 2 * std::numbers::pi_v<float> / period;
  const float top = _rest.front().y, length = top - _rest.back().y;
  if (!(length > 0)) return;
  for (std::size_t i = 1; i < _rest.size(); ++i) {
    const float along = (top - _rest[i].y) / length;  // 0 at the knot, 1 at the end
    // The lower part lags the upper: the string bends instead of turning stiffly.
    const float swing = std::sin(static_cast<float>(_t) * w + _phase - along * 1.2f);
    line->points[i].x = _rest[i].x + amplitude * along * along * swing;
  }
}

}  // namespace letterloft
