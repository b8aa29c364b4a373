/*
 * Fills a transition record from its target's current colour, so a caller sets just what should
 * differ, then hands copies of the fields to ColorManager.
 */
#include "kit/color_lerp.h"

#include <stdexcept>

#include "kit/color_manager.h"

namespace kit {

ColorLerp::ColorLerp(engine::Image& i) : img(i), start(i.color), end(i.color) {}

ColorLerp::ColorLerp(engine::Text& t)
    : ease(&ColorLerp::linear), txt(t), start(t.color), end(t.color) {}

void ColorLerp::run() const {
  if (!ColorManager::instance) throw std::logic_error("ColorLerp::run: no ColorManager has woken");
  (void)ColorManager::instance->startLerp(img, txt, start, end, animTime, delay, callBack);
}

}  // namespace kit
