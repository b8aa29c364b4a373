// What the window does by itself: it knows when it is in the background (hidden,
// minimised, out of focus), F11 and Alt+Enter switch desktop fullscreen, it takes an
// icon, and it fits on a display smaller than it asks for. SDL's offscreen driver.
#include "engine/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdl/sdl_input.h"
#include "sdl/sdl_test_env.h"

using namespace engine;

namespace {

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  // Looked up from the symbol so that both key fields agree, whichever of them the code under test
  // reads.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

class SdlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sdltest::useHeadlessVideo();
    _window = std::make_unique<SdlWindow>(sdltest::hiddenWindow(200, 300, true));
  }
  static void TearDownTestSuite() { _window.reset(); }
  // The window outlives each test, so a test that ends in fullscreen would otherwise change where
  // the next one starts. Other window state carries over.
  void SetUp() override { _window->setFullscreen(false); }

  static inline std::unique_ptr<SdlWindow> _window;
};

TEST_F(SdlWindowTest, ForegroundFollowsShowingMinimisingAndFocus) {
  struct Step {
    Uint8 event;
    bool foreground;
  };
  // The order matters, as each step builds on the state left by those before it. Focus is
  // remembered apart from minimising: RESTORED alone isn't enough after FOCUS_LOST. Hiding doesn't
  // take focus away, so SHOWN by itself brings the foreground back, and MAXIMIZED ends a minimised
  // state just as RESTORED would.
  const Step steps[] = {
      {SDL_WINDOWEVENT_SHOWN, true},        {SDL_WINDOWEVENT_FOCUS_LOST, false},
      {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_MINIMIZED, false},
      {SDL_WINDOWEVENT_FOCUS_LOST, false},  {SDL_WINDOWEVENT_RESTORED, false},  // still unfocused
      {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_HIDDEN, false},
      {SDL_WINDOWEVENT_SHOWN, true},        {SDL_WINDOWEVENT_MINIMIZED, false},
      {SDL_WINDOWEVENT_MAXIMIZED, true},    {SDL_WINDOWEVENT_MOVED, true},
  };
  for (const Step& s : steps) {
    EXPECT_FALSE(_window->handleEvent(windowEvent(s.event))) << "window events pass on";
    EXPECT_EQ(_window->foreground(), s.foreground) << "after event " << int(s.event);
  }
}

TEST_F(SdlWindowTest, FullscreenKeysSwitchAndAreUsedUp) {
  SdlInput input(*_window);
  std::vector<RawInput> out;
  EXPECT_FALSE(_window->fullscreen());
  input.translate(keyDown(SDLK_F11), out);
  EXPECT_TRUE(_window->fullscreen());
  // A repeat that toggled would return to a window and fail the next check.
  input.translate(keyDown(SDLK_F11, KMOD_NONE, 1), out);  // held: no second switch
  EXPECT_TRUE(_window->fullscreen());
  input.translate(keyDown(SDLK_RETURN, KMOD_LALT), out);
  EXPECT_FALSE(_window->fullscreen());
  input.translate(keyDown(SDLK_KP_ENTER, KMOD_RALT), out);
  EXPECT_TRUE(_window->fullscreen());
  // Four key events went through translate and none became input: the window used up the switches
  // and the held repeat.
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(_window->handleEvent(keyDown(SDLK_RETURN))) << "Enter alone is no switch";
  EXPECT_FALSE(_window->handleEvent(keyDown(SDLK_ESCAPE)));
  EXPECT_TRUE(_window->fullscreen());
  // Escape doesn't leave fullscreen; it passes through the window and becomes Back.
  input.translate(keyDown(SDLK_ESCAPE), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, RawInputKind::Back);
}

TEST_F(SdlWindowTest, TakesAnIconAndIgnoresAMalformedOne) {
  LogCapture log;
  _window->setIcon(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000});
  // Nine pixels are needed and one is given. The bad sizes must be turned down without a log line,
  // which the capture would hold.
  _window->setIcon(3, 3, {0xFFFFFFFF});  // fewer pixels than the size says
  _window->setIcon(0, 0, {});
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdlWindowTest, TakeExposedReportsOnce) {
  // Taking the flag also clears it, so one exposure is reported to one caller only.
  EXPECT_FALSE(_window->takeExposed());
  _window->handleEvent(windowEvent(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_TRUE(_window->takeExposed());
  EXPECT_FALSE(_window->takeExposed());
}

// The offscreen driver's display is 1024 x 768: a phone-shaped window shrinks to fit it.
TEST(SdlWindowFitTest, ATallWindowShrinksToItsDisplayKeepingItsShape) {
  // Outside the fixture, so the driver has to be chosen here too.
  sdltest::useHeadlessVideo();
  SdlWindowDef def = sdltest::hiddenWindow(540, 960, true);
  def.fitDisplay = true;
  SdlWindow fitted(def);
  SDL_Rect usable{};
  // Asked after the window is made, because SDL answers display queries only once video is
  // running.
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  const Vec2 size = fitted.pointSize();
  // With all 768 rows usable the limit is 691.2, plus 1 for rounding; at that height the width is
  // about 389.
  EXPECT_LE(size.y, 0.9f * static_cast<float>(usable.h) + 1);
  EXPECT_NEAR(size.x / size.y, 540.0f / 960.0f, 0.01f);
  def.fitDisplay = false;
  SdlWindow asked(def);
  // Without fitDisplay the size stays as asked, even though 960 is taller than the display.
  EXPECT_EQ(asked.pointSize(), Vec2(540, 960));
}

}  // namespace
