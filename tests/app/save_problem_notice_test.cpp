// A run whose saves fail: the player sees a band saying so, with the reason, for as long
// as it lasts; the run ends with exit code 1 and a line saying the progress is not saved.
// The band never lies over a button of a screen or of an ad, on any screen shape.
#include "scenes/save_problem_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/store/prefs.h"
#include "engine/render/draw_list.h"
#include "session/game_manager.h"
#include "kit/custom_button.h"
#include "services/simulated/simulated_ad_sdk.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveProblemNoticeTest, AFailingSaveIsShownWhileItLastsAndReportedAtTheEnd) {
  const fs::path dir = app_test::freshDir();
  const fs::path data = dir / "data";
  letterloft::Options o = app_test::headlessOptions(3, 600);
  o.autoplay = true;
  std::ostringstream err;
  letterloft::HeadlessSession session(o, {}, data, err);
  ASSERT_TRUE(session.ok()) << err.str();
  // Saves are written on the settings' writer thread, which a headless run outpaces: the
  // frame after the last write is over shows where saving stands.
  const auto afterTheWrite = [&session] {
    engine::Prefs::waitForSave();
    session.frame();
  };
  app_test::runFor(session, 7);  // into the game
  engine::GameObject* band = letterloft::PointerDriver::findActive("SaveProblemBand");
  EXPECT_EQ(band, nullptr) << "shown while saves succeed";

  fs::remove_all(data);  // every save fails from here on
  app_test::runFor(session, 20);
  afterTheWrite();
  band = letterloft::PointerDriver::findActive("SaveProblemBand");
  ASSERT_NE(band, nullptr);
  const auto* text = band->getComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, letterloft::SaveProblemNotice::message("No such file or directory"));

  fs::create_directories(data);  // the next try succeeds and the band goes
  app_test::runFor(session, 70);
  afterTheWrite();
  afterTheWrite();  // a retry that was due in the frame before
  EXPECT_EQ(letterloft::PointerDriver::findActive("SaveProblemBand"), nullptr);
  EXPECT_TRUE(fs::exists(data / "settings.txt"));

  fs::remove_all(data);
  engine::Prefs::SetInt("high_score", 99);  // progress the last save cannot keep
  EXPECT_EQ(session.finish(), 1);
  EXPECT_NE(err.str().find("letterloft: the progress of this run is not saved: Cannot write stored settings"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(session.finish(), 1) << "the same answer again";
}

}  // namespace

namespace {

// Whether `o` takes presses as a button: the game's buttons, the ads' and the toggles.
bool isButton(const engine::GameObject& o) {
  return o.getComponent<engine::Button>() || o.getComponent<kit::CustomButton>() ||
         o.getComponent<engine::Toggle>();
}

// The buttons drawn now, by name, with their boxes in window pixels.
std::vector<std::pair<std::string, engine::Rect>> drawnButtons(const engine::DrawList& list) {
  std::vector<std::pair<std::string, engine::Rect>> out;
  for (const engine::DrawItem& it : list.items) {
    const engine::GameObject* o = letterloft::PointerDriver::findActive(it.source);
    if (o && isButton(*o)) out.emplace_back(it.source, app_test::boxOf(it));
  }
  return out;
}

struct ShapeCase {
  const char* name;
  letterloft::ScreenSetting screen;
  std::optional<letterloft::SafeAreaSetting> safeArea;
  letterloft::DpiSetting dpi;
};

class SaveProblemLayoutTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  // The band shows and no drawn button lies under it; every button named is drawn and a
  // press reaches it. `under`: a full-screen ad is up, drawn over the band.
  void expectClear(letterloft::HeadlessSession& s, std::initializer_list<const char*> named,
                   bool under = false) {
    s.frame();
    const engine::DrawList& list = s.engine().buildDrawList();
    const engine::DrawItem* bandItem = app_test::drawnBy(list, "SaveProblemBand");
    ASSERT_NE(bandItem, nullptr) << "the band shows";
    const engine::Rect band = app_test::boxOf(*bandItem);
    EXPECT_GE(band.y, list.viewport.y + list.viewport.h -
                          (GetParam().safeArea ? GetParam().safeArea->y + GetParam().safeArea->height
                                               : list.viewport.h) - 0.5f)
        << "inside the safe area";
    const auto buttons = drawnButtons(list);
    for (const char* name : named) {
      const bool drawn = std::any_of(buttons.begin(), buttons.end(),
                                     [&](const auto& b) { return b.first == name; });
      EXPECT_TRUE(drawn) << name << " is drawn";
      const engine::GameObject* o = letterloft::PointerDriver::findActive(name);
      ASSERT_NE(o, nullptr) << name;
      EXPECT_TRUE(letterloft::PointerDriver::reachable(s.engine(), *o)) << name << " takes a press";
    }
    // The full-screen ad itself (a press on it clicks the ad) lies over everything: it must
    // be drawn over the band, checked below.
    for (const auto& [name, box] : buttons) {
      if (name == "TestInterstitial") continue;
      EXPECT_FALSE(app_test::overlap(band, box)) << "the band covers " << name;
    }
    if (under) {
      std::size_t bandAt = 0, adAt = 0;
      for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (list.items[i].source == "SaveProblemBand") bandAt = i;
        if (list.items[i].source == "TestInterstitial") adAt = i;
      }
      EXPECT_LT(bandAt, adAt) << "the ad is drawn over the band";
    }
  }
};

