#include "services/simulated/simulated_sdks.h"

#include "services/sdks.h"
#include "services/simulated/simulated_ad_sdk.h"
#include "services/simulated/simulated_analytics_sdk.h"
#include "services/simulated/simulated_backend_sdk.h"
#include "services/simulated/simulated_remote_config.h"
#include "services/simulated/simulated_social_sdk.h"

namespace letterloft {

void useSimulatedSdks() {
  Sdks::use({.ads = &SimulatedAdSdk::instance(),
             .backend = &SimulatedBackendSdk::instance(),
             .remoteConfig = &SimulatedRemoteConfig::instance(),
             .analytics = &SimulatedAnalyticsSdk::instance(),
             .social = &SimulatedSocialSdk::instance()});
}

}  // namespace letterloft
