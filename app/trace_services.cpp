/*
 * Turns engine and game events into trace lines: a handler starts a line, adds its fields and
 * passes it to write(). Each subscription leaves an undo closure in _detach, which
 * unsubscribeServices() runs. Screens are polled instead: watchScreens() gathers the objects, then
 * reportScreens() compares each one's state with the last one reported.
 */
#include "app/trace.h"

#include "scenes/screens.h"

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "game/prefs_manager.h"
#include "powerups/power_up_controller.h"
#include "services/simulated/simulated_ad_sdk.h"
#include "services/simulated/simulated_analytics_sdk.h"
#include "services/simulated/simulated_social_sdk.h"
#include "tutorial/tutorial_controller.h"

namespace letterloft {

namespace {

// Adds `handler` to a static event and remembers how to take it off again.
template <class E, class H>
void attach(std::vector<std::function<void()>>& detach, E& event, H handler) {
  const auto token = event.add(std::move(handler));
  // The closure keeps a reference to the event but its own copy of the token, so the event must
  // still exist when the undo runs.
  detach.push_back([&event, token] { event.remove(token); });
}

}  // namespace

// The handlers capture this, so unsubscribe before the Trace goes away. Subscribing twice without
// that would write every event twice.
void Trace::subscribeServices() {
  attach(_detach, engine::Time::onTimeScaleChanged(), [this](float value) {
    auto l = line("timescale");
    l.number("value", value, 3);
    write(l);
  });
  attach(_detach, SimulatedAnalyticsSdk::onEvent, [this](const std::string& name) {
    auto l = line("analytics");
    l.str("name", name);
    write(l);
  });
  attach(_detach, SimulatedSocialSdk::onOperation, [this](const std::string& op) {
    auto l = line("social");
    l.str("op", op);
    write(l);
  });
  subscribePlay();
}

void Trace::subscribePlay() {
  attach(_detach, SimulatedAdSdk::onRecord, [this](const AdSdkRecord& r) {
    auto l = line("ad");
    l.str("op", r.op);
    for (const auto& [name, value] : r.args) l.str(name, value);
    write(l);
  });
  attach(_detach, PowerUpController::OnPower, [this](BallonColor color, const std::string& op) {
    auto l = line("power");
    l.str("color", PrefsManager::ColorName(color)).str("op", op);
    write(l);
  });
  attach(_detach, TutorialController::onTutorial,
         [this](const std::string& key, const std::string& op) {
           auto l = line("tutorial");
           l.str("name", key).str("op", op);
           write(l);
         });
}

void Trace::unsubscribeServices() {
  for (auto& undo : _detach) undo();
  // Emptied so that a second call does not remove the same tokens again.
  _detach.clear();
}

// A scene's screens start hidden as far as the trace knows; the first frame's end reports
// the ones the scene shows.
void Trace::watchScreens() {
  _screens.clear();
  for (const scene::ScreenInfo& s : scene::kScreens)
    if (s.traced)
      if (engine::GameObject* o = engine::findObject(s.name, true)) _screens.push_back({s.name, o, false});
}

void Trace::reportScreens() {
  for (auto& s : _screens) {
    // A null object counts as closed. A screen active at the first report differs from its stored
    // false and gets one line, then none until it closes.
    const bool open = s.object && s.object->activeInHierarchy();
    if (open == s.open) continue;
    s.open = open;
    auto l = line("screen");
    l.str("name", s.name).boolean("open", open);
    write(l);
  }
}

}  // namespace letterloft
