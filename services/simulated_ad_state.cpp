// The simulated ad SDK's core: its events, its state and reset, the delivery queue and
// the records of the trace hook.
#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/loop/engine.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "services/simulated_ad_sdk.h"
#include "services/simulated_ad_state.h"
#include "services/simulated_ad_view.h"

namespace letterloft {

using ad_sim::state;
using Args = std::vector<std::pair<std::string, std::string>>;

// These events are static, so their handlers would outlive an Engine if the reset below did not
// clear them; an event added here has to be added there too.
engine::Event<const std::string&> SimulatedAdSdk::onSdkInitialized;
engine::Event<const std::string&, const AdImpressionData&> SimulatedAdSdk::onImpressionTracked;
engine::Event<AdConsentStatus, AdConsentStatus, bool> SimulatedAdSdk::onConsentStatusChanged;
engine::Event<> SimulatedAdSdk::onConsentDialogLoaded;
engine::Event<const std::string&> SimulatedAdSdk::onConsentDialogFailed;
engine::Event<> SimulatedAdSdk::onConsentDialogShown;
engine::Event<const std::string&, float> SimulatedAdSdk::onBannerLoaded;
engine::Event<const std::string&, const std::string&> SimulatedAdSdk::onBannerFailed;
engine::Event<const std::string&> SimulatedAdSdk::onBannerClicked;
engine::Event<const std::string&> SimulatedAdSdk::onBannerExpanded;
engine::Event<const std::string&> SimulatedAdSdk::onBannerCollapsed;
engine::Event<const std::string&> SimulatedAdSdk::onInterstitialLoaded;
engine::Event<const std::string&, const std::string&> SimulatedAdSdk::onInterstitialFailed;
engine::Event<const std::string&> SimulatedAdSdk::onInterstitialShown;
engine::Event<const std::string&> SimulatedAdSdk::onInterstitialClicked;
engine::Event<const std::string&> SimulatedAdSdk::onInterstitialDismissed;
engine::Event<const std::string&> SimulatedAdSdk::onInterstitialExpired;
engine::Event<const std::string&> SimulatedAdSdk::onRewardedLoaded;
engine::Event<const std::string&, const std::string&> SimulatedAdSdk::onRewardedFailed;
engine::Event<const std::string&> SimulatedAdSdk::onRewardedExpired;
engine::Event<const std::string&> SimulatedAdSdk::onRewardedShown;
engine::Event<const std::string&> SimulatedAdSdk::onRewardedClicked;
engine::Event<const std::string&, const std::string&> SimulatedAdSdk::onRewardedFailedToPlay;
engine::Event<const std::string&, const std::string&, float>
    SimulatedAdSdk::onRewardedReceivedReward;
engine::Event<const std::string&> SimulatedAdSdk::onRewardedClosed;
engine::Event<const std::string&> SimulatedAdSdk::onRewardedLeavingApplication;
engine::Event<const AdSdkRecord&> SimulatedAdSdk::onRecord;

namespace ad_sim {

namespace {
State g_state;
}  // namespace

State& state() { return g_state; }

// schedule and tick both read this clock, so due times and the time they are compared with agree.
// Without an Engine it stands at 0.0, and a delay of 0.5 is then due at 0.5.
double now() { return engine::Engine::exists() ? engine::Time::realtimeSinceStartup() : 0.0; }

// Nothing fires here, even for a zero delay: the entry waits for a tick. The running number
// records the order of the calls for entries with equal due times. A negative delay counts as 0,
// so -1 asked for at 4.0 is due at 4.0.
void schedule(double delay, std::function<void()> fire) {
  State& st = state();
  st.pending.push_back({now() + std::max(0.0, delay), st.nextOrder++, std::move(fire)});
  refreshView();
}

void record(bool event, std::string op, Args args) {
  // The record is a temporary that ends with this call; a handler that wants to keep it must copy
  // it.
  SimulatedAdSdk::onRecord.invoke(AdSdkRecord{event, std::move(op), std::move(args)});
}

void refreshView() {
  if (!engine::Engine::exists()) return;
  State& st = state();
  // Made on first need, then reused through the stored pointer.
  if (!st.view) st.view = &SimulatedAdView::create();
  st.view->sync();
}

std::string text(double v) {
  char buf[64];
  // Without a precision, to_chars writes the shortest digits that read back as the same double,
  // with a point in any locale: 300.0 gives 300. The buffer is longer than any such result, so the
  // error code is not looked at.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string text(bool v) { return v ? "true" : "false"; }

std::string text(AdMaxSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

}  // namespace ad_sim

ENGINE_STATIC_RESET(SimulatedAdSdk) {
  ad_sim::state() = ad_sim::State{};
  // A braced list needs one element type, so events can share a loop only if their signatures
  // match: this one takes those that pass a single string, the next those that pass two, and the
  // rest are cleared singly.
  for (auto* e :
       {&SimulatedAdSdk::onSdkInitialized, &SimulatedAdSdk::onBannerClicked,
        &SimulatedAdSdk::onBannerExpanded, &SimulatedAdSdk::onBannerCollapsed,
        &SimulatedAdSdk::onInterstitialLoaded, &SimulatedAdSdk::onInterstitialShown,
        &SimulatedAdSdk::onInterstitialClicked, &SimulatedAdSdk::onInterstitialDismissed,
        &SimulatedAdSdk::onInterstitialExpired, &SimulatedAdSdk::onRewardedLoaded,
        &SimulatedAdSdk::onRewardedExpired, &SimulatedAdSdk::onRewardedShown,
        &SimulatedAdSdk::onRewardedClicked, &SimulatedAdSdk::onRewardedClosed,
        &SimulatedAdSdk::onRewardedLeavingApplication, &SimulatedAdSdk::onConsentDialogFailed})
    e->clear();
  for (auto* e : {&SimulatedAdSdk::onBannerFailed, &SimulatedAdSdk::onInterstitialFailed,
                  &SimulatedAdSdk::onRewardedFailed, &SimulatedAdSdk::onRewardedFailedToPlay})
    e->clear();
  SimulatedAdSdk::onImpressionTracked.clear();
  SimulatedAdSdk::onConsentStatusChanged.clear();
  SimulatedAdSdk::onConsentDialogLoaded.clear();
  SimulatedAdSdk::onConsentDialogShown.clear();
  SimulatedAdSdk::onBannerLoaded.clear();
  SimulatedAdSdk::onRewardedReceivedReward.clear();
  SimulatedAdSdk::onRecord.clear();
}

// Moves the due entries out of pending, sorts them and fires them. With entries due at 1.2 and
// 1.1, a frame at 1.25 takes both and fires the 1.1 one first; an entry due at 1.3 stays.
void SimulatedAdSdk::tick() {
  ad_sim::State& st = state();
  const double t = ad_sim::now();
  // Only what is due now; what these deliveries schedule waits for the next frame.
  std::vector<ad_sim::Pending> due;
  for (auto it = st.pending.begin(); it != st.pending.end();) {
    if (it->due <= t) {
      due.push_back(std::move(*it));
      // erase invalidates the old iterator and returns the next entry's, so only the other branch
      // steps forward.
      it = st.pending.erase(it);
    } else {
      ++it;
    }
  }
  // std::sort does not keep equal elements in place; the order number settles ties, so the earlier
  // schedule call fires first.
  std::sort(due.begin(), due.end(), [](const ad_sim::Pending& a, const ad_sim::Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // A delivery may call schedule, which appends to st.pending; looping over the separate list
  // keeps this iteration valid.
  for (ad_sim::Pending& p : due) p.fire();
  ad_sim::refreshView();
}

}  // namespace letterloft
