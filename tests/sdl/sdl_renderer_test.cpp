// The SDL renderer drawn headless and read back pixel by pixel: shapes and the clear
// colour, black bars outside the viewport, glyphs filling their quads (mirrored when the
// corners are swapped), tinted text, the lens warp, and the bound on cached textures.
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/lens_distortion_mesh.h"
#include "engine/sdl/sdl_window.h"
#include "sdl/sdl_test_env.h"

using namespace engine;

namespace {
constexpr int kSize = 200;
constexpr Color kClear{0.2f, 0.4f, 0.6f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb rgbOf(Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
          static_cast<int>(c.b * 255 + 0.5f)};
}

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Two triangles covering the rectangle (window pixels, top-left x, y).
DrawItem rectItem(Rect r, Color c) {
  const Vec2 tl{r.x, r.y}, tr{r.x + r.w, r.y}, br{r.x + r.w, r.y + r.h}, bl{r.x, r.y + r.h};
  DrawItem item;
  item.vertices = {{tl, c, {}}, {tr, c, {}}, {br, c, {}}, {tl, c, {}}, {br, c, {}}, {bl, c, {}}};
  return item;
}

// A glyph or text item on the quad tl, tr, br, bl.
DrawItem quadItem(DrawKind kind, std::array<Vec2, 4> corners, Color c, float pixelSize) {
  DrawItem item;
  item.kind = kind;
  for (Vec2 p : corners) item.vertices.push_back({p, c, {}});
  item.pixelSize = pixelSize;
  return item;
}

class SdlRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sdltest::useHeadlessVideo();
    _window = std::make_unique<SdlWindow>(sdltest::hiddenWindow(kSize, kSize, false));
    SdlRendererDef def;
    def.fontPath = sdltest::kFontPath;
    def.software = true;
    def.textCacheSize = 4;
    _renderer = std::make_unique<SdlRenderer>(*_window, def);
  }
  static void TearDownTestSuite() {
    _renderer.reset();
    _window.reset();
  }

  DrawList listWith(std::vector<DrawItem> items, Color clear = kClear) const {
    DrawList list;
    list.clearColor = clear;
    list.viewport = {0, 0, kSize, kSize};
    list.items = std::move(items);
    return list;
  }
  void render(const DrawList& list) {
    _renderer->render(list);
    _pixels = _renderer->readPixels();
    _renderer->present();
    ASSERT_EQ(_pixels.size(), static_cast<std::size_t>(kSize * kSize));
  }
  [[nodiscard]] Rgb at(int x, int y) const {
    const std::uint32_t p = _pixels[static_cast<std::size_t>(y * kSize + x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
  }
  // Whether the pixel differs clearly from the black background of the glyph tests.
  [[nodiscard]] bool inked(int x, int y) const {
    const Rgb c = at(x, y);
    return c.r + c.g + c.b > 200;
  }
  [[nodiscard]] int inkedIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += inked(x, y);
    return n;
  }

  static inline std::unique_ptr<SdlWindow> _window;
  static inline std::unique_ptr<SdlRenderer> _renderer;
  std::vector<std::uint32_t> _pixels;
};

TEST_F(SdlRendererTest, ShapesShowTheirColourOverTheClearColour) {
  render(listWith(
      {rectItem({50, 50, 100, 100}, kRed), rectItem({60, 60, 20, 20}, Color{0, 1, 0, 0.5f})}));
  EXPECT_EQ(at(100, 100), rgbOf(kRed));
  EXPECT_EQ(at(51, 148), rgbOf(kRed));
  EXPECT_EQ(at(20, 20), rgbOf(kClear));
  EXPECT_EQ(at(180, 120), rgbOf(kClear));
  const Rgb blended = at(70, 70);  // half-transparent green over red
  EXPECT_NEAR(blended.r, 128, 2);
  EXPECT_NEAR(blended.g, 128, 2);
  EXPECT_EQ(blended.b, 0);
}

TEST_F(SdlRendererTest, OutsideTheViewportIsBlackEvenUnderShapes) {
  DrawList list = listWith({rectItem({0, 0, kSize, kSize}, kRed)});
  list.viewport = {40, 10, 120, 180};
  render(list);
  EXPECT_EQ(at(100, 100), rgbOf(kRed));
  EXPECT_EQ(at(41, 11), rgbOf(kRed));
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {5, 100}, {38, 100}, {162, 100}, {195, 100}, {100, 5}, {100, 195}}) {
    EXPECT_EQ(at(x, y), (Rgb{0, 0, 0})) << "at " << x << ", " << y;
  }
  list.items.clear();
  render(list);
  EXPECT_EQ(at(100, 100), rgbOf(kClear));
  EXPECT_EQ(at(20, 100), (Rgb{0, 0, 0}));
}

