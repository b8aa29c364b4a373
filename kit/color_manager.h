#pragma once
// Hosts every colour transition and canvas fade (on scaled time, so they slow down and
// stop with the time scale), and turns colour codes into colours.
//
// Destroying or deactivating the component drops its routines without their callbacks.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "kit/color_lerp.h"

namespace kit {

class ColorManager final : public engine::Component {
 public:
  // The host of colour routines: the last ColorManager to wake (null once destroyed).
  static ColorManager* instance;

  // Waits `delay` scaled seconds (at least to the next frame, even at 0), sets each live
  // target to `start`, moves it to `end` over `animTime` scaled seconds, then calls
  // `callBack`. A target destroyed meanwhile is skipped; the callback still runs.
  engine::RoutineHandle startLerp(engine::Ref<engine::Image> img, engine::Ref<engine::Text> txt,
                                  engine::Color start, engine::Color end, float animTime,
                                  float delay, NoParameterDelegate callBack);
  // Fades the group's alpha from its value after the delay to `target` over `animTime`
  // scaled seconds. Without a delay the first write happens before this returns.
  engine::RoutineHandle fadeCanvas(engine::Ref<engine::CanvasGroup> canvas, float target,
                                   float animTime, float delay);

  // "RRGGBB" or "RRGGBBAA" (hexadecimal, either case, no '#'), cached by the exact string.
  // Throws ArgumentError for anything else; nothing is cached then.
  [[nodiscard]] static engine::Color Color(const std::string& hex);
  // Channels 0..255.
  [[nodiscard]] static engine::Color Color(int R, int G, int B, int A);
  [[nodiscard]] static engine::Color Color(int R, int G, int B);
  // Opaque; each of R, G, B drawn from [0, 255), so no channel is exactly 1.
  [[nodiscard]] static engine::Color RandomColor();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  friend struct ColorManagerStatics;
  // Parsed codes; created on first use, replaced by an empty map when a manager wakes.
  static std::unique_ptr<std::unordered_map<std::string, engine::Color>> colorCache;
};

}  // namespace kit
