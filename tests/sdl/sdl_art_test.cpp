// Pictures from the art folder: resampled with their transparent parts kept out of the
// colour, tinted by multiplication, drawn on their quads at the quad's size, made once per
// size and tint, and a missing file drawing nothing; outlined glyphs and one-line texts
// ringed in their colour.
#include "engine/sdl/sdl_art.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "sdl/sdl_test_env.h"

using namespace engine;

namespace {

constexpr int kSize = 120;

SdlPtr<SDL_Surface> surfaceOf(int w, int h, const std::vector<std::uint32_t>& argb) {
  SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x] =
          argb[static_cast<std::size_t>(y * w + x)];
  return s;
}

std::uint32_t pixel(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                y * s->pitch)[x];
}

int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xff); }

TEST(BakeArtTest, ResamplesAndTintsAsThePictureShows) {
  struct Case {
    const char* name;
    int srcW, srcH;
    std::vector<std::uint32_t> src;
    int w, h;
    SDL_Color tint;
    std::array<int, 4> argb;  // expected at (0, 0), each within 2
  };
  const std::vector<Case> cases = {
      // A transparent half must not darken the colour (straight-alpha averaging would).
      {"half transparent", 2, 1, {0xffff0000, 0x00000000}, 1, 1, {255, 255, 255, 255},
       {128, 255, 0, 0}},
      {"four greys average", 2, 2, {0xff000000, 0xffffffff, 0xff000000, 0xffffffff}, 1, 1,
       {255, 255, 255, 255}, {255, 128, 128, 128}},
      {"white takes the tint", 1, 1, {0xffffffff}, 1, 1, {200, 100, 0, 255}, {255, 200, 100, 0}},
      {"grey darkens the tint", 1, 1, {0xff808080}, 1, 1, {200, 100, 0, 255}, {255, 100, 50, 0}},
      {"an upscale keeps a flat colour", 2, 2, std::vector<std::uint32_t>(4, 0xff3060a0), 7, 5,
       {255, 255, 255, 255}, {255, 0x30, 0x60, 0xa0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdlPtr<SDL_Surface> src = surfaceOf(c.srcW, c.srcH, c.src);
    SdlPtr<SDL_Surface> out = bakeArt(src.get(), c.w, c.h, c.tint);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->w, c.w);
    EXPECT_EQ(out->h, c.h);
    const std::uint32_t p = pixel(out.get(), 0, 0);
    EXPECT_NEAR(channel(p, 24), c.argb[0], 2);
    EXPECT_NEAR(channel(p, 16), c.argb[1], 2);
    EXPECT_NEAR(channel(p, 8), c.argb[2], 2);
    EXPECT_NEAR(channel(p, 0), c.argb[3], 2);
  }
}

TEST(BakeArtTest, NothingToBakeGivesNull) {
  SdlPtr<SDL_Surface> src = surfaceOf(1, 1, {0xffffffff});
  EXPECT_FALSE(bakeArt(nullptr, 4, 4, {255, 255, 255, 255}));
  EXPECT_FALSE(bakeArt(src.get(), 0, 4, {255, 255, 255, 255}));
}

class SdlArtDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sdltest::useHeadlessVideo();
    _dir = std::filesystem::temp_directory_path() / ("letterloft-art-" + std::to_string(getpid()));
    std::filesystem::create_directories(_dir);
    // A white square with a black left half: the tint shows on the right only.
    std::vector<std::uint32_t> px(16 * 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) px[static_cast<std::size_t>(y * 16 + x)] = x < 8 ? 0xff000000 : 0xffffffff;
    SdlPtr<SDL_Surface> s = surfaceOf(16, 16, px);
    ASSERT_EQ(IMG_SavePNG(s.get(), (_dir / "square.png").c_str()), 0);
    _window = std::make_unique<SdlWindow>(sdltest::hiddenWindow(kSize, kSize, false));
    SdlRendererDef def;
    def.fontPath = sdltest::kFontPath;
    def.software = true;
    def.artDir = _dir.string();
    _renderer = std::make_unique<SdlRenderer>(*_window, def);
  }
  static void TearDownTestSuite() {
    _renderer.reset();
    _window.reset();
    std::filesystem::remove_all(_dir);
  }

  static DrawItem quad(DrawKind kind, float x, float y, float w, float h, Color c) {
    DrawItem item;
    item.kind = kind;
    for (Vec2 p : {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}})
      item.vertices.push_back({p, c, {}});
    return item;
  }
  void render(std::vector<DrawItem> items) {
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    list.viewport = {0, 0, kSize, kSize};
    list.items = std::move(items);
    _renderer->render(list);
    _pixels = _renderer->readPixels();
    _renderer->present();
  }
  [[nodiscard]] std::uint32_t at(int x, int y) const {
    return _pixels[static_cast<std::size_t>(y * kSize + x)];
  }

  static inline std::filesystem::path _dir;
  static inline std::unique_ptr<SdlWindow> _window;
  static inline std::unique_ptr<SdlRenderer> _renderer;
  std::vector<std::uint32_t> _pixels;
};

