// On screen a frame is drawn only where it differs from the one shown. Over a seeded game
// played by the bot (start screen, play, found and wrong words, game screens), the window
// drawn that way must show, frame after frame, exactly what drawing every frame whole shows.
// (A frame may show a growing balloon as another size of it, scaled: that one is not
// compared, and the next is drawn whole.) The game is laid out for the window, and for a
// phone scaled into it as on a desktop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_runner.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "game/asset_dirs.h"
#include "players/player_profile.h"
#include "sdl/sdl_test_env.h"
#include "tests/app/app_fixture.h"

namespace {

constexpr int kWidth = 360, kHeight = 640;

std::unique_ptr<engine::SdlWindow> hiddenWindow() {
  engine::SdlWindowDef w = sdltest::hiddenWindow(kWidth, kHeight, false);
  w.fitDisplay = false;
  w.videoDriver = "offscreen";
  w.renderer = engine::RendererKind::Software;
  return std::make_unique<engine::SdlWindow>(w);
}

std::unique_ptr<engine::SdlRenderer> softwareRenderer(engine::SdlWindow& window) {
  engine::SdlRendererDef r;
  r.fontPath = (letterloft::AssetDirs::assets() / letterloft::kFontFile).string();
  r.artDir = (letterloft::AssetDirs::generated() / "art").string();
  r.software = true;
  r.vsync = false;
  return std::make_unique<engine::SdlRenderer>(window, r);
}

class PartialFramesTest : public ::testing::TestWithParam<int> {};

TEST_P(PartialFramesTest, AGameDrawnWherePicturesChangedShowsWhatWholeFramesShow) {
  const int layoutWidth = GetParam(), layoutHeight = layoutWidth * kHeight / kWidth;
  letterloft::Options o = app_test::headlessOptions(21, 70);
  o.autoplay = true;
  // The quick player: many found words and screens in a short game.
  o.autoplayProfile = "expert";
  o.screen = letterloft::ScreenSetting{layoutWidth, layoutHeight};
  std::ostringstream err;
  letterloft::HeadlessSession session(o, letterloft::Script{}, app_test::freshDir() / "data", err);
  ASSERT_TRUE(session.ok()) << err.str();
  const auto partWindow = hiddenWindow(), wholeWindow = hiddenWindow();
  if (layoutWidth != kWidth)
    for (engine::SdlWindow* w : {partWindow.get(), wholeWindow.get()})
      w->setLayoutSize({static_cast<float>(layoutWidth), static_cast<float>(layoutHeight)});
  const auto inParts = softwareRenderer(*partWindow), whole = softwareRenderer(*wholeWindow);

  long long compared = 0, mismatched = 0, standIns = 0;
  for (long long frame = 0; session.frame(); ++frame) {
    const engine::DrawList& list = session.engine().buildDrawList();
    const long long parts = inParts->framesDrawnInPart();
    inParts->draw(list);
    // Every frame drawn in part, and now and then one drawn whole; not a frame that shows a
    // growing balloon at another size, scaled (the next one is drawn whole).
    if (inParts->showedStandIns()) {
      ++standIns;
      continue;
    }
    if (inParts->framesDrawnInPart() == parts && frame % 30 != 0) continue;
    whole->render(list);
    const std::vector<std::uint32_t> want = whole->readPixels();
    whole->present();
    const std::vector<std::uint32_t> got = inParts->readPixels();
    ASSERT_EQ(got.size(), want.size());
    long long differ = 0;
    for (std::size_t i = 0; i < got.size(); ++i) differ += (got[i] & 0xffffff) != (want[i] & 0xffffff);
    ++compared;
    if (differ != 0 && ++mismatched <= 3) ADD_FAILURE() << differ << " pixels differ at frame " << frame;
  }
  EXPECT_GT(compared, 300);
  EXPECT_LT(standIns, compared) << "stand-ins only while balloons grow";
  EXPECT_EQ(mismatched, 0);
  // Parts were drawn (the screens, a settling pile), so the comparison compared them.
  EXPECT_GT(inParts->framesDrawnInPart(), 100);
  EXPECT_EQ(session.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PartialFramesTest, ::testing::Values(kWidth, 1080),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return p.param == kWidth ? std::string("ForTheWindow") : std::string("PhoneScaledDown");
                         });

}  // namespace
