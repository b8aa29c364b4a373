/*
 * Plays the part of an ad SDK without a network service: calls are recorded, outcomes come from
 * the settings in the shared ad_sim state, and events arrive through its scheduler. Each ad unit
 * moves between idle, loading, loaded and showing. A unit's generation number rises whenever its
 * situation changes, and scheduled completions carry the number they were made with, so a late one
 * recognises that it is stale and does nothing. The plug-ins for a unit must be loaded and
 * initialization finished before a load can fill.
 */
#include "services/simulated/simulated_ad_sdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/screen.h"
#include "services/simulated/simulated_ad_state.h"

namespace letterloft {

using ad_sim::Kind;
using ad_sim::Phase;
using ad_sim::state;
using Args = std::vector<std::pair<std::string, std::string>>;

namespace {

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Banner:
      return "banner";
    case Kind::Interstitial:
      return "interstitial";
    case Kind::Rewarded:
      return "rewarded";
  }
  return "";
}

bool failsByKind(Kind k) {
  // One switch per ad kind; when it is set, every load of that kind which gets as far as this test
  // fails.
  const SimulatedAdSdk::Failures& f = state().settings.failures;
  return k == Kind::Banner ? f.banner : k == Kind::Interstitial ? f.interstitial : f.rewarded;
}

// The fill roll; the generator is drawn only when the outcome is not certain.
bool fills() {
  const double p = state().settings.fillRate;
  if (p >= 1) return true;
  if (p <= 0) return false;
  return engine::Random::value() < p;
}

// Why a load asked for now fails, or nothing when it will fill.
std::optional<std::string> loadFailure(const ad_sim::Unit& u, Kind kind) {
  // The first reason that applies is the one reported. The fill roll stands last, so a random
  // number is drawn only for a load that nothing else stops.
  if (!state().initialized) return std::string("SDK not initialized");
  if (u.plugin != kind)
    return std::string("no ") + kindName(kind) + " plug-in loaded for this ad unit";
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
    return std::string("no connection");
  if (failsByKind(kind)) return std::string("simulated failure");
  if (!fills()) return std::string("no fill");
  return std::nullopt;
}

void deliver(const char* op, Args args, const std::function<void()>& invoke) {
  // Recorded before the handlers run, so calls they make back into the SDK appear after the event
  // that caused them. The first argument is true for events and false for calls made by the game.
  ad_sim::record(true, op, std::move(args));
  invoke();
}

void deliverImpression(const std::string& unit) {
  const AdImpressionData data = ad_sim::impressionFor(unit);
  Args args{{"adUnitId", unit}, {"adGroupName", data.adGroupName}};
  // Unknown revenue is recorded as an empty text, while the handlers receive the optional itself
  // and can tell it from zero.
  args.emplace_back("publisherRevenue",
                    data.publisherRevenue ? ad_sim::text(*data.publisherRevenue) : "");
  deliver("onImpressionTracked", std::move(args),
          [&] { SimulatedAdSdk::instance().onImpressionTracked.invoke(unit, data); });
}

void expireLater(const std::string& unit, Kind kind, std::uint64_t generation) {
  const double after = state().settings.expiry;
  // An expiry of 0 or less means that ads do not expire.
  if (after <= 0) return;
  ad_sim::schedule(after, [unit, kind, generation] {
    ad_sim::Unit& u = state().units[unit];
    // Showing the ad or starting a new load raises the generation. An ad filled at generation 3
    // and then shown is at 4, so the timer made with 3 leaves it alone.
    if (u.generation != generation || u.phase != Phase::Loaded) return;
    // Idle before the event goes out, so a handler can request a replacement at once; the
    // full-screen requests start a load only from idle.
    u.phase = Phase::Idle;
    ++u.generation;
    if (kind == Kind::Interstitial)
      deliver("onInterstitialExpired", {{"adUnitId", unit}},
              [&] { SimulatedAdSdk::instance().onInterstitialExpired.invoke(unit); });
    else
      deliver("onRewardedExpired", {{"adUnitId", unit}},
              [&] { SimulatedAdSdk::instance().onRewardedExpired.invoke(unit); });
  });
}

