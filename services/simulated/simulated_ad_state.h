#pragma once
// The simulated ad SDK's state, shared by its source files (simulated_ad_*.cpp and the
// view). Not for use outside the simulation: callers go through SimulatedAdSdk.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "services/simulated/simulated_ad_sdk.h"

namespace letterloft {

class SimulatedAdView;

namespace ad_sim {

enum class Kind { Banner, Interstitial, Rewarded };
enum class Phase { Idle, Loading, Loaded, Showing };

struct Unit {
  std::optional<Kind> plugin;  // the plug-in loaded for the unit
  Phase phase = Phase::Idle;
  // Bumped by every change that makes pending completions of the unit stale.
  std::uint64_t generation = 0;
  AdMaxSize requested;                // banner: size of the pending request
  std::optional<AdMaxSize> onScreen;  // banner: the one shown
};

// An event waiting for its due time (seconds of the engine's clock).
struct Pending {
  double due = 0;
  std::uint64_t order = 0;
  std::function<void()> fire;
};

struct Settings {
  double fillRate = SimulatedAdSdk::kDefaultFillRate;
  double latency = SimulatedAdSdk::kDefaultLoadLatency;
  SimulatedAdSdk::Failures failures;
  double expiry = SimulatedAdSdk::kDefaultExpiry;
  double rewardSeconds = SimulatedAdSdk::kDefaultRewardSeconds;
};

struct Consent {
  AdConsentStatus status = AdConsentStatus::Unknown;
  bool canCollectPersonalInfo = false;
  bool shouldShowConsentDialog = false;
  std::optional<bool> gdprApplies;
};

struct State {
  Settings settings;
  Consent consent;
  bool initializing = false;
  bool initialized = false;
  std::map<std::string, Unit> units;
  std::vector<Pending> pending;
  std::uint64_t nextOrder = 0;
  // The full-screen ad on screen, its unit and, for a rewarded video, when its countdown
  // ends and whether its reward was delivered.
  AdShowing showing = AdShowing::None;
  std::string showingUnit;
  double rewardDue = 0;
  bool rewardDelivered = false;
  std::uint64_t showingId = 0;
  // Impressions so far: the simulated line items take turns.
  int impressions = 0;
  engine::Ref<SimulatedAdView> view;
};

State& state();

// The engine clock, in seconds.
[[nodiscard]] double now();
// Runs `fire` after `delay` seconds (0: at the next delivery). Makes the host on first use.
void schedule(double delay, std::function<void()> fire);
// Records a call or a delivered event.
void record(bool event, std::string op, std::vector<std::pair<std::string, std::string>> args);
// Makes sure the host object exists and shows the current state.
void refreshView();

[[nodiscard]] std::string text(double v);
[[nodiscard]] std::string text(bool v);
[[nodiscard]] std::string text(AdMaxSize s);

// The impression the simulation reports for an ad of `unit` shown now.
[[nodiscard]] AdImpressionData impressionFor(const std::string& unit);

}  // namespace ad_sim

}  // namespace letterloft
