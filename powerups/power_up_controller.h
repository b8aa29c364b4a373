#pragma once
// The power-up effects: gives the four colour meters their powers, announces a power and
// runs it.
//
// Partial: only the authored values that the balloons and glyphs read are here (the
// ceiling marker and the glyph's spin curve); the meters, the announcement and the four
// effects come with the power-ups issue.
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace letterloft {

class PowerUpController final : public engine::Component {
 public:
  static PowerUpController* Instance;

  // Scale curve of a letter glyph's full spin (authored).
  engine::AnimationCurve scaleEase;
  // The ceiling marker; the score power's delays are measured from its world y (authored).
  engine::Ref<engine::GameObject> ceiling;

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace letterloft
