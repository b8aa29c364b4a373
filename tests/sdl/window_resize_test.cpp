// The game picture follows the window: after a resize the screen is the largest 9:16
// rectangle centred in the new drawable size, with black bars beside it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/platform/screen.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "sdl/sdl_test_env.h"

using namespace engine;

namespace {

TEST(WindowResizeTest, ThePictureKeepsItsShapeAtEverySize) {
  sdltest::useHeadlessVideo();
  Debug::setEcho(false);
  SdlWindow window(sdltest::hiddenWindow(270, 480, true));
  SdlRendererDef def;
  def.fontPath = sdltest::kFontPath;
  def.software = true;
  SdlRenderer renderer(window, def);
  EngineConfig cfg;
  cfg.headless = false;
  cfg.renderer = &renderer;
  Engine e(cfg);
  struct Case {
    int w, h;
    Rect picture;  // x, y from the top-left, in pixels
  };
  const Case cases[] = {
      {270, 480, {0, 0, 270, 480}},
      {800, 450, {273, 0, 253, 450}},  // landscape: bars left and right
      {300, 900, {0, 183, 300, 533}},  // a tall narrow window: bars above and below
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(window.handle(), c.w, c.h);
    SDL_PumpEvents();
    EXPECT_EQ(Screen::windowSize(), Vec2(static_cast<float>(c.w), static_cast<float>(c.h)));
    EXPECT_EQ(Screen::pictureRect(), c.picture) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::width(), static_cast<int>(c.picture.w));
  }
  Debug::setEcho(true);
}

}  // namespace