void failLoad(const std::string& unit, Kind kind, const std::string& error) {
  ad_sim::Unit& u = state().units[unit];
  // Also set before the event, which lets a failure handler retry straight away.
  u.phase = Phase::Idle;
  Args args{{"adUnitId", unit}, {"error", error}};
  if (kind == Kind::Banner)
    deliver("onBannerFailed", std::move(args),
            [&] { SimulatedAdSdk::instance().onBannerFailed.invoke(unit, error); });
  else if (kind == Kind::Interstitial)
    deliver("onInterstitialFailed", std::move(args),
            [&] { SimulatedAdSdk::instance().onInterstitialFailed.invoke(unit, error); });
  else
    deliver("onRewardedFailed", std::move(args),
            [&] { SimulatedAdSdk::instance().onRewardedFailed.invoke(unit, error); });
}

void fillLoad(const std::string& unit, Kind kind) {
  ad_sim::Unit& u = state().units[unit];
  u.phase = Phase::Loaded;
  if (kind == Kind::Banner) {
    // A banner appears as soon as it fills, with no separate show call. The size must be stored
    // before the view is refreshed. This branch returns before the expiry timer, so banners do not
    // expire.
    u.onScreen = u.requested;
    ad_sim::refreshView();
    const auto height = static_cast<float>(u.requested.height);
    deliver("onBannerLoaded", {{"adUnitId", unit}, {"height", ad_sim::text(double{height})}},
            [&] { SimulatedAdSdk::instance().onBannerLoaded.invoke(unit, height); });
    deliverImpression(unit);
    return;
  }
  // Scheduled before the loaded event, while the generation is still that of this load; a handler
  // that shows the ad at once raises it and so retires the timer.
  expireLater(unit, kind, u.generation);
  if (kind == Kind::Interstitial)
    deliver("onInterstitialLoaded", {{"adUnitId", unit}},
            [&] { SimulatedAdSdk::instance().onInterstitialLoaded.invoke(unit); });
  else
    deliver("onRewardedLoaded", {{"adUnitId", unit}},
            [&] { SimulatedAdSdk::instance().onRewardedLoaded.invoke(unit); });
}

// Starts a load of `unit`; its outcome is decided now and delivered after the latency.
// Any pending completion of the unit goes stale.
void startLoad(const std::string& unit, Kind kind) {
  ad_sim::Unit& u = state().units[unit];
  u.phase = Phase::Loading;
  // If this makes the generation 5 and DestroyBanner raises it to 6 during the latency, the
  // completion made with 5 is dropped and neither a loaded nor a failed event is sent.
  const std::uint64_t generation = ++u.generation;
  // Evaluated at the request: a connection that returns, or an initialization that completes,
  // during the latency does not rescue this load.
  std::optional<std::string> failure = loadFailure(u, kind);
  ad_sim::schedule(state().settings.latency, [unit, kind, generation, failure] {
    if (state().units[unit].generation != generation) return;
    if (failure)
      failLoad(unit, kind, *failure);
    else
      fillLoad(unit, kind);
  });
}

void loadPlugins(const char* op, const std::vector<std::string>& units, Kind kind) {
  std::string list;
  for (const std::string& u : units) list += (list.empty() ? "" : ",") + u;
  ad_sim::record(false, op, {{"adUnits", list}});
  // A unit has one plug-in kind at a time, so loading another kind for the same unit replaces the
  // earlier one, and loads of the earlier kind then fail.
  for (const std::string& u : units) state().units[u].plugin = kind;
}

std::string describe(const AdMediatedNetwork& n) {
  // Built-in networks are described by their name, others by their adapter class, followed by the
  // mediation options as name=value parts separated by spaces.
  std::string s = n.builtIn ? toString(*n.builtIn) : n.adapterConfigurationClassName;
  for (const auto& [name, value] : n.mediationOptions)
    s += (s.empty() ? "" : " ") + name + "=" + value;
  return s;
}

// Whether a full-screen ad of `unit` can go on screen now; warns when not.
bool canShow(const std::string& unit, const char* what) {
  // Only one full-screen ad can be up at a time, whatever its kind or unit. The caller must ask
  // this before it changes any state, because a refusal sends no event, only the warning.
  if (state().showing != AdShowing::None) {
    engine::Debug::LogWarning(std::string("simulated ad SDK: an ad is already on screen; ") + what +
                              " not shown");
    return false;
  }
  if (state().units[unit].phase != Phase::Loaded) {
    engine::Debug::LogWarning(std::string("simulated ad SDK: no ") + what + " loaded for " + unit);
    return false;
  }
  return true;
}

bool queryLoaded(const char* op, const std::string& unit, Kind kind) {
  const ad_sim::Unit& u = state().units[unit];
  // A unit whose plug-in is of another kind answers false even when it holds a loaded ad.
  const bool answer = u.plugin == kind && u.phase == Phase::Loaded;
  ad_sim::record(false, op, {{"adUnitId", unit}, {"answer", ad_sim::text(answer)}});
  return answer;
}

}  // namespace

