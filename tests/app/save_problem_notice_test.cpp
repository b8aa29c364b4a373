// A run whose saves fail: the player sees a band saying so, with the reason, for as long
// as it lasts; the run ends with exit code 1 and a line saying the progress is not saved.
#include "app/save_problem_notice.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/prefs.h"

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