// On the three screen shapes, with saving failing: the start screen, play, the win screen,
// the interstitial (whose close button is the one the band used to cover) and the
// game-over screen keep every button clear of the band and pressable.
TEST_P(SaveProblemLayoutTest, TheBandCoversNoButtonOfAScreenOrAnAd) {
  const ShapeCase& c = GetParam();
  const fs::path data = app_test::freshDir() / "data";
  letterloft::Options o = app_test::headlessOptions(7, 600);
  o.screen = c.screen;
  o.safeArea = c.safeArea;
  o.dpi = c.dpi;
  std::ostringstream err;
  letterloft::HeadlessSession s(o, {}, data, err);
  ASSERT_TRUE(s.ok()) << err.str();
  while (s.engine().activeScene() != "Game") s.frame();
  app_test::runFor(s, 1.5);  // the interstitial has loaded
  fs::remove_all(data);      // every save fails from here on
  engine::Prefs::SetInt("high_score", 1);  // a change to save
  // Saves are written on the settings' writer thread, which a headless run outpaces: each
  // frame here starts after the last write is over.
  for (int i = 0; i < 60 * 5 && !letterloft::PointerDriver::findActive("SaveProblemBand"); ++i) {
    engine::Prefs::waitForSave();
    s.frame();
  }
  expectClear(s, {"PlayButton"});

  app_test::press(s, "PlayButton");
  app_test::runFor(s, 1);
  expectClear(s, {"RemoveLetterButton"});

  letterloft::GameManager::Instance->gameWin();
  expectClear(s, {"NextLevelButton"});

  app_test::press(s, "NextLevelButton");
  ASSERT_EQ(letterloft::SimulatedAdSdk::showing(), letterloft::AdShowing::Interstitial);
  expectClear(s, {"AdCloseButton"}, true);
  app_test::press(s, "AdCloseButton");
  EXPECT_EQ(letterloft::SimulatedAdSdk::showing(), letterloft::AdShowing::None);
  EXPECT_TRUE(letterloft::GameManager::IsPlaying) << "the next level";

  letterloft::GameManager::Instance->gameOver();
  app_test::runFor(s, 1.5);
  const char* restart =
      letterloft::PointerDriver::findActive("TryAgainButton") ? "TryAgainButton" : "RestartButton";
  expectClear(s, {restart});
  fs::create_directories(data);  // the session's last save at its end succeeds
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SaveProblemLayoutTest,
    ::testing::Values(ShapeCase{"Phone", {1080, 1920}, {}, {420, 420}},
                      ShapeCase{"NotchedPhone", {1080, 2340}, {{0, 0, 1080, 2200}}, {409, 411}},
                      ShapeCase{"Tablet", {1536, 2048}, {}, {264, 264}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
