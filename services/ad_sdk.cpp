/*
 * Detaches the handlers from the SDK's events, so a fresh start does not call listeners of the
 * previous run.
 */
#include "services/ad_sdk.h"

namespace letterloft {

void AdSdk::clearEvents() {
  // A braced list needs a single pointer type, so each loop holds events with equal argument
  // lists; an event added to the class must be added here too.
  for (auto* e : {&onSdkInitialized, &onConsentDialogFailed, &onBannerClicked, &onBannerExpanded,
                  &onBannerCollapsed, &onInterstitialLoaded, &onInterstitialShown, &onInterstitialClicked,
                  &onInterstitialDismissed, &onInterstitialExpired, &onRewardedLoaded, &onRewardedExpired,
                  &onRewardedShown, &onRewardedClicked, &onRewardedClosed, &onRewardedLeavingApplication})
    e->clear();
  for (auto* e : {&onBannerFailed, &onInterstitialFailed, &onRewardedFailed, &onRewardedFailedToPlay})
    e->clear();
  onImpressionTracked.clear();
  onConsentStatusChanged.clear();
  onConsentDialogLoaded.clear();
  onConsentDialogShown.clear();
  onBannerLoaded.clear();
  onRewardedReceivedReward.clear();
}

}  // namespace letterloft
