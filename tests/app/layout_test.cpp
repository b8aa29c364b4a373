// The "Game" scene's sizes in density-independent pixels (dp = pixels x 160 / dpi), as a
// press and the eye meet them, on the screen shapes the game is laid out for: a 1080 x 1920
// phone at 420 dpi, a notched phone, a tablet and the desktop window's phone picture.
// Press targets are measured by hit-testing outward from their middle until a press no
// longer reaches them (their margins count, an overlap does not); drawn sizes come from
// the frame's draw list, laid out with the game's own font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app_fixture.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "game/asset_dirs.h"
#include "players/pointer_driver.h"
#include "word/word_controller.h"

namespace {

using letterloft::PointerDriver;

// Andika Bold's capitals, as a share of its em (OS/2 cap height 1485 of 2048 units).
constexpr float kCapHeightEm = 1485.0f / 2048.0f;

struct Shape {
  const char* name;
  int width, height;
  std::optional<letterloft::SafeAreaSetting> safeArea;
  float dpiX, dpiY;
};

const Shape kShapes[] = {
    {"phone", 1080, 1920, std::nullopt, 420, 420},
    {"notched phone", 1080, 2340, letterloft::SafeAreaSetting{0, 0, 1080, 2200}, 409, 411},
    {"tablet", 1536, 2048, std::nullopt, 264, 264},
    {"desktop window", 1080, 1920, std::nullopt, 320, 320},
};

float median(std::vector<float> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

float dp(float pixels) { return pixels * 160 / engine::Screen::dpi(); }

class Layout {
 public:
  explicit Layout(const Shape& s)
      : _fonts((letterloft::AssetDirs::assets() / letterloft::kFontFile).string()),
        _session(options(s), {}, app_test::freshDir(s.name) / "data", _err) {
    EXPECT_TRUE(_session.ok()) << _err.str();
    engine().useFonts(_fonts);
    while (engine().activeScene() != "Game") _session.frame();
    _session.frame();
  }
  engine::Engine& engine() { return _session.engine(); }
  void runFor(double seconds) { app_test::runFor(_session, seconds); }
  void press(const char* name) { app_test::press(_session, name); }

  // How far from `o`'s middle a press still reaches it, along `step` (one pixel), in px.
  float reach(const engine::GameObject& o, engine::Vec2 step) {
    const engine::Vec2 from = PointerDriver::screenPosition(o);
    float d = 0;
    while (d < 2000 && engine().input().raycast(from + step * (d + 1)).target == &o) ++d;
    return d;
  }
  // The press target's width and height in dp.
  engine::Vec2 targetSize(const engine::GameObject& o) {
    return {dp(reach(o, {1, 0}) + reach(o, {-1, 0}) + 1), dp(reach(o, {0, 1}) + reach(o, {0, -1}) + 1)};
  }
  engine::Vec2 targetSize(const char* name) {
    const engine::GameObject* o = PointerDriver::findActive(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? targetSize(*o) : engine::Vec2{};
  }
  // Boxes (dp) of everything drawn by objects of that name.
  std::vector<engine::Vec2> drawn(const std::string& source) {
    std::vector<engine::Vec2> out;
    for (const engine::DrawItem& it : engine().buildDrawList().items)
      if (it.source == source) {
        const engine::Rect box = app_test::boxOf(it);
        out.push_back({dp(box.w), dp(box.h)});
      }
    return out;
  }

 private:
  static letterloft::Options options(const Shape& s) {
    auto o = app_test::headlessOptions(23, 1000);
    o.screen = letterloft::ScreenSetting{s.width, s.height};
    o.safeArea = s.safeArea;
    o.dpi = letterloft::DpiSetting{s.dpiX, s.dpiY};
    return o;
  }
  engine::SdlFontMetrics _fonts;
  std::ostringstream _err;
  letterloft::HeadlessSession _session;
};

// Every press target is at least 48 dp each way, margins included; the word tiles are 48
// dp or more at six slots and at seven (a seven-letter word, or the skip button in the row).
TEST(LayoutTest, ButtonsMetersAndTilesAreAtLeast48Dp) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    Layout layout(s);
    const engine::Vec2 play = layout.targetSize("PlayButton");
    EXPECT_GE(std::min(play.x, play.y), 48) << "PlayButton " << play.x << " x " << play.y;
    layout.press("PlayButton");
    layout.runFor(1.5);  // the ceiling settles under the top band; the tiles open
    for (const char* name : {"RemoveLetterButton", "RedPowerUp", "OrangePowerUp", "PurplePowerUp",
                             "BluePowerUp"}) {
      const engine::Vec2 size = layout.targetSize(name);
      EXPECT_GE(std::min(size.x, size.y), 48) << name << " " << size.x << " x " << size.y;
    }
    for (int slots : {6, 7}) {
      if (slots == 7) {
        // The bar's tiles as a seven-letter word has them.
        auto* bar = letterloft::WordController::Instance;
        bar->onResize(bar->calculateSize(7).x, 1);
      }
      const auto tiles = layout.drawn("Letter");
      ASSERT_FALSE(tiles.empty());
      for (const engine::Vec2& t : tiles)
        EXPECT_GE(std::min(t.x, t.y), 48) << slots << " slots: " << t.x << " x " << t.y;
    }
  }
}

// A grown balloon is at least 44 dp wide, drawn and as a press target, and its letter's
// capitals are at least 40 % of its width.
TEST(LayoutTest, BalloonsAre44DpWideWithLettersOf40Percent) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    Layout layout(s);
    layout.press("PlayButton");
    layout.runFor(30);
    int measured = 0;
    for (const auto& ref : letterloft::BalloonGenerator::BalloonList) {
      letterloft::Balloon* b = ref.get();
      if (!b || std::abs(b->transform().localScale().x - letterloft::BalloonGenerator::BalloonScale) >
                    1e-3f)
        continue;
      if (!PointerDriver::reachable(layout.engine(), b->gameObject())) continue;
      const engine::Vec2 target = layout.targetSize(b->gameObject());
      EXPECT_GE(target.x, 44) << "press width";
      ++measured;
    }
    EXPECT_GT(measured, 5);
    // The typical balloon (the median: a few still swell in or pop): its body's oval is 92
    // of its picture's 100 units across.
    std::vector<float> bodies, ems;
    for (const engine::Vec2& box : layout.drawn("Back")) bodies.push_back(box.x * 0.92f);
    for (const engine::DrawItem& it : layout.engine().buildDrawList().items)
      if (it.kind == engine::DrawKind::Glyph && it.source == "Mesh") ems.push_back(dp(it.pixelSize));
    ASSERT_FALSE(bodies.empty());
    ASSERT_FALSE(ems.empty());
    const float body = median(bodies), caps = median(ems) * kCapHeightEm;
    EXPECT_GE(body, 44);
    EXPECT_GE(caps, 0.4f * body) << "capitals " << caps << " dp on a body of " << body;
  }
}

}  // namespace
