#pragma once
// SIMULATION of the social-network SDK: initialisation, app activation and the SDK's own
// interface covering the game. No network is reached. Initialisation completes after a
// latency in seconds of the engine's clock, on the main thread: due completions run once
// a frame, after input (Engine::onAfterInput), in the order they were asked for. Whether
// it then counts as initialised is a setting, so the failure branch can be exercised.
//
// Tests (and scripts through the lead's options) make the SDK's interface hide and show
// the game with simulateHide / simulateShow, which call the hide-game callback given to
// Init with false and true.
//
// Main thread only. State and settings are static and reset with every Engine: make
// settings after the Engine exists.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "services/social_network_sdk.h"

namespace letterloft {

// The one simulated SDK of the process (what useSimulatedSdks hands to the managers) is
// instance(): its SocialNetworkSdk side. The settings and the observation are static.
class SimulatedSocialSdk final : public SocialNetworkSdk {
 public:

  static constexpr double kDefaultInitLatency = 0.3;

  [[nodiscard]] static SimulatedSocialSdk& instance();

  [[nodiscard]] bool IsInitialized() override;
  // Starts the initialisation; `onInitComplete` runs once it is over (initialised or
  // not). A second Init while one is outstanding replaces both callbacks; one
  // completion follows. Init after success completes at once in the next release.
  void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) override;
  // Reports one launch of the app. Before initialisation the real SDK drops it: so does
  // this one (logged, not counted).
  void ActivateApp() override;

  // Settings.
  static void setInitLatency(double seconds);
  // false: the completion comes but the SDK stays uninitialised.
  static void setInitSucceeds(bool succeeds);
  // One setting "name=value", as a command line would give it:
  //   init_latency=SECONDS   init_result=ok|fail
  // Throws std::invalid_argument naming the setting and what was expected.
  static void applySimulationSetting(std::string_view setting);

  // The SDK's interface covers the game (false to the hide-game callback), or uncovers
  // it (true). Without a callback (no Init yet) nothing happens but the observer event.
  static void simulateHide();
  static void simulateShow();

  // What happened since the Engine was created.
  [[nodiscard]] static int initCalls();
  [[nodiscard]] static int activations();
  [[nodiscard]] static bool initPending();

  // Raised for every operation, with its name: "init" (asked), "initialized" or
  // "initFailed" (completion), "activateApp" (counted), "activateDropped" (before
  // initialisation), "hide", "show". The trace's "social" kind listens here.
  static engine::Event<const std::string&> onOperation;

 private:
  SimulatedSocialSdk() = default;
};

}  // namespace letterloft
