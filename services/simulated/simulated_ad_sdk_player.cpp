// The simulated ad SDK's player side: what its test ads show, their buttons, the consent
// state, and the impressions they report.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>

#include "services/simulated/simulated_ad_sdk.h"
#include "services/simulated/simulated_ad_state.h"

namespace letterloft {

using ad_sim::Phase;
using ad_sim::state;

namespace {

// Lets the view, its buttons and tests read and change the full-screen ad, the banners and the
// consent in the shared state. A close or a consent change alters the state at once, but the
// events that tell of it are only queued, and a later tick records each one and then runs its
// handlers. The data of an impression is built from a fixed table whose rows are taken in turn by
// a counter in the same state.
void deliverLater(const char* op, const std::string& unit,
                  engine::Event<const std::string&>& event) {
  // The closure keeps its own copy of the unit, so callers may pass a string that is cleared
  // before the delivery. The event is held by reference, which works because the events passed
  // here belong to the static instance.
  ad_sim::schedule(0, [op, unit, &event] {
    ad_sim::record(true, op, {{"adUnitId", unit}});
    event.invoke(unit);
  });
}

// The reward is the same for every unit. Its amount stands twice, as text for the record and as a
// float for the handlers, so a change must touch both.
void deliverReward(const std::string& unit) {
  ad_sim::schedule(0, [unit] {
    ad_sim::record(true, "onRewardedReceivedReward",
                   {{"adUnitId", unit}, {"label", "coins"}, {"amount", "1"}});
    SimulatedAdSdk::instance().onRewardedReceivedReward.invoke(unit, "coins", 1.0f);
  });
}

// The line items that the simulated mediation fills with, in turn: the SDK's own
// marketplace (revenue reported), a network with its price in the ad-group name, one with
// neither, and another priced one. Revenues are dollars per impression.
struct LineItem {
  const char* adGroupName;
  const char* networkName;
  double revenue;  // < 0: not reported
};
// The price in a group's name is per thousand impressions: 1.35 / 1000 gives the revenue 0.00135,
// and 0.80 / 1000 gives 0.0008.
constexpr std::array<LineItem, 4> kLineItems{{
    {"marketplace_auto_cpm", "marketplace", 0.00042},
    {"admob_tier2_1.35", "AdMob", 0.00135},
    {"applovin_flat", "AppLovin", -1},
    {"unityads_cpm_0.80", "EngineVendorAds", 0.0008},
}};

std::string impressionJson(const AdImpressionData& d) {
  rapidjson::StringBuffer buf;
  rapidjson::Writer<rapidjson::StringBuffer> w(buf);
  w.StartObject();
  w.Key("adunit_id");
  w.String(d.adUnitId.c_str());
  w.Key("adgroup_name");
  w.String(d.adGroupName.c_str());
  w.Key("network_name");
  w.String(d.networkName.c_str());
  w.Key("publisher_revenue");
  // The key is written in both cases, so a reader can tell a revenue that is not reported (null)
  // from one of zero.
  if (d.publisherRevenue)
    w.Double(*d.publisherRevenue);
  else
    w.Null();
  w.EndObject();
  return buf.GetString();
}

}  // namespace

namespace ad_sim {

AdImpressionData impressionFor(const std::string& unit) {
  // The counter is shared by all units and moves on with each call: at 5 it picks row 5 % 4 = 1
  // and becomes 6.
  const LineItem& item =
      kLineItems[static_cast<std::size_t>(state().impressions++) % kLineItems.size()];
  AdImpressionData d;
  d.adUnitId = unit;
  d.adGroupName = item.adGroupName;
  d.networkName = item.networkName;
  if (item.revenue >= 0) d.publisherRevenue = item.revenue;
  // Made last, because it is written from the fields filled above.
  d.json = impressionJson(d);
  return d;
}

}  // namespace ad_sim

AdShowing SimulatedAdSdk::showing() { return state().showing; }

bool SimulatedAdSdk::rewardCountdownDone() {
  const ad_sim::State& st = state();
  return st.showing == AdShowing::Rewarded && (st.rewardDelivered || ad_sim::now() >= st.rewardDue);
}

double SimulatedAdSdk::rewardSecondsLeft() {
  const ad_sim::State& st = state();
  if (st.showing != AdShowing::Rewarded || st.rewardDelivered) return 0;
  // With rewardDue at 12.0 and the clock at 9.5 this gives 2.5; at 12.1, with the reward still
  // undelivered, the lower bound turns -0.1 into 0.
  return std::max(0.0, st.rewardDue - ad_sim::now());
}

void SimulatedAdSdk::closeAd() {
  ad_sim::State& st = state();
  if (st.showing == AdShowing::None) return;
  const AdShowing was = st.showing;
  // A copy, because showingUnit is cleared below while the events still need the name.
  const std::string unit = st.showingUnit;
  ad_sim::Unit& u = st.units[unit];
  u.phase = Phase::Idle;
  ++u.generation;
  st.showing = AdShowing::None;
  st.showingUnit.clear();
  if (was == AdShowing::Interstitial) {
    deliverLater("onInterstitialDismissed", unit, instance().onInterstitialDismissed);
  } else {
    // A close in the frame the countdown ends, before its delivery, still earns it.
    if (!st.rewardDelivered && ad_sim::now() >= st.rewardDue) deliverReward(unit);
    // Set even when the close came too early to earn anything, so after a close the flag means
    // settled, not paid.
    st.rewardDelivered = true;
    // Queued after the reward, so its order number is higher and the reward's handlers run first.
    deliverLater("onRewardedClosed", unit, instance().onRewardedClosed);
  }
  ad_sim::refreshView();
}

void SimulatedAdSdk::clickAd() {
  const ad_sim::State& st = state();
  if (st.showing == AdShowing::Interstitial) {
    deliverLater("onInterstitialClicked", st.showingUnit, instance().onInterstitialClicked);
  } else if (st.showing == AdShowing::Rewarded) {
    deliverLater("onRewardedClicked", st.showingUnit, instance().onRewardedClicked);
  } else {
    // A test banner has no page to open: it expands and collapses again at once.
    for (const auto& [unit, u] : st.units) {
      // The map is ordered by unit name, so the press goes to the same banner that
      // anyBannerOnScreen picks for drawing. Events are only queued here, so no handler can change
      // the units during the walk.
      if (!u.onScreen) continue;
      deliverLater("onBannerClicked", unit, instance().onBannerClicked);
      deliverLater("onBannerExpanded", unit, instance().onBannerExpanded);
      deliverLater("onBannerCollapsed", unit, instance().onBannerCollapsed);
      return;
    }
  }
}

std::optional<AdMaxSize> SimulatedAdSdk::bannerOnScreen(const std::string& adUnitId) {
  // Uses find, since indexing would add an entry for a unit that was merely asked about.
  const auto it = state().units.find(adUnitId);
  return it == state().units.end() ? std::nullopt : it->second.onScreen;
}

std::optional<AdMaxSize> SimulatedAdSdk::anyBannerOnScreen() {
  for (const auto& [unit, u] : state().units)
    if (u.onScreen) return u.onScreen;
  return std::nullopt;
}

void SimulatedAdSdk::setConsent(AdConsentStatus status, bool canCollectPersonalInfo,
                                bool shouldShowConsentDialog, std::optional<bool> gdprApplies) {
  ad_sim::Consent& c = state().consent;
  const AdConsentStatus old = c.status;
  c = {status, canCollectPersonalInfo, shouldShowConsentDialog, gdprApplies};
  // A change of the other fields alone is stored without an event. Each event carries the values
  // of its own call, so two changes before the next tick are reported as two steps.
  if (old == status) return;
  ad_sim::schedule(0, [old, status, canCollectPersonalInfo] {
    ad_sim::record(true, "onConsentStatusChanged",
                   {{"oldStatus", toString(old)},
                    {"newStatus", toString(status)},
                    {"canCollectPersonalInfo", ad_sim::text(canCollectPersonalInfo)}});
    instance().onConsentStatusChanged.invoke(old, status, canCollectPersonalInfo);
  });
}

}  // namespace letterloft
