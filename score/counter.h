#pragma once
// One numbered marker of the progress bar (1, 2, 3 at the word positions). Its
// background is passiveColor while the sliding balloon is more than a quarter step to
// its left, blends to activeColor as the balloon comes within a quarter step, and stays
// activeColor once the balloon has reached it.
#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace letterloft {

class Counter final : public engine::Component {
 public:
  // 8-bit (20, 226, 209) and (241, 132, 109).
  static constexpr engine::Color kActiveColor{0.078431375f, 0.8862745f, 0.81960785f, 1};
  static constexpr engine::Color kPassiveColor{0.94509804f, 0.5176471f, 0.42745098f, 1};

  // The number (the first child's label) and the background (this object's image); taken
  // when the marker starts, or set by whoever builds it earlier.
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> bg;
  engine::Color activeColor = kActiveColor;
  engine::Color passiveColor = kPassiveColor;

  // Shows `count` in decimal on the first child's label.
  void setCount(int count);
  // ProgressBar::onBarMove: recolours the background for the balloon's place.
  void handleBarMove();

 protected:
  void start() override;

 private:
  [[nodiscard]] engine::Text* firstChildText() const;
};

}  // namespace letterloft
