/*
 * Keeps a pretend initialisation running on the engine's clock and reports its steps through
 * onOperation. Init stores the callbacks and a due time in g_state and hooks releaseDue into the
 * engine's after-input event; the first frame at or past the due time settles the outcome and
 * calls back. ActivateApp counts a launch only while that outcome is success. The settings and
 * simulateHide / simulateShow work on the same g_state, which the static reset returns to its
 * defaults.
 */
#include "services/simulated/simulated_social_sdk.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace letterloft {

namespace {

struct State {
  double initLatency = SimulatedSocialSdk::kDefaultInitLatency;
  bool initSucceeds = true;
  bool initialized = false;
  // The outstanding initialisation: due time on the engine clock, and its callbacks.
  bool pending = false;
  double due = 0;
  SimulatedSocialSdk::InitDelegate onInit;
  SimulatedSocialSdk::HideUnityDelegate onHide;
  int initCalls = 0;
  int activations = 0;
  // The engine whose frames release the completion (hooked once per Engine).
  const engine::Engine* hooked = nullptr;
};
State g_state;

void report(const char* op) { SimulatedSocialSdk::onOperation(op); }

void releaseDue() {
  if (!g_state.pending || !engine::Engine::exists()) return;
  if (engine::Engine::current().clock().now() < g_state.due) return;
  // Cleared before the callback runs, so an Init made from inside it starts a new wait instead of
  // returning early.
  g_state.pending = false;
  // The outcome is read now, not at Init, so setInitSucceeds still takes effect while an
  // initialisation is outstanding.
  g_state.initialized = g_state.initSucceeds;
  report(g_state.initialized ? "initialized" : "initFailed");
  // Taken out first: the callback may call Init again.
  auto callback = std::move(g_state.onInit);
  // A moved-from std::function has an unspecified value; this makes it empty.
  g_state.onInit = nullptr;
  if (callback) callback();
}

void hookFrames() {
  engine::Engine& e = engine::Engine::current();
  // Without this check every Init would add releaseDue to the event again.
  if (g_state.hooked == &e) return;
  g_state.hooked = &e;
  e.onAfterInput().add(releaseDue);
}

std::invalid_argument badSetting(std::string_view setting, const char* expected) {
  return std::invalid_argument("social SDK setting '" + std::string(setting) + "': expected " +
                               expected);
}

}  // namespace

engine::Event<const std::string&> SimulatedSocialSdk::onOperation;

ENGINE_STATIC_RESET(SimulatedSocialSdk) {
  g_state = State{};
  SimulatedSocialSdk::onOperation.clear();
}

SimulatedSocialSdk& SimulatedSocialSdk::instance() {
  static SimulatedSocialSdk sdk;
  return sdk;
}

bool SimulatedSocialSdk::IsInitialized() { return g_state.initialized; }

void SimulatedSocialSdk::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
  hookFrames();
  ++g_state.initCalls;
  g_state.onInit = std::move(onInitComplete);
  g_state.onHide = std::move(onHideUnity);
  report("init");
  // The first due time stands: Init at 2.0 and again at 2.1 with a latency of 0.3 completes once,
  // at 2.3, with the second call's callbacks.
  if (g_state.pending) return;
  g_state.pending = true;
  const double latency = g_state.initialized ? 0.0 : g_state.initLatency;
  g_state.due = engine::Engine::current().clock().now() + latency;
}

void SimulatedSocialSdk::ActivateApp() {
  if (!g_state.initialized) {
    engine::Debug::LogWarning(
        "simulated social SDK: app activation before initialisation, dropped");
    report("activateDropped");
    return;
  }
  ++g_state.activations;
  report("activateApp");
}

void SimulatedSocialSdk::setInitLatency(double seconds) { g_state.initLatency = seconds; }

void SimulatedSocialSdk::setInitSucceeds(bool succeeds) { g_state.initSucceeds = succeeds; }

void SimulatedSocialSdk::applySimulationSetting(std::string_view setting) {
  const auto eq = setting.find('=');
  if (eq == std::string_view::npos) throw badSetting(setting, "NAME=VALUE");
  const std::string_view name = setting.substr(0, eq), value = setting.substr(eq + 1);
  if (name == "init_latency") {
    double v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The whole value must parse: "0.5s" stops at the s and is refused. from_chars also reads
    // "inf" and "nan", which the isfinite test turns away.
    if (value.empty() || ec != std::errc{} || end != value.data() + value.size() ||
        !std::isfinite(v) || v < 0)
      throw badSetting(setting, "seconds (a number of 0 or more)");
    setInitLatency(v);
  } else if (name == "init_result" && (value == "ok" || value == "fail")) {
    setInitSucceeds(value == "ok");
  } else {
    // Also reached by a known name with an unknown value, such as init_result=maybe.
    throw badSetting(setting, "init_latency=SECONDS or init_result=ok|fail");
  }
}

void SimulatedSocialSdk::simulateHide() {
  report("hide");
  if (g_state.onHide) g_state.onHide(false);
}

void SimulatedSocialSdk::simulateShow() {
  report("show");
  if (g_state.onHide) g_state.onHide(true);
}

int SimulatedSocialSdk::initCalls() { return g_state.initCalls; }

int SimulatedSocialSdk::activations() { return g_state.activations; }

bool SimulatedSocialSdk::initPending() { return g_state.pending; }

}  // namespace letterloft