TEST_F(SdlRendererTest, WorldItemsStayInTheCameraViewportInterfaceCoversThePicture) {
  // A camera that leaves the bottom quarter to the interface (a banner band).
  DrawList list = listWith({rectItem({0, 0, kSize, kSize}, kRed), rectItem({0, 180, kSize, 20}, kBlue)});
  list.worldItems = 1;
  list.worldViewport = {0, 0, kSize, kSize * 3 / 4};
  render(list);
  EXPECT_EQ(at(100, 100), rgbOf(kRed));
  EXPECT_EQ(at(100, 170), rgbOf(kClear)) << "world clipped above the band";
  EXPECT_EQ(at(100, 190), rgbOf(kBlue)) << "interface drawn in the band";
}

TEST_F(SdlRendererTest, GlyphFillsItsQuadAndMirrorsWhenCornersSwap) {
  const float size = 120;
  const Vec2 box = _renderer->fonts().measure("L", size);
  const float x0 = 40, y0 = 30, x1 = x0 + box.x, y1 = y0 + box.y;
  const Color white = Color::white;
  DrawList list =
      listWith({quadItem(DrawKind::Glyph, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, white, size)},
               Color::black);
  list.items[0].glyph = U'L';
  render(list);
  const std::vector<std::uint32_t> upright = _pixels;
  const int ix0 = static_cast<int>(x0), ix1 = static_cast<int>(x1);
  const int iy0 = static_cast<int>(y0), iy1 = static_cast<int>(y1);
  EXPECT_GT(inkedIn(ix0, iy0, ix1, iy1), 300);
  EXPECT_EQ(inkedIn(0, 0, kSize, kSize), inkedIn(ix0 - 1, iy0 - 1, ix1 + 1, iy1 + 1));

  // Swapping left and right corners draws the glyph mirrored in the same box.
  std::swap(list.items[0].vertices[0], list.items[0].vertices[1]);
  std::swap(list.items[0].vertices[2], list.items[0].vertices[3]);
  render(list);
  int same = 0, selfSymmetric = 0, ink = 0;
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      const int mx = ix0 + ix1 - 1 - x;  // the mirror of x within the box
      const bool before = (upright[static_cast<std::size_t>(y * kSize + mx)] & 0xFF) > 100;
      const bool beforeHere = (upright[static_cast<std::size_t>(y * kSize + x)] & 0xFF) > 100;
      ink += inked(x, y);
      same += inked(x, y) && before;
      selfSymmetric += beforeHere && before;
    }
  }
  EXPECT_GT(same, ink * 9 / 10) << "the mirrored glyph is the upright one flipped";
  EXPECT_LT(selfSymmetric, ink / 2) << "an L is not its own mirror image";
}

TEST_F(SdlRendererTest, SquashedQuadKeepsTheGlyphInsideIt) {
  // A glyph turned 60 degrees about the vertical axis: its quad is half as wide.
  const float size = 100;
  const Vec2 box = _renderer->fonts().measure("Ş", size);
  const float cx = 100, x0 = cx - box.x / 4, x1 = cx + box.x / 4, y0 = 40, y1 = 40 + box.y;
  DrawList list = listWith(
      {quadItem(DrawKind::Glyph, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, Color::white, size)},
      Color::black);
  list.items[0].glyph = U'Ş';
  render(list);
  const int inside = inkedIn(static_cast<int>(x0) - 1, static_cast<int>(y0) - 1,
                             static_cast<int>(x1) + 2, static_cast<int>(y1) + 2);
  EXPECT_GT(inside, 100);
  EXPECT_EQ(inkedIn(0, 0, kSize, kSize), inside);
}

TEST_F(SdlRendererTest, TurkishCapitalsRenderWithTheirMarks) {
  // İ has its dot above the stem, Ş and Ç a cedilla below the baseline: ink shows in the
  // top and bottom fifths of the box, which a plain I or S would leave empty.
  struct Case {
    char32_t glyph;
    bool markAbove;
  };
  for (const Case c : {Case{U'İ', true}, Case{U'Ğ', true}, Case{U'Ü', true}, Case{U'Ö', true},
                       Case{U'Ş', false}, Case{U'Ç', false}}) {
    const float size = 110;
    const Vec2 box = _renderer->fonts().measure(EncodeUtf8(c.glyph), size);
    const float x0 = 50, y0 = 20, x1 = x0 + box.x, y1 = y0 + box.y;
    DrawList list = listWith(
        {quadItem(DrawKind::Glyph, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, Color::white, size)},
        Color::black);
    list.items[0].glyph = c.glyph;
    render(list);
    const int fifth = static_cast<int>(box.y / 5);
    const int band = c.markAbove ? inkedIn(50, 20, static_cast<int>(x1), 20 + fifth)
                                 : inkedIn(50, static_cast<int>(y1) - fifth, static_cast<int>(x1),
                                           static_cast<int>(y1));
    EXPECT_GT(band, 10) << "U+" << std::hex << static_cast<unsigned>(c.glyph);
    EXPECT_TRUE(_renderer->fonts().font().hasGlyph(c.glyph));
  }
}

