#include "app/run_settings.h"

#include "scenes/scenes.h"

#include "engine/loop/engine.h"
#include "engine/store/prefs.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/screen.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "services/simulated/simulated_ad_sdk.h"
#include "services/simulated/simulated_analytics_sdk.h"
#include "ui/development_helper.h"
#include "services/simulated/simulated_remote_config.h"
#include "services/simulated/simulated_sdks.h"

namespace letterloft {

namespace {
constexpr const char* kAnalyticsLog = "analytics.jsonl";
// A simulated device's screen is the whole picture, whatever its shape.
void applyDevice(const Options& o) {
  if (o.screen) {
    engine::Screen::set(o.screen->width, o.screen->height);
    engine::Screen::setPictureAspect(0);
  }
  if (o.safeArea)
    engine::Screen::setSafeArea({o.safeArea->x, o.safeArea->y, o.safeArea->width, o.safeArea->height});
  if (o.dpi) engine::Screen::setDpi(o.dpi->x, o.dpi->y);
}

void applyAdNetwork(const AdNetworkOptions& ads) {
  if (ads.offline)
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
  if (ads.fill) SimulatedAdSdk::setFillRate(*ads.fill);
  if (ads.latency) SimulatedAdSdk::setLoadLatency(*ads.latency);
  if (ads.expire) SimulatedAdSdk::setExpiry(*ads.expire);
  if (ads.rewardSeconds) SimulatedAdSdk::setRewardSeconds(*ads.rewardSeconds);
  if (ads.fail.empty()) return;
  SimulatedAdSdk::Failures f;
  for (const std::string& kind : ads.fail) {
    if (kind == "banner") f.banner = true;
    if (kind == "interstitial") f.interstitial = true;
    if (kind == "rewarded") f.rewarded = true;
    if (kind == "rewarded-play") f.play = true;
  }
  SimulatedAdSdk::setFailures(f);
}

}  // namespace

void applyRunSettings(const Options& o) {
  useSimulatedSdks();
  engine::JavaBridge::setStatic("android.os.Build$VERSION", "SDK_INT", o.androidSdk);
  for (const auto& p : o.prefs) {
    if (const int* i = std::get_if<int>(&p.value))
      engine::Prefs::SetInt(p.key, *i);
    else if (const float* f = std::get_if<float>(&p.value))
      engine::Prefs::SetFloat(p.key, *f);
    else
      engine::Prefs::SetString(p.key, std::get<std::string>(p.value));
  }
  // What the file and --pref stored, checked before the game reads it.
  PrefsManager::CheckStoredValues();
  // The services' own logs sit beside the stored settings, in the data dir.
  if (!engine::Prefs::path().empty())
    SimulatedAnalyticsSdk::setLogPath((engine::Prefs::path().parent_path() / kAnalyticsLog).string());
  applyDevice(o);
  applyAdNetwork(o.ads);
  DevelopmentHelper::DeveloperMode = o.dev;
  setRunLanguage(o.language, !o.headless);
  // Checked by the command line already (KEY=VALUE with a key), so these do not throw.
  for (const auto& r : o.remotes) SimulatedRemoteConfig::applyOption(r);
  for (const auto& r : o.remoteActives) {
    const auto eq = r.find('=');
    SimulatedRemoteConfig::setActiveValue(r.substr(0, eq), r.substr(eq + 1));
  }
}

void saveAtGameEnds(engine::Engine& engine) {
  (void)engine.onSceneLoaded().add([](const std::string&) {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // The scene's events go with it; the handlers ask for the engine when they run.
    const auto soon = [] {
      if (engine::Engine::exists()) engine::Engine::current().saveSoon();
    };
    gm->onGameWin += soon;
    gm->onGameOver += soon;
  });
}

std::optional<std::string> saveAtEnd(engine::Engine& engine) {
  if (engine.saveSettings()) return std::nullopt;
  return "the progress of this run is not saved: " + engine::Prefs::saveProblem();
}

}  // namespace letterloft
