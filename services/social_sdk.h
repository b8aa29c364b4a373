#pragma once
// Starts the social-network SDK once per run and reports every launch to it as an app
// activation; while the SDK's own interface covers the game, the game's time stands
// still. Nothing else in the game calls the social SDK.
//
// The first copy to wake becomes `instance` and survives scene loads; a copy made by a
// later scene destroys its own object, but still reports one more activation while it
// wakes (the SDK is initialised by then).
#include "engine/core/component.h"

namespace letterloft {

class SocialSDK final : public engine::Component {
 public:
  // The copy that lives for the process (null until one wakes).
  static SocialSDK* instance;

  // The SDK's completion callback: an activation once initialised, otherwise a log line.
  static void InitCallback();
  // The SDK's hide-game callback: time scale 1 when the game is shown again, 0 while the
  // SDK's interface hides it. The tween clock (real time) goes on either way.
  static void OnHideGame(bool isGameShown);

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace letterloft
