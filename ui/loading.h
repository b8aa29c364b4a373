#pragma once
// The loading screen: a bar and its highlight fill in steps while the dictionary loads;
// once at least 5.5 s (scaled) have passed and the dictionary is ready, the scene "Game"
// is loaded.
#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace letterloft {

class Loading final : public engine::Component {
 public:
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Image> highlight;
  // Scales the interpolation factor of the fills (authored).
  float speed = 1;

  // Sets the ready flag; the letter-tree loader calls it once its threads have joined.
  static void SetGameReady();
  [[nodiscard]] static bool readyToLoadGame() { return _readyToLoadGame; }
  static void resetReadyFlag() { _readyToLoadGame = false; }

 protected:
  void update() override;

 private:
  static bool _readyToLoadGame;
  float _timer = 0;
};

}  // namespace letterloft
