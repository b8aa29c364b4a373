#pragma once
// The first-play tutorials (write a word, the progress bar, the thorn), each shown once
// per installation.
//
// Partial: only the instance is here. No tutorial is shown yet, so the first launch
// waits for the play button like every later one; the tutorials issue completes it.
#include "engine/core/component.h"

namespace letterloft {

class TutorialController final : public engine::Component {
 public:
  static TutorialController* Instance;

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace letterloft
