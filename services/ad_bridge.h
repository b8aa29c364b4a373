#pragma once
// The screens' facade over advertising.
//
// Stand-in until the ads issue brings the ad manager and its simulated mediation SDK: no
// ad is ever loaded, so nothing is ever shown. Completion callbacks still run where the
// caller needs them to go on (an interstitial that cannot show closes at once).
#include <functional>

#include "kit/no_param.h"

namespace letterloft {

class AdBridge {
 public:
  AdBridge() = delete;

  // Real seconds since start-up of the last interstitial shown; -9999 before the first.
  static float LastInterstitialTime;
  // Set by Init; nothing reads it.
  static bool FirstTime;

  // Called once when the game session wakes.
  static void Init();
  // No interstitial is ever loaded here.
  [[nodiscard]] static bool IsInterstitialReady();
  // No rewarded video is ever loaded here.
  [[nodiscard]] static bool IsRewardedReady();
  // Shows nothing and runs `onClosed` at once, as the real facade does when no ad can show.
  static void ShowInterstitial(kit::NoParam onClosed);
  // No video to show: runs `onFail` at once, so the caller's screen reflects the missing
  // ad; `onSuccess` never runs.
  static void ShowRewarded(kit::NoParam onSuccess, kit::NoParam onFail);
  // The banner requests of the ad manager; no banner exists yet, so both do nothing.
  static void RequestBanner();
  static void DestroyBanner();
};

}  // namespace letterloft