void SimulatedAdSdk::InitializeSdk(const AdSdkConfiguration& config) {
  Args args{{"logLevel", toString(config.logLevel)}, {"adUnitId", config.adUnitId}};
  for (std::size_t i = 0; i < config.mediatedNetworks.size(); ++i)
    args.emplace_back("network" + std::to_string(i), describe(config.mediatedNetworks[i]));
  ad_sim::record(false, "InitializeSdk", std::move(args));
  // A repeated call is still recorded but starts nothing, whether initialization is pending or
  // done, so onSdkInitialized is scheduled once.
  if (state().initializing || state().initialized) return;
  state().initializing = true;
  ad_sim::schedule(state().settings.latency, [unit = config.adUnitId] {
    state().initializing = false;
    // Set before the event, so handlers find the SDK initialized and the loads they request are
    // not refused for that reason.
    state().initialized = true;
    deliver("onSdkInitialized", {{"adUnitId", unit}}, [&] { instance().onSdkInitialized.invoke(unit); });
  });
}

bool SimulatedAdSdk::IsSdkInitialized() { return state().initialized; }

void SimulatedAdSdk::LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnits) {
  loadPlugins("LoadBannerPluginsForAdUnits", adUnits, Kind::Banner);
}

void SimulatedAdSdk::LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits) {
  loadPlugins("LoadInterstitialPluginsForAdUnits", adUnits, Kind::Interstitial);
}

void SimulatedAdSdk::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) {
  loadPlugins("LoadRewardedVideoPluginsForAdUnits", adUnits, Kind::Rewarded);
}

void SimulatedAdSdk::RequestBanner(const std::string& adUnitId, AdPosition position,
                                   AdMaxSize maxSize) {
  ad_sim::record(false, "RequestBanner",
                 {{"adUnitId", adUnitId},
                  {"position", toString(position)},
                  {"maxSize", ad_sim::text(maxSize)}});
  // Must be stored before the load starts: the fill takes the banner's size and reported height
  // from here. A banner request is accepted in any phase and supersedes a load still pending.
  state().units[adUnitId].requested = maxSize;
  startLoad(adUnitId, Kind::Banner);
}

void SimulatedAdSdk::DestroyBanner(const std::string& adUnitId) {
  ad_sim::record(false, "DestroyBanner", {{"adUnitId", adUnitId}});
  ad_sim::Unit& u = state().units[adUnitId];
  u.onScreen.reset();
  u.phase = Phase::Idle;
  // Makes a load still in its latency stale, so a destroyed banner does not reappear when that
  // load would have filled.
  ++u.generation;
  ad_sim::refreshView();
}

void SimulatedAdSdk::RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                                           const std::string& userDataKeywords) {
  ad_sim::record(
      false, "RequestInterstitialAd",
      {{"adUnitId", adUnitId}, {"keywords", keywords}, {"userDataKeywords", userDataKeywords}});
  // A request while the unit is loading, loaded or showing is recorded and otherwise ignored,
  // which leaves the pending completion or the ready ad valid.
  if (state().units[adUnitId].phase == Phase::Idle) startLoad(adUnitId, Kind::Interstitial);
}

bool SimulatedAdSdk::IsInterstitialReady(const std::string& adUnitId) {
  return queryLoaded("IsInterstitialReady", adUnitId, Kind::Interstitial);
}

void SimulatedAdSdk::ShowInterstitialAd(const std::string& adUnitId) {
  ad_sim::record(false, "ShowInterstitialAd", {{"adUnitId", adUnitId}});
  if (!canShow(adUnitId, "interstitial")) return;
  ad_sim::State& st = state();
  ad_sim::Unit& u = st.units[adUnitId];
  u.phase = Phase::Showing;
  // Retires the expiry timer that was set when the ad filled.
  ++u.generation;
  st.showing = AdShowing::Interstitial;
  st.showingUnit = adUnitId;
  ++st.showingId;
  // The shown event and the impression go through the scheduler with no delay, after the showing
  // state above is complete, so their handlers see the ad as on screen.
  ad_sim::schedule(0, [adUnitId] {
    deliver("onInterstitialShown", {{"adUnitId", adUnitId}},
            [&] { instance().onInterstitialShown.invoke(adUnitId); });
    deliverImpression(adUnitId);
  });
}