TEST_F(SdlRendererTest, TextIsTintedByItsVertexColour) {
  const float size = 40;
  const Vec2 box = _renderer->fonts().measure("ĞÜÖÇ", size);
  const float x0 = 20, y0 = 80;
  DrawItem text = quadItem(
      DrawKind::Text, {{{x0, y0}, {x0 + box.x, y0}, {x0 + box.x, y0 + box.y}, {x0, y0 + box.y}}},
      Color{1, 1, 0, 1}, size);
  text.text = "ĞÜÖÇ";
  render(listWith({text}, Color::black));
  int yellow = 0, blue = 0, outside = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = at(x, y);
      const bool inBox = x >= x0 - 1 && x <= x0 + box.x + 1 && y >= y0 - 1 && y <= y0 + box.y + 1;
      yellow += c.r > 200 && c.g > 200;
      blue += c.b > 10;
      outside += !inBox && c.r + c.g + c.b > 0;
    }
  }
  EXPECT_GT(yellow, 150);
  EXPECT_EQ(blue, 0);
  EXPECT_EQ(outside, 0);
}

TEST_F(SdlRendererTest, LensDistortionWarpsThePictureInsideTheViewport) {
  // A red square, 60 px wide, in the middle of a letterboxed 160 x 200 picture.
  const Rect viewport{20, 0, 160, 200};
  DrawList list = listWith({rectItem({70, 70, 60, 60}, kRed)});
  list.viewport = viewport;
  // Barrel magnifies the middle: a point 36 px right of the centre now shows the square.
  // Pincushion shrinks it: 28 px right of the centre now shows the background.
  struct Case {
    float intensity;
    int x;
    Rgb flat, warped;
  };
  for (const Case c :
       {Case{100, 136, rgbOf(kClear), rgbOf(kRed)}, Case{-100, 128, rgbOf(kRed), rgbOf(kClear)}}) {
    list.lensDistortion = 0;
    render(list);
    EXPECT_EQ(at(c.x, 100), c.flat);
    list.lensDistortion = c.intensity;
    render(list);
    EXPECT_EQ(at(c.x, 100), c.warped) << "intensity " << c.intensity;
    EXPECT_EQ(at(100, 100), rgbOf(kRed));
    EXPECT_EQ(at(10, 100), (Rgb{0, 0, 0}));
    EXPECT_EQ(at(190, 100), (Rgb{0, 0, 0}));
    EXPECT_EQ(at(22, 2), rgbOf(kClear));
  }
}

TEST_F(SdlRendererTest, TextTexturesStayWithinTheCacheBound) {
  DrawList list = listWith({}, Color::black);
  for (int i = 0; i < 10; ++i) {
    DrawItem text =
        quadItem(DrawKind::Text, {{{10, 10}, {60, 10}, {60, 30}, {10, 30}}}, Color::white, 20);
    text.text = "score " + std::to_string(i);
    list.items.push_back(text);
  }
  render(list);
  EXPECT_LE(_renderer->cachedTexts(), 4u);
  render(listWith({list.items.back()}, Color::black));
  render(listWith({list.items.back()}, Color::black));
  EXPECT_GT(inkedIn(10, 10, 60, 30), 20) << "the most recent text is still drawn";
  EXPECT_LE(_renderer->cachedTexts(), 4u);
}

}  // namespace

