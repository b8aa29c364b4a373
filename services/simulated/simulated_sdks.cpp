/*
 * Gathers the simulated SDKs into one Sdks::Choice and installs it.
 */
#include "services/simulated/simulated_sdks.h"

#include "services/simulated/simulated_ad_sdk.h"
#include "services/simulated/simulated_analytics_sdk.h"
#include "services/simulated/simulated_backend_sdk.h"
#include "services/simulated/simulated_remote_config.h"
#include "services/simulated/simulated_social_sdk.h"

namespace letterloft {

Sdks::Choice simulatedSdks() {
  // Each instance is a static object, so these pointers do not dangle when the returned Choice
  // goes, and repeated calls give the same ones.
  return {.ads = &SimulatedAdSdk::instance(),
          .backend = &SimulatedBackendSdk::instance(),
          .remoteConfig = &SimulatedRemoteConfig::instance(),
          .analytics = &SimulatedAnalyticsSdk::instance(),
          .social = &SimulatedSocialSdk::instance()};
}

void useSimulatedSdks() { Sdks::use(simulatedSdks()); }

}  // namespace letterloft