void SimulatedAdSdk::RequestRewardedVideo(const std::string& adUnitId, const std::string& keywords,
                                          const std::string& userDataKeywords, double latitude,
                                          double longitude, const std::string& customerId) {
  ad_sim::record(false, "RequestRewardedVideo",
                 {{"adUnitId", adUnitId},
                  {"keywords", keywords},
                  {"userDataKeywords", userDataKeywords},
                  {"latitude", ad_sim::text(latitude)},
                  {"longitude", ad_sim::text(longitude)},
                  {"customerId", customerId}});
  if (state().units[adUnitId].phase == Phase::Idle) startLoad(adUnitId, Kind::Rewarded);
}

bool SimulatedAdSdk::HasRewardedVideo(const std::string& adUnitId) {
  return queryLoaded("HasRewardedVideo", adUnitId, Kind::Rewarded);
}

void SimulatedAdSdk::ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) {
  ad_sim::record(false, "ShowRewardedVideo", {{"adUnitId", adUnitId}, {"customData", customData}});
  if (!canShow(adUnitId, "rewarded video")) return;
  ad_sim::State& st = state();
  ad_sim::Unit& u = st.units[adUnitId];
  // Raised before the branch, so the expiry timer is retired whether the video plays or fails.
  ++u.generation;
  if (st.settings.failures.play) {
    // A failed play uses up the loaded ad: the unit is idle again and needs a new request. The
    // showing state is untouched, so other ads are not blocked.
    u.phase = Phase::Idle;
    ad_sim::schedule(0, [adUnitId] {
      const std::string error = "simulated failure to play";
      deliver("onRewardedFailedToPlay", {{"adUnitId", adUnitId}, {"error", error}},
              [&] { instance().onRewardedFailedToPlay.invoke(adUnitId, error); });
    });
    return;
  }
  u.phase = Phase::Showing;
  st.showing = AdShowing::Rewarded;
  st.showingUnit = adUnitId;
  // An absolute time on the simulation's clock: shown at 20 with 15 reward seconds, the reward is
  // due at 35.
  st.rewardDue = ad_sim::now() + st.settings.rewardSeconds;
  st.rewardDelivered = false;
  const std::uint64_t id = ++st.showingId;
  ad_sim::schedule(0, [adUnitId] {
    deliver("onRewardedShown", {{"adUnitId", adUnitId}}, [&] { instance().onRewardedShown.invoke(adUnitId); });
    deliverImpression(adUnitId);
  });
  ad_sim::schedule(st.settings.rewardSeconds, [id] {
    ad_sim::State& s = state();
    // The id ties this timer to one showing. If the video has ended, or another ad has been shown
    // since and raised the id, no reward is given here; rewardDelivered keeps one showing from
    // paying twice.
    if (s.showingId != id || s.showing != AdShowing::Rewarded || s.rewardDelivered) return;
    s.rewardDelivered = true;
    // Copied because a handler may change the showing state while the event is still being
    // delivered.
    const std::string unit = s.showingUnit;
    deliver("onRewardedReceivedReward", {{"adUnitId", unit}, {"label", "coins"}, {"amount", "1"}},
            [&] { instance().onRewardedReceivedReward.invoke(unit, "coins", 1.0f); });
  });
}

bool SimulatedAdSdk::CanCollectPersonalInfo() {
  // The consent queries answer from the simulated consent state and record the answer with the
  // call; they neither wait for initialization nor change anything.
  const bool answer = state().consent.canCollectPersonalInfo;
  ad_sim::record(false, "CanCollectPersonalInfo", {{"answer", ad_sim::text(answer)}});
  return answer;
}

AdConsentStatus SimulatedAdSdk::CurrentConsentStatus() {
  const AdConsentStatus answer = state().consent.status;
  ad_sim::record(false, "CurrentConsentStatus", {{"answer", toString(answer)}});
  return answer;
}

bool SimulatedAdSdk::ShouldShowConsentDialog() {
  const bool answer = state().consent.shouldShowConsentDialog;
  ad_sim::record(false, "ShouldShowConsentDialog", {{"answer", ad_sim::text(answer)}});
  return answer;
}

std::optional<bool> SimulatedAdSdk::IsGdprApplicable() {
  const std::optional<bool> answer = state().consent.gdprApplies;
  // Three outcomes: an unset value is recorded as "unknown" and returned as an empty optional,
  // which the caller must tell apart from false.
  ad_sim::record(false, "IsGdprApplicable",
                 {{"answer", answer ? ad_sim::text(*answer) : "unknown"}});
  return answer;
}

}  // namespace letterloft
