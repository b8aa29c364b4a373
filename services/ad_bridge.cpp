#include "services/ad_bridge.h"

#include "engine/core/static_reset.h"

namespace letterloft {

float AdBridge::LastInterstitialTime = -9999.0f;
bool AdBridge::FirstTime = false;

ENGINE_STATIC_RESET(AdBridge) {
  AdBridge::LastInterstitialTime = -9999.0f;
  AdBridge::FirstTime = false;
}

void AdBridge::Init() { FirstTime = true; }

bool AdBridge::IsInterstitialReady() { return false; }

bool AdBridge::IsRewardedReady() { return false; }

void AdBridge::ShowInterstitial(kit::NoParam onClosed) { onClosed.invoke(); }

void AdBridge::ShowRewarded(kit::NoParam /*onSuccess*/, kit::NoParam onFail) { onFail.invoke(); }

void AdBridge::RequestBanner() {}

void AdBridge::DestroyBanner() {}

}  // namespace letterloft
