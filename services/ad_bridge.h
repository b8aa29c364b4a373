#pragma once
// The screens' facade over advertising (WexaAdManager): readiness, the minimum gap
// between interstitials, and the replaceable completion callbacks (each show replaces the
// callbacks of the one before). Without a live manager nothing is ready and nothing is
// shown. Main thread.
#include "kit/no_param.h"

namespace letterloft {

class AdBridge {
 public:
  AdBridge() = delete;

  // Real seconds of the interstitial gap.
  static constexpr float kMinimumInterstitialGap = 20.0f;

  // Real seconds since start-up of the last ShowInterstitial that passed the gap (whether
  // or not an ad then showed); -9999 before the first.
  static float LastInterstitialTime;
  // Set by Init; nothing reads it.
  static bool FirstTime;

  // Called once when the game session wakes.
  static void Init();
  [[nodiscard]] static bool IsInterstitialReady();
  [[nodiscard]] static bool IsRewardedReady();
  // Whether a full-screen ad (interstitial or rewarded video) is on screen now.
  [[nodiscard]] static bool IsAdOnScreen();
  // Within the gap: shows nothing and runs `onClosed` at once. Otherwise `onClosed`
  // becomes the manager's OnInterstitialClosed and the manager shows the interstitial;
  // `onClosed` runs when the player dismisses it (not at all when none could show: the
  // caller asks IsInterstitialReady first).
  static void ShowInterstitial(kit::NoParam onClosed);
  // `onSuccess` / `onFail` become the manager's OnRewardedSuccess / OnRewardedFailed and
  // the manager shows the video: one of them runs when it closes, with or without the
  // reward. When no video is loaded neither runs (the manager requests one).
  static void ShowRewarded(kit::NoParam onSuccess, kit::NoParam onFail);
};

}  // namespace letterloft
