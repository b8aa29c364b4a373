#pragma once
// Turns the back key (Escape on desktop) into one replaceable action. Whoever takes over
// the back key assigns onBackClicked; there is no action by default.
#include <functional>

#include "engine/core/component.h"

namespace letterloft {

class BackButtonController final : public engine::Component {
 public:
  using OnBackClicked = std::function<void()>;

  static BackButtonController* instance;

  // The one current back action (at most one; assigning replaces it).
  OnBackClicked onBackClicked;

  // Runs the current action, if there is one (also for an on-screen back button).
  void backClicked();
  // Does nothing and leaves the current action in place.
  void setDefaultAction();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;
};

}  // namespace letterloft
