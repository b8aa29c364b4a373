// The simulated ad SDK's core: its one instance, its state and reset, the delivery queue and
// the records of the trace hook.
#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/loop/engine.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "services/simulated/simulated_ad_sdk.h"
#include "services/simulated/simulated_ad_state.h"
#include "services/simulated/simulated_ad_view.h"

namespace letterloft {

using ad_sim::state;
using Args = std::vector<std::pair<std::string, std::string>>;

// Holds the one state of the simulation and runs its event queue. An event is queued with a due
// time and an order number, and the tick of each frame takes out those that are due, sorts them
// and runs them. Queuing an event or finishing a tick also brings the view up to date, making it
// first if need be, as long as an engine exists.
engine::Event<const AdSdkRecord&> SimulatedAdSdk::onRecord;

namespace ad_sim {

namespace {
State g_state;
}  // namespace

State& state() { return g_state; }

double now() { return engine::Engine::exists() ? engine::Time::realtimeSinceStartup() : 0.0; }

void schedule(double delay, std::function<void()> fire) {
  State& st = state();
  st.pending.push_back({now() + std::max(0.0, delay), st.nextOrder++, std::move(fire)});
  refreshView();
}

void record(bool event, std::string op, Args args) {
  SimulatedAdSdk::onRecord.invoke(AdSdkRecord{event, std::move(op), std::move(args)});
}

void refreshView() {
  if (!engine::Engine::exists()) return;
  State& st = state();
  if (!st.view) st.view = &SimulatedAdView::create();
  st.view->sync();
}

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// value, so 0.1 gives "0.1".
std::string text(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string text(bool v) { return v ? "true" : "false"; }

std::string text(AdMaxSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

}  // namespace ad_sim

SimulatedAdSdk& SimulatedAdSdk::instance() {
  static SimulatedAdSdk sdk;
  return sdk;
}

struct SimulatedAdSdkReset {
  static void run() {
    // Drops the pending events and the view reference along with the settings, so the next refresh
    // makes a new host.
    ad_sim::state() = ad_sim::State{};
    SimulatedAdSdk::instance().clearEvents();
    SimulatedAdSdk::onRecord.clear();
  }
};

ENGINE_STATIC_RESET(SimulatedAdSdk) { SimulatedAdSdkReset::run(); }

void SimulatedAdSdk::tick() {
  ad_sim::State& st = state();
  const double t = ad_sim::now();
  // Only what is due now; what these deliveries schedule waits for the next frame.
  std::vector<ad_sim::Pending> due;
  // Due events are moved out before any of them runs, because a handler may call schedule, which
  // appends to pending and could invalidate the iterators.
  for (auto it = st.pending.begin(); it != st.pending.end();) {
    if (it->due <= t) {
      due.push_back(std::move(*it));
      it = st.pending.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const ad_sim::Pending& a, const ad_sim::Pending& b) {
    // Due times 3.0, 2.5 and 3.0 with orders 7, 9 and 8 run as 9, 7, 8.
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (ad_sim::Pending& p : due) p.fire();
  ad_sim::refreshView();
}

}  // namespace letterloft
