// The SDKs behind the managers: a manager drives whichever SDK the run chose (here small
// recording stand-ins in place of the simulation), asking before any choice is a start-up
// fault that names the SDK, and no game folder or player reaches past the interfaces into
// the simulation.
#include "services/sdks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "services/analytics.h"
#include "services/analytics_sdk.h"
#include "services/simulated/simulated_sdks.h"
#include "services/social_network_sdk.h"
#include "services/social_sdk.h"
#include "services_fixture.h"

namespace services_test {
namespace {

using letterloft::Sdks;
using Names = std::vector<std::string>;

struct RecordingAnalytics final : letterloft::AnalyticsSdk {
  void LogEvent(const std::string& name) override { events.push_back(name); }
  Names events;
};

// Initialises at once, when asked.
struct RecordingSocial final : letterloft::SocialNetworkSdk {
  bool IsInitialized() override { return initialized; }
  void Init(InitDelegate onInitComplete, HideUnityDelegate) override {
    calls.push_back("init");
    initialized = true;
    onInitComplete();
  }
  void ActivateApp() override { calls.push_back("activateApp"); }
  bool initialized = false;
  Names calls;
};

class SdksTest : public ServicesTest {
 protected:
  ~SdksTest() override { letterloft::useSimulatedSdks(); }
};

TEST_F(SdksTest, TheManagersDriveTheChosenSdks) {
  RecordingAnalytics analytics;
  RecordingSocial social;
  Sdks::Choice choice = letterloft::simulatedSdks();
  choice.analytics = &analytics;
  choice.social = &social;
  Sdks::use(choice);

  letterloft::Analytics::CheckScore(60);
  EXPECT_EQ(analytics.events, (Names{"Score_Reached_10", "Score_Reached_50"}));

  engine::createGameObject("SocialSDK").addComponent<letterloft::SocialSDK>();
  EXPECT_EQ(social.calls, (Names{"init", "activateApp"}));
}

TEST_F(SdksTest, AskingBeforeAnyChoiceNamesTheMissingSdk) {
  Sdks::use({});
  const auto message = [](auto ask) -> std::string {
    try {
      ask();
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_NE(message([] { (void)Sdks::ads(); }).find("no ad SDK chosen"), std::string::npos);
  EXPECT_NE(message([] { (void)Sdks::backend(); }).find("no back-end SDK chosen"), std::string::npos);
  EXPECT_NE(message([] { (void)Sdks::remoteConfig(); }).find("no remote-configuration SDK chosen"),
            std::string::npos);
  EXPECT_NE(message([] { (void)Sdks::analytics(); }).find("no analytics SDK chosen"), std::string::npos);
  EXPECT_NE(message([] { (void)Sdks::social(); }).find("no social-network SDK chosen"), std::string::npos);
}

// The simulation is chosen at start; the game's folders, the kit and the players name
// only the interfaces.
TEST(SdksLayout, OnlyTheSimulationIncludesItself) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(LETTERLOFT_ASSET_DIR).parent_path();
  const fs::path simulation = root / "services" / "simulated";
  Names offenders;
  for (const char* folder : {"game", "language", "field", "word", "score", "powerups", "tutorial", "ui",
                             "session", "scenes", "services", "kit", "players"}) {
    ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& p = entry.path();
      if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
      if (p.parent_path() == simulation) continue;
      std::ifstream in(p);
      for (std::string line; std::getline(in, line);)
        if (line.find("#include \"services/simulated/") != std::string::npos)
          offenders.push_back(fs::relative(p, root).string() + ": " + line);
    }
  }
  EXPECT_EQ(offenders, Names{});
}

}  // namespace
}  // namespace services_test
