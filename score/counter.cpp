/*
 * A marker subscribes to the progress bar's move event when it starts, and at each move recolours
 * its background from the x distance between the bar's center point and itself.
 */
#include "score/counter.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "score/progress_bar.h"

namespace letterloft {

engine::Text* Counter::firstChildText() const {
  engine::Transform* first = transform().childCount() > 0 ? transform().getChild(0) : nullptr;
  return first ? first->gameObject().getComponent<engine::Text>() : nullptr;
}

void Counter::setCount(int count) {
  // Looks the label up afresh instead of using text, so it also works before start has filled that
  // field.
  if (engine::Text* t = firstChildText()) t->text = std::to_string(count);
}

void Counter::start() {
  text = firstChildText();
  bg = getComponent<engine::Image>();
  ProgressBar* bar = ProgressBar::Instance;
  if (!bar) return;
  engine::Ref<Counter> self(this);
  bar->onBarMove.add([self] {
    if (self) self->handleBarMove();
  });
  // Sets the first colour at once, without waiting for the next move.
  handleBarMove();
}

void Counter::handleBarMove() {
  const ProgressBar* bar = ProgressBar::Instance;
  if (!bg || !bar || !bar->center) return;
  const float centerX = bar->center->position().x;
  const float x = transform().position().x;
  if (centerX >= x) {
    bg->color = activeColor;
    return;
  }
  // A bar of no length has no quarter step: the marker is simply not reached yet.
  const float quarter = bar->step * 0.25f;
  // With step 4 the quarter is 1: a center 0.5 to the left gives d 0.5, an even blend, and one 2
  // to the left is clamped to 1, fully passive.
  const float d = quarter > 0 ? engine::clamp01(std::fabs(centerX - x) / quarter) : 1.0f;
  bg->color = engine::Color::lerp(activeColor, passiveColor, d);
}

}  // namespace letterloft