// A frame that would show what the window already shows costs nothing: it is neither
// rendered nor presented. Anything that changes the picture, or loses it, draws again.
TEST_F(SdlRendererTest, AFrameEqualToTheOneShownIsSkippedUntilSomethingChanges) {
  DrawList shown = listWith({rectItem({50, 50, 100, 100}, kRed)});
  _renderer->draw(shown);
  struct Case {
    const char* what;
    std::function<void(DrawList&)> change;  // on the list, the window, or both
    bool draws;
  };
  const Case cases[] = {
      {"the same list again", [](DrawList&) {}, false},
      {"a copy of it", [](DrawList& l) { l = DrawList(l); }, false},
      {"one vertex colour", [](DrawList& l) { l.items[0].vertices[4].color = kBlue; }, true},
      {"one more item", [&](DrawList& l) { l.items.push_back(rectItem({0, 0, 5, 5}, kBlue)); },
       true},
      {"the clear colour", [](DrawList& l) { l.clearColor = kRed; }, true},
      {"an uncovered window", [&](DrawList&) {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_EXPOSED;
         _window->handleEvent(e);
       }, true},
      {"lost render targets", [&](DrawList&) {
         SDL_Event e{};
         e.type = SDL_RENDER_TARGETS_RESET;
         _window->handleEvent(e);
       }, true},
      {"another layout size", [&](DrawList&) { _window->setLayoutSize({100, 100}); }, true},
      {"the window's own size again", [&](DrawList&) { _window->setLayoutSize({}); }, true},
      {"nothing after all that", [](DrawList&) {}, false},
  };
  for (const Case& c : cases) {
    c.change(shown);
    const long long drawn = _renderer->framesDrawn(), skipped = _renderer->framesSkipped();
    _renderer->draw(shown);
    EXPECT_EQ(_renderer->framesDrawn() - drawn, c.draws ? 1 : 0) << c.what;
    EXPECT_EQ(_renderer->framesSkipped() - skipped, c.draws ? 0 : 1) << c.what;
  }
}

