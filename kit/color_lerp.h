#pragma once
// One colour transition of an interface image or text, on scaled time:
//
//   kit::ColorLerp l(image);
//   l.end = kit::ExtensionMethods::WithAlpha(l.end, 0);
//   l.animTime = 0.4f;
//   l.callBack = [] { ... };
//   l.run();
//
// run() copies the record into the routine, so later changes to it do not affect a
// running transition.
#include "engine/canvas/ui_elements.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "kit/no_param.h"

namespace kit {

// The colour transitions' callback; the same shape as NoParam.
using NoParameterDelegate = NoParam;

class ColorLerp {
 public:
  // Target an image: start = end = its colour. `ease` stays empty.
  explicit ColorLerp(engine::Image& i);
  // Target a text: start = end = its colour; `ease` = linear.
  explicit ColorLerp(engine::Text& t);

  // Carried for callers; no transition consults it.
  engine::Ease ease;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Text> txt;
  float animTime = 0;  // scaled seconds
  float delay = 0;     // scaled seconds
  engine::Color start, end;
  NoParameterDelegate callBack;

  // Starts the transition on ColorManager::instance; no handle is kept. The colour does
  // not change before the next frame, even without a delay. Throws std::logic_error when
  // no ColorManager has woken.
  void run() const;
  [[nodiscard]] static float linear(float par) { return par; }
};

}  // namespace kit
