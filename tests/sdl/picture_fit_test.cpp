// A picture laid out for a simulated screen, shown in a window of another size: scaled
// to fit and centred, drawn that way by the renderer, and presses mapped back to the
// layout's pixels by the input, so both agree on where everything is.
#include "engine/render/picture_fit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "sdl/sdl_test_env.h"

using namespace engine;

namespace {

TEST(PictureFitTest, TheLayoutTakesTheLargestCentredPlace) {
  struct Case {
    Vec2 layout, output;
    float scale;
    Vec2 offset;
  };
  const Case cases[] = {
      {{1080, 1920}, {540, 960}, 0.5f, {0, 0}},     // same shape, half size
      {{1080, 1920}, {1080, 960}, 0.5f, {270, 0}},  // a wide window: bars left and right
      {{100, 100}, {300, 500}, 3, {0, 99}},         // taller: bars above and below
      {{200, 300}, {200, 300}, 1, {0, 0}},          // the window's own size
      {{0, 0}, {200, 300}, 1, {0, 0}},              // no layout size
      {{200, 300}, {0, 0}, 1, {0, 0}},              // a window with no pixels yet
  };
  for (const Case& c : cases) {
    const PictureFit fit = PictureFit::of(c.layout, c.output);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.layout.x << "x" << c.layout.y;
    EXPECT_EQ(fit.offset, c.offset) << c.layout.x << "x" << c.layout.y;
    EXPECT_EQ(fit.toLayout(fit.toWindow({10, 20})), Vec2(10, 20));
  }
}

class FittedWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sdltest::useHeadlessVideo();
    _window = std::make_unique<SdlWindow>(sdltest::hiddenWindow(200, 200, false));
    SdlRendererDef def;
    def.fontPath = sdltest::kFontPath;
    def.software = true;
    _renderer = std::make_unique<SdlRenderer>(*_window, def);
  }
  static void TearDownTestSuite() {
    _renderer.reset();
    _window.reset();
  }
  void TearDown() override { _window->setLayoutSize({}); }

  [[nodiscard]] std::uint32_t rgb(const std::vector<std::uint32_t>& pixels, int x, int y) const {
    return pixels[static_cast<std::size_t>(y * 200 + x)] & 0xFFFFFF;
  }

  static inline std::unique_ptr<SdlWindow> _window;
  static inline std::unique_ptr<SdlRenderer> _renderer;
};

// A 100 x 400 phone in a 200 x 200 window: scale 0.5, the picture 50 x 200 at x = 75.
TEST_F(FittedWindowTest, TheRendererDrawsTheLayoutScaledAndTheInputMapsBack) {
  _window->setLayoutSize({100, 400});
  DrawList list;
  list.clearColor = {1, 0, 0, 1};
  list.viewport = {0, 0, 100, 400};
  DrawItem corner;  // a blue square on the layout's top-left 20 x 20 pixels
  const Color blue{0, 0, 1, 1};
  corner.vertices = {{{0, 0}, blue, {}}, {{20, 0}, blue, {}},  {{20, 20}, blue, {}},
                     {{0, 0}, blue, {}}, {{20, 20}, blue, {}}, {{0, 20}, blue, {}}};
  list.items.push_back(corner);
  _renderer->render(list);
  const auto pixels = _renderer->readPixels();
  _renderer->present();
  ASSERT_EQ(pixels.size(), 200u * 200u) << "the whole window is read, bars included";
  EXPECT_EQ(rgb(pixels, 70, 100), 0x000000u) << "bar";
  EXPECT_EQ(rgb(pixels, 130, 100), 0x000000u) << "bar";
  EXPECT_EQ(rgb(pixels, 100, 100), 0xFF0000u) << "picture";
  EXPECT_EQ(rgb(pixels, 79, 4), 0x0000FFu) << "the square, halved";
  EXPECT_EQ(rgb(pixels, 87, 14), 0xFF0000u);

  SdlInput input(*_window);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 80;
  click.button.y = 5;
  std::vector<RawInput> out;
  input.translate(click, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].position, Vec2(10, 10)) << "in the square, in layout pixels";
}

}  // namespace