// Panels and bars go through the rectangle fill: they must cover the very pixels, with the
// very colours, that the same rectangle drawn as triangles covers, fractional edges too.
TEST_F(SdlRendererTest, ARectangleFillsThePixelsItsTrianglesWould) {
  const std::pair<Rect, Color> rects[] = {
      {{10, 20, 50, 30}, kRed},
      {{10.3f, 20.6f, 50.5f, 30.2f}, kRed},
      {{10.5f, 20.5f, 49.5f, 29.5f}, kBlue},
      {{33.7f, 0.2f, 0.9f, 150.49f}, Color{0, 1, 0, 0.5f}},
      {{-5.5f, 190.5f, 300, 20}, Color{1, 1, 1, 0.25f}},
  };
  for (const auto& [r, c] : rects) {
    const DrawItem fast = rectItem(r, c);
    // The same two triangles split along the other diagonal: drawn as plain triangles.
    DrawItem slow = fast;
    const Vec2 tl = fast.vertices[0].pos, tr = fast.vertices[1].pos, br = fast.vertices[2].pos,
               bl = fast.vertices[5].pos;
    slow.vertices = {{tl, c, {}}, {tr, c, {}}, {bl, c, {}}, {tr, c, {}}, {br, c, {}}, {bl, c, {}}};
    render(listWith({rectItem({0, 0, kSize, kSize}, kBlue), fast}));
    const std::vector<std::uint32_t> filled = _pixels;
    render(listWith({rectItem({0, 0, kSize, kSize}, kBlue), slow}));
    // Blending may round a channel the other way; coverage must match exactly.
    const auto apart = [](std::uint32_t a, std::uint32_t b) {
      int most = 0;
      for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
      return most;
    };
    int differing = 0;
    for (std::size_t i = 0; i < filled.size(); ++i) differing += apart(filled[i], _pixels[i]) > 2;
    EXPECT_EQ(differing, 0) << "rect " << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
}

// SDL's software renderer copies an upright picture onto whole pixels: a picture that has
// only moved within the pixel it lands on (a cloud drifting a fraction of a pixel a
// frame) shows no change, and the frame is skipped until it reaches the next pixel.
TEST_F(SdlRendererTest, APictureMovedWithinItsPixelIsTheSamePicture) {
  const auto picture = [](float x, float tilt = 0) {
    DrawItem item;
    item.kind = DrawKind::Art;
    item.art = "cloud";
    const Color c{1, 1, 1, 0.8f};
    item.vertices = {{{x, 40}, c, {0, 0}}, {{x + 60, 40 + tilt}, c, {1, 0}},
                     {{x + 60, 70 + tilt}, c, {1, 1}}, {{x, 70}, c, {0, 1}}};
    return item;
  };
  struct Step {
    DrawItem item;
    bool draws;
    const char* what;
  };
  DrawItem tinted = picture(10.4f);
  tinted.vertices[2].color.a = 0.5f;
  const Step steps[] = {
      {picture(10.1f), true, "the first frame"},
      {picture(10.3f), false, "a fifth of a pixel on"},
      {picture(10.45f), false, "still in the same pixel"},
      {picture(11.2f), true, "the next pixel"},
      {tinted, true, "another tint in the same pixel"},
      {picture(11.3f, 0.01f), true, "tilted: not a plain copy"},
      {picture(11.35f, 0.01f), true, "a tilted picture moved at all"},
  };
  for (const Step& s : steps) {
    const long long drawn = _renderer->framesDrawn();
    _renderer->draw(listWith({rectItem({0, 0, 5, 5}, kRed), s.item}));
    EXPECT_EQ(_renderer->framesDrawn() - drawn, s.draws ? 1 : 0) << s.what;
  }
}

// The window keeps the last frame: a frame that differs in a small part is drawn in that
// part only, and shows exactly what drawing all of it shows, scaled into the window or not;
// a frame that differs almost everywhere is drawn whole.
TEST_F(SdlRendererTest, AFrameChangedInOnePlaceIsDrawnThereAndMatchesAWholeDrawing) {
  for (const float layout : {static_cast<float>(kSize), 130.0f}) {
    SCOPED_TRACE(layout);
    _window->setLayoutSize({layout, layout});
    const float u = layout / 100;  // list pixels per hundredth of the picture
    const auto frame = [&](float glyphX, Color corner, Color clear) {
      DrawList list = listWith({rectItem({10 * u, 10 * u, 80 * u, 30 * u}, kRed),
                                rectItem({70 * u, 70 * u, 20 * u, 20 * u}, corner),
                                quadItem(DrawKind::Glyph, {Vec2{glyphX * u, 50 * u}, {(glyphX + 18) * u, 46 * u},
                                                           {(glyphX + 21) * u, 66 * u}, {(glyphX + 3) * u, 70 * u}},
                                         Color::white, 20 * u),
                                quadItem(DrawKind::Text, {Vec2{5 * u, 75 * u}, {45 * u, 75 * u}, {45 * u, 90 * u}, {5 * u, 90 * u}},
                                         {0.3f, 1, 0.3f, 0.8f}, 12 * u)},
                               clear);
      list.viewport = {0, 0, layout, layout};
      list.items[2].glyph = U'Ş';
      list.items[2].outline = 0.1f;
      list.items[3].text = "Bölüm";
      return list;
    };
    const auto whole = [&](const DrawList& list) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_EXPOSED;
      _window->handleEvent(e);
      _renderer->draw(list);
      return _renderer->readPixels();
    };
    struct Case {
      const char* what;
      DrawList next;
      bool inPart;
    };
    const Case cases[] = {
        {"the glyph moved", frame(37, kBlue, kClear), true},
        {"a corner recoloured", frame(30, {1, 1, 0, 0.5f}, kClear), true},
        {"the clear colour changed", frame(30, kBlue, kRed), false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      whole(frame(30, kBlue, kClear));
      const long long inPart = _renderer->framesDrawnInPart();
      _renderer->draw(c.next);
      EXPECT_EQ(_renderer->framesDrawnInPart() - inPart, c.inPart ? 1 : 0);
      const std::vector<std::uint32_t> drawn = _renderer->readPixels();
      const std::vector<std::uint32_t> wholly = whole(c.next);
      ASSERT_EQ(drawn.size(), wholly.size());
      int differ = 0;
      for (std::size_t i = 0; i < drawn.size(); ++i) differ += (drawn[i] & 0xffffff) != (wholly[i] & 0xffffff);
      EXPECT_EQ(differ, 0);
    }
  }
  _window->setLayoutSize({});
}

// Bands that meet in the list meet in the window at any scale: no row of the clear colour
// between them (a scaled width cut to whole pixels would leave one).
TEST_F(SdlRendererTest, RectanglesThatMeetLeaveNoGapWhenScaled) {
  for (const float layout : {130.0f, 117.0f, 173.0f}) {
    SCOPED_TRACE(layout);
    _window->setLayoutSize({layout, layout});
    std::vector<DrawItem> bands;
    for (int band = 0; band * 13.0f < layout; ++band) {
      const float y = band * 13.0f;
      bands.push_back(rectItem({0, y, layout, std::min(13.0f, layout - y)}, band % 2 ? kBlue : kRed));
    }
    DrawList list = listWith(bands, {0, 1, 0, 1});
    list.viewport = {0, 0, layout, layout};
    render(list);
    int green = 0;
    for (int y = 1; y < kSize - 1; ++y)
      for (int x = 1; x < kSize - 1; ++x) green += at(x, y) == Rgb{0, 255, 0};
    EXPECT_EQ(green, 0);
  }
  _window->setLayoutSize({});
}