TEST_F(SdlArtDrawTest, APictureFillsItsQuadTintedAndIsMadeOncePerSizeAndTint) {
  DrawItem art = quad(DrawKind::Art, 20, 30, 60, 40, {0, 1, 0, 1});
  art.art = "square";
  render({art});
  EXPECT_EQ(at(70, 50) & 0xffffff, 0x00ff00u);  // the white half, tinted green
  EXPECT_EQ(at(30, 50) & 0xffffff, 0x000000u);  // the black half stays black
  EXPECT_EQ(at(10, 50) & 0xffffff, 0x000000u);  // outside the quad: the clear colour
  EXPECT_EQ(at(90, 50) & 0xffffff, 0x000000u);
  const std::size_t made = _renderer->cachedArt();
  render({art});
  EXPECT_EQ(_renderer->cachedArt(), made);
  art.vertices[0].color = {1, 0, 0, 1};
  render({art});
  EXPECT_EQ(_renderer->cachedArt(), made + 1);
  EXPECT_EQ(at(70, 50) & 0xffffff, 0xff0000u);
}

TEST_F(SdlArtDrawTest, AMissingPictureDrawsNothing) {
  DrawItem art = quad(DrawKind::Art, 0, 0, kSize, kSize, {1, 1, 1, 1});
  art.art = "no-such-picture";
  render({art});
  EXPECT_EQ(at(60, 60) & 0xffffff, 0x000000u);
}

TEST_F(SdlArtDrawTest, AnOutlinedGlyphOrLineOfTextShowsItsRingColour) {
  auto countBlueish = [&] {
    int n = 0;
    for (std::uint32_t p : _pixels) n += channel(p, 0) > 150 && channel(p, 16) < 80;
    return n;
  };
  DrawItem glyph = quad(DrawKind::Glyph, 30, 20, 60, 80, {1, 1, 1, 1});
  glyph.glyph = U'O';
  glyph.pixelSize = 64;
  render({glyph});
  EXPECT_EQ(countBlueish(), 0);
  glyph.outline = 0.08f;
  glyph.outlineColor = {0, 0, 1, 1};
  render({glyph});
  EXPECT_GT(countBlueish(), 100);

  DrawItem text = quad(DrawKind::Text, 10, 40, 100, 40, {1, 1, 1, 1});
  text.text = "OK";
  text.pixelSize = 32;
  text.outline = 0.08f;
  text.outlineColor = {0, 0, 1, 1};
  render({text});
  EXPECT_GT(countBlueish(), 50);
  text.text = "O\nK";  // several lines: drawn without a ring
  render({text});
  EXPECT_EQ(countBlueish(), 0);
}

}  // namespace

// A picture that grows frame by frame (a balloon popping into the field) is not made anew
// at every size: the nearest size made stands in, scaled, and the frame after it is drawn
// again whole; a size that holds for two frames is made, and then shows exactly.
TEST_F(SdlArtDrawTest, AGrowingPictureIsNotMadeAtEverySizeAndEndsAtItsOwn) {
  const auto frame = [](float size) {
    DrawItem item = quad(DrawKind::Art, 10, 10, size, size, Color::white);
    item.art = "square";
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    list.viewport = {0, 0, kSize, kSize};
    list.items = {item};
    return list;
  };
  _renderer->draw(frame(40));
  _renderer->draw(frame(40));
  const std::size_t made = _renderer->cachedArt();
  for (float size = 41; size <= 60; ++size) {
    _renderer->draw(frame(size));
    EXPECT_TRUE(_renderer->showedStandIns()) << size;
  }
  EXPECT_EQ(_renderer->cachedArt(), made) << "no size made while it grew";
  const long long drawn = _renderer->framesDrawn();
  _renderer->draw(frame(60));  // the same list: drawn again, now with its own size
  EXPECT_EQ(_renderer->framesDrawn(), drawn + 1);
  EXPECT_FALSE(_renderer->showedStandIns());
  EXPECT_EQ(_renderer->cachedArt(), made + 1);
  const std::vector<std::uint32_t> settled = _renderer->readPixels();
  render(frame(60).items);  // drawn alone, as a screenshot is
  EXPECT_EQ(settled, _pixels);
  _renderer->draw(frame(60));
  EXPECT_EQ(_renderer->framesDrawn(), drawn + 1) << "then skipped, unchanged";
}
