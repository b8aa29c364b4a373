#pragma once
// Makes the scale button on the same object deaf for `delay` seconds (real time) after
// each press, so a double tap runs its handlers once.
#include "engine/core/component.h"

namespace kit {
class ScaleButton;
}

namespace letterloft {

class AvoidMultiClick final : public engine::Component {
 public:
  float delay = 1.0f;

 protected:
  void start() override;

 private:
  void handleClick();
  kit::ScaleButton* _button = nullptr;  // on the same object; lives as long as this component
};

}  // namespace letterloft
