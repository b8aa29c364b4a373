// SDL events as raw input: pointer kinds in window pixels, fingers with stable ids, no
// doubled presses from SDL's mouse/touch emulation, Back from Escape and the Android
// back key, one Quit per close, and resizes reporting the new size.
#include "engine/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sdl/sdl_window.h"
#include "sdl/sdl_test_env.h"

using namespace engine;

namespace {

// Fields not set here stay zero. The default `which` of 0 stands for an ordinary mouse; passing
// SDL_TOUCH_MOUSEID marks the event as one SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window, as in SDL's own touch events, not pixels: 0.5, 0.25 on the
// 200 x 300 test window is pixel 100, 75.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(SDL_Scancode code, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// The window is shared by the whole suite, while googletest builds a new fixture, and so a new
// SdlInput, for each test. Window size and SDL's event queue therefore carry over between tests;
// whatever SdlInput remembers does not.
class SdlInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sdltest::useHeadlessVideo();
    _window = std::make_unique<SdlWindow>(sdltest::hiddenWindow(200, 300, true));
  }
  static void TearDownTestSuite() { _window.reset(); }

  // Feeds one batch straight to the translator, bypassing SDL's queue. Each call starts an empty
  // list but keeps the same _input, so two calls in a test behave like two successive polls.
  std::vector<RawInput> translate(const std::vector<SDL_Event>& events) {
    std::vector<RawInput> out;
    for (const SDL_Event& e : events) _input.translate(e, out);
    return out;
  }

  static inline std::unique_ptr<SdlWindow> _window;
  // Dereferencing is valid because SetUpTestSuite runs before the first fixture is constructed.
  SdlInput _input{*_window};
};

// Positions get a tolerance because finger places are float fractions scaled to pixels; the kind
// and pointer id must match exactly.
void expectInput(const RawInput& in, RawInputKind kind, Vec2 position, int pointer) {
  EXPECT_EQ(in.kind, kind);
  EXPECT_NEAR(in.position.x, position.x, 1e-3f);
  EXPECT_NEAR(in.position.y, position.y, 1e-3f);
  EXPECT_EQ(in.pointerId, pointer);
}

TEST_F(SdlInputTest, MouseBecomesPointerInputInPixels) {
  const auto out = translate({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(30, 40),
                              mouseButton(SDL_MOUSEBUTTONUP, 50, 60),
                              mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)});
  // Four events give three inputs: the right button press yields nothing.
  ASSERT_EQ(out.size(), 3u);
  expectInput(out[0], RawInputKind::PointerDown, {10, 20}, 0);
  expectInput(out[1], RawInputKind::PointerMove, {30, 40}, 0);
  expectInput(out[2], RawInputKind::PointerUp, {50, 60}, 0);
}

TEST_F(SdlInputTest, FingersGetStableIdsAndEmulatedEventsAreDropped) {
  const auto out = translate({
      finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f),
      mouseButton(SDL_MOUSEBUTTONDOWN, 100, 75, SDL_TOUCH_MOUSEID),  // SDL's copy of the touch
      finger(SDL_FINGERDOWN, 88, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f),
      finger(SDL_FINGERUP, 77, 0.6f, 0.5f),
      finger(SDL_FINGERDOWN, 99, 1.0f, 1.0f),  // takes the id the first finger freed
      finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f, SDL_MOUSE_TOUCHID),  // SDL's copy of a click
  });
  // Seven events less the two emulated ones. Finger 77 holds id 0 until it lifts, 88 holds 1
  // throughout, and 99 then gets 0.
  ASSERT_EQ(out.size(), 5u);
  expectInput(out[0], RawInputKind::PointerDown, {100, 75}, 0);
  expectInput(out[1], RawInputKind::PointerDown, {20, 30}, 1);
  expectInput(out[2], RawInputKind::PointerMove, {120, 150}, 0);
  expectInput(out[3], RawInputKind::PointerUp, {120, 150}, 0);
  expectInput(out[4], RawInputKind::PointerDown, {200, 300}, 0);
}

