/*
 * Passes the screens' ad requests to WexaAdManager and holds interstitials to a minimum spacing.
 * The show methods store the caller's callbacks in the manager's static members first and then ask
 * the live manager to show, so the callbacks are in place before an ad can close.
 */
#include "services/ad_bridge.h"

#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "services/ad_sdk.h"
#include "services/sdks.h"
#include "services/wexa_ad_manager.h"

namespace letterloft {

// Far enough in the past that the first request passes the gap even at time 0.
float AdBridge::LastInterstitialTime = -9999.0f;
bool AdBridge::FirstTime = false;

ENGINE_STATIC_RESET(AdBridge) {
  AdBridge::LastInterstitialTime = -9999.0f;
  AdBridge::FirstTime = false;
}

void AdBridge::Init() { FirstTime = true; }

bool AdBridge::IsInterstitialReady() {
  return WexaAdManager::instance && WexaAdManager::instance->InterstitialReady();
}

bool AdBridge::IsRewardedReady() {
  return WexaAdManager::instance && WexaAdManager::instance->isRewardedReady();
}

bool AdBridge::IsAdOnScreen() { return Sdks::ads().onScreen() != AdShowing::None; }

void AdBridge::ShowInterstitial(kit::NoParam onClosed) {
  const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
  // With the last one at 100 s, a request at 115 s is answered at once and one at 120 s goes
  // through.
  if (now - LastInterstitialTime < kMinimumInterstitialGap) {
    onClosed.invoke();
    return;
  }
  LastInterstitialTime = now;
  WexaAdManager::OnInterstitialClosed = std::move(onClosed);
  if (WexaAdManager::instance) WexaAdManager::instance->ShowInterstitial();
}

void AdBridge::ShowRewarded(kit::NoParam onSuccess, kit::NoParam onFail) {
  WexaAdManager::OnRewardedFailed = std::move(onFail);
  WexaAdManager::OnRewardedSuccess = std::move(onSuccess);
  if (WexaAdManager::instance) WexaAdManager::instance->ShowRewarded();
}

}  // namespace letterloft
