#pragma once
// The normal mode's level progress bar: fills one step per found or skipped word.
//
// Partial: the instance and the bar object are here (the board coordinator holds the
// reference); the fill, the sliding marker and the numbered markers come with the
// scoring issue. For now the bar is shown in the normal mode and hidden in the endless
// mode when it starts.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace letterloft {

class ProgressBar final : public engine::Component {
 public:
  static ProgressBar* Instance;

  // The whole bar (authored).
  engine::Ref<engine::GameObject> progressBar;
  // World distance between two neighbouring numbered markers.
  float step = 0;
  // Raised whenever the bar's position is set; the numbered markers listen.
  engine::Event<> onBarMove;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace letterloft