// SDL's renderer rewrites a queued touch into its current viewport (and clamps one outside
// it to the edge); the place used is the one the finger had on the window.
TEST_F(SdlInputTest, QueuedFingersKeepTheirWindowPlaceWhateverTheRendererViewport) {
  std::vector<RawInput> drained;
  // Empties the shared queue first, since leftover events would upset the count below.
  _input.poll(drained);
  SDL_Renderer* renderer = SDL_CreateRenderer(_window->handle(), -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  const SDL_Rect picture{50, 100, 100, 100};
  // Set while the scale is still 1, because SDL multiplies the viewport by the current scale. It
  // covers window pixels 50 to 150 across and 100 to 200 down.
  SDL_RenderSetViewport(renderer, &picture);
  SDL_RenderSetScale(renderer, 0.5f, 0.5f);
  const struct {
    Uint32 type;
    float x, y;
    Vec2 expected;
  } cases[] = {
      {SDL_FINGERDOWN, 0.5f, 0.5f, {100, 150}},   // inside the viewport
      {SDL_FINGERMOTION, 0.1f, 0.1f, {20, 30}},   // on a bar beside it
      {SDL_FINGERUP, 0.95f, 0.95f, {190, 285}},   // past its far corner
  };
  for (const auto& c : cases) {
    SDL_Event e = finger(c.type, 7, c.x, c.y);
    // Pushed rather than passed to translate, so that the renderer's event watch gets to rewrite
    // it. A result of 1 means the event was queued.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  std::vector<RawInput> out;
  _input.poll(out);
  // Destroyed before the size check, which leaves the test on failure and would keep the renderer
  // attached to the shared window.
  SDL_DestroyRenderer(renderer);
  ASSERT_EQ(out.size(), std::size(cases));
  for (std::size_t i = 0; i < out.size(); ++i) expectInput(out[i], out[i].kind, cases[i].expected, 0);
  EXPECT_EQ(out[0].kind, RawInputKind::PointerDown);
  EXPECT_EQ(out[2].kind, RawInputKind::PointerUp);
}

TEST_F(SdlInputTest, EscapeAndAndroidBackAreBack) {
  const auto out =
      translate({key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
                 key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 1),  // held: not again
                 key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), key(SDL_SCANCODE_UNKNOWN, SDLK_AC_BACK),
                 key(SDL_SCANCODE_A, SDLK_a)});
  // The key repeat and the A key give nothing. The event with an unknown scancode shows that the
  // back keycode alone is enough.
  ASSERT_EQ(out.size(), 3u);
  for (const RawInput& in : out) EXPECT_EQ(in.kind, RawInputKind::Back);
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsOnce) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const auto out = translate({windowEvent(SDL_WINDOWEVENT_CLOSE), mouseMotion(1, 1), quit});
  // The close and the quit that follows it merge into one Quit at the place of the first, and the
  // motion between them survives.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, RawInputKind::Quit);
  EXPECT_EQ(out[1].kind, RawInputKind::PointerMove);
  EXPECT_EQ(translate({quit}).size(), 1u) << "a later poll quits again";
}

TEST_F(SdlInputTest, ResizeReportsTheNewSizeThroughPoll) {
  std::vector<RawInput> drained;
  _input.poll(drained);
  SDL_SetWindowSize(_window->handle(), 240, 320);
  // This event's own size fields are zero, so the size reported for it has to come from the
  // window.
  SDL_Event resized = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  SDL_PushEvent(&resized);
  std::vector<RawInput> out;
  _input.poll(out);
  ASSERT_FALSE(out.empty());
  expectInput(out.back(), RawInputKind::WindowResized, _window->pixelSize(), 0);
  EXPECT_EQ(out.back().position, Vec2(240, 320));
  // Restores the shared window, as the finger tests compute their pixels from 200 x 300.
  SDL_SetWindowSize(_window->handle(), 200, 300);
}

}  // namespace
