#include "app/run_settings.h"

#include "engine/core/prefs.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/screen.h"
#include "services/simulated_analytics_sdk.h"
#include "services/simulated_remote_config.h"

namespace letterloft {

namespace {
constexpr const char* kAnalyticsLog = "analytics.jsonl";
}  // namespace

void applyRunSettings(const Options& o) {
  engine::JavaBridge::setStatic("android.os.Build$VERSION", "SDK_INT", o.androidSdk);
  for (const auto& p : o.prefs) {
    if (const int* i = std::get_if<int>(&p.value))
      engine::Prefs::SetInt(p.key, *i);
    else if (const float* f = std::get_if<float>(&p.value))
      engine::Prefs::SetFloat(p.key, *f);
    else
      engine::Prefs::SetString(p.key, std::get<std::string>(p.value));
  }
  // The services' own logs sit beside the stored settings, in the data dir.
  if (!engine::Prefs::path().empty())
    SimulatedAnalyticsSdk::setLogPath((engine::Prefs::path().parent_path() / kAnalyticsLog).string());
  if (o.screen) engine::Screen::set(o.screen->width, o.screen->height);
  if (o.safeArea)
    engine::Screen::setSafeArea({o.safeArea->x, o.safeArea->y, o.safeArea->width, o.safeArea->height});
  if (o.dpi) engine::Screen::setDpi((o.dpi->x + o.dpi->y) / 2);
  if (o.ads.offline)
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
  // Checked by the command line already (KEY=VALUE with a key), so these do not throw.
  for (const auto& r : o.remotes) SimulatedRemoteConfig::applyOption(r);
}

}  // namespace letterloft
