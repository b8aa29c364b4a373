// Drawing straight into window pixels: a triangle covers exactly the pixels SDL's own
// software filler covers; pictures copy and map with their see-through parts left alone,
// inside the clip; a picture averaged down keeps its premultiplied colour.
#include "engine/render/soft_raster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::soft;

namespace {

// SDL's picture is cleared to this same colour, channel by channel, in sdlTriangle. The two must
// stay equal, because a pixel that still holds kBack counts as one that was not drawn.
constexpr std::uint32_t kBack = 0xff204080;

// A picture in memory together with a target that draws into it. The target holds a plain pointer
// into this canvas's own vector, so a copied Canvas would draw into the pixels of the one it was
// copied from.
struct Canvas {
  int width, height;
  std::vector<std::uint32_t> pixels;
  Target target;
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kBack) {
    target.pixels = pixels.data();
    // The pitch is counted in pixels here, unlike SDL's surface pitch, which is in bytes.
    target.pitch = w;
    target.width = w;
    target.height = h;
    target.clipToAll();
  }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The largest difference in any one of red, green and blue. The loop stops before bit 24, so alpha
// is not compared: 0xff902040 against 0x008f2040 gives 1.
int channelDiff(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
  return most;
}

// What SDL's software renderer makes of one triangle in `color` over kBack: drawn into a
// surface of the window layout (0x00RRGGBB) through SDL_RenderGeometry.
std::vector<std::uint32_t> sdlTriangle(int w, int h, const int xs[3], const int ys[3], SDL_Color color) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawColor(r, 0x20, 0x40, 0x80, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_Vertex v[3];
  for (int i = 0; i < 3; ++i)
    v[i] = {{static_cast<float>(xs[i]), static_cast<float>(ys[i])}, color, {0, 0}};
  SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0);
  // SDL may queue drawing commands, and presenting carries them out. The surface must not be read
  // before this.
  SDL_RenderPresent(r);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h));
  // Rows are found by bytes, since the surface's pitch may be larger than w * 4. The format leaves
  // the top byte unused, so it is set to 0xff to let a pixel compare equal to kBack.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[static_cast<std::size_t>(y * w + x)] =
          0xff000000 | reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch)[x];
  // The renderer draws into the surface, so it has to go first.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return out;
}

TEST(SoftRasterTest, TrianglesCoverThePixelsSdlsFillerCovers) {
  // No subsystem is needed: the software renderer works on a surface in memory, without a window
  // or a video driver.
  ASSERT_EQ(SDL_Init(0), 0);
  struct Case {
    const char* name;
    int xs[3], ys[3];
  };
  // Both windings of one triangle are here because the filler must not depend on corner order. The
  // flat edges test which border rows belong to the shape, and the last case has corners beyond
  // the canvas on several sides.
  const Case cases[] = {
      {"clockwise", {2, 17, 5}, {1, 6, 14}},
      {"counter-clockwise", {2, 5, 17}, {1, 14, 6}},
      {"flat top edge", {1, 15, 8}, {2, 2, 13}},
      {"flat bottom edge", {8, 15, 1}, {2, 13, 13}},
      {"thin sliver (a string)", {3, 4, 14}, {0, 0, 15}},
      {"partly outside", {-4, 12, 22}, {-3, 18, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const SDL_Color color : {SDL_Color{250, 200, 30, 255}, SDL_Color{250, 200, 30, 140}}) {
      const std::vector<std::uint32_t> want = sdlTriangle(18, 16, c.xs, c.ys, color);
      Canvas mine(18, 16);
      fillTriangle(mine.target, c.xs, c.ys, {color.r, color.g, color.b, color.a});
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 18; ++x) {
          // Comparing with kBack tells covered from uncovered even for the translucent colour: red
          // 250 at alpha 140 over 32 gives about 152, far from the background. Coverage must agree
          // exactly, and only the blended value gets a tolerance.
          const std::uint32_t w = want[static_cast<std::size_t>(y * 18 + x)], m = mine.at(x, y);
          // The same pixels change; a blended colour may differ by SDL's rounding.
          EXPECT_EQ(w == kBack, m == kBack) << "pixel " << x << "," << y;
          EXPECT_LE(channelDiff(w, m), 2) << "pixel " << x << "," << y;
        }
    }
  }
  SDL_Quit();
}

// 4 x 2: opaque red, half-transparent white, see-through, opaque green / three see-through
// pixels and opaque blue.
const std::vector<std::uint32_t> kFixture = {0xffff0000, 0x80ffffff, 0x00123456, 0xff00ff00,
                                             0x00000000, 0x00ffffff, 0x00000000, 0xff0000ff};

// Runs are what drawing walks along, so their bounds and opaque flags decide which pixels get
// touched and whether they are blended. The ink box is the smallest rectangle round the pixels
// that are not see-through.
TEST(SoftRasterTest, APictureKnowsItsRunsAndItsInk) {
  const Picture p(kFixture.data(), 4, 2, 4);
  std::vector<std::vector<int>> rows;
  for (int y = 0; y < 2; ++y) {
    std::vector<int> runs;
    // Each run is flattened to three numbers: start, length and 1 for opaque or 0 for blended.
    for (const Picture::Run* r = p.rowBegin(y); r != p.rowEnd(y); ++r)
      runs.insert(runs.end(), {r->x, r->length, r->opaque ? 1 : 0});
    rows.push_back(runs);
  }
  // Pixels 0 and 1 touch but differ in opacity, so they form two runs. Pixel 2 is see-through and
  // belongs to none, which is why the third run starts at 3.
  EXPECT_EQ(rows[0], (std::vector<int>{0, 1, 1, 1, 1, 0, 3, 1, 1}));
  EXPECT_EQ(rows[1], (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(p.at(2, 0), 0u) << "a see-through pixel keeps no colour";
  EXPECT_EQ(p.at(1, 0), 0x80808080u) << "premultiplied";
  // The right and bottom of the ink are exclusive: ink in column 3 and row 1 gives 4 and 2.
  EXPECT_EQ((std::vector<int>{p.inkLeft, p.inkTop, p.inkRight, p.inkBottom}), (std::vector<int>{0, 0, 4, 2}));
  // One of these pixels has a colour but no alpha, and it must not count as ink.
  const std::uint32_t none[4] = {0, 0x00ffffff, 0, 0};
  const Picture empty(none, 2, 2, 2);
  EXPECT_EQ(empty.inkRight, 0);
}

TEST(SoftRasterTest, ACopyBlendsInsideTheClipAndSkipsSeeThroughPixels) {
  const Picture p(kFixture.data(), 4, 2, 4);
  Canvas c(6, 4);
  c.target.clipTo(0, 0, 4, 4);  // the picture's last column falls outside
  copy(c.target, p, 1, 1, 255);
  EXPECT_EQ(c.at(1, 1), 0xffff0000u);
  // With alpha 128, red becomes 128 + 32 * 127 / 255, about 144 or 0x90. Green and blue come to
  // 0xa0 and 0xc0 in the same way.
  EXPECT_LE(channelDiff(c.at(2, 1), 0xff90a0c0), 1) << "white at half over the background";
  EXPECT_EQ(c.at(3, 1), kBack) << "see-through";
  EXPECT_EQ(c.at(4, 1), kBack) << "clipped";
  EXPECT_EQ(c.at(1, 2), kBack);
  EXPECT_EQ(c.at(0, 0), kBack);

  Canvas faded(6, 4);
  // The alpha argument scales the picture's own opacity, so even an opaque run has to be blended
  // here.
  copy(faded.target, p, 0, 0, 128);
  EXPECT_LE(channelDiff(faded.at(0, 0), 0xff902040), 1) << "red at half over the background";
  EXPECT_EQ(faded.at(2, 0), kBack);
}

// A picture one pixel wide, repeated over kWidth columns, must equal the wide picture bit for bit.
// There is no tolerance, so both ways of drawing have to round alike.
TEST(SoftRasterTest, AColumnCopiedAcrossDrawsWhatTheWholePictureDraws) {
  // Rows of one colour each: opaque, half white, see-through, opaque blue.
  const std::uint32_t rows[] = {0xffff0000u, 0x80ffffffu, 0x00000000u, 0xff0000ffu};
  constexpr int kWidth = 5;
  std::vector<std::uint32_t> whole;
  for (const std::uint32_t r : rows) whole.insert(whole.end(), kWidth, r);
  const Picture full(whole.data(), kWidth, 4, kWidth);
  const Picture column(rows, 1, 4, 1);
  for (const std::uint8_t alpha : {std::uint8_t{255}, std::uint8_t{128}}) {
    // The clip keeps columns 1 to 4. At 0 the picture loses its first column, at 2 its last two,
    // and at -2 only columns 1 and 2 show.
    for (const int x : {0, 2, -2}) {
      SCOPED_TRACE(testing::Message() << "alpha " << int(alpha) << " at x " << x);
      Canvas expected(6, 6), drawn(6, 6);
      expected.target.clipTo(1, 0, 4, 4);  // cuts both sides and the last row
      drawn.target.clipTo(1, 0, 4, 4);
      copy(expected.target, full, x, 1, alpha);
      copyAcross(drawn.target, column, x, 1, kWidth, alpha);
      EXPECT_EQ(drawn.pixels, expected.pixels);
    }
  }
}

TEST(SoftRasterTest, AQuadMapsThePictureTurnedMirroredOrOneToOne) {
  const Picture p(kFixture.data(), 4, 2, 4);
  struct Case {
    const char* name;
    Vec2 corners[4];  // tl, tr, br, bl of the picture
    int x, y;         // where the picture's top-left pixel lands
    int rightX, rightY;  // where the pixel right of it lands
  };
  // Corners lie on pixel edges while the expected places are pixel indices. Mirrored, the
  // picture's left edge is at x = 6, so its first pixel fills 5 to 6 and lands at 5. In the
  // quarter turn the picture's x runs down the canvas, so the next pixel is one row lower.
  const Case cases[] = {
      {"one to one", {{2, 3}, {6, 3}, {6, 5}, {2, 5}}, 2, 3, 3, 3},
      {"mirrored", {{6, 3}, {2, 3}, {2, 5}, {6, 5}}, 5, 3, 4, 3},
      {"a quarter turn", {{5, 1}, {5, 5}, {3, 5}, {3, 1}}, 4, 1, 4, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c(8, 8);
    ASSERT_TRUE(mapOnQuad(c.target, p, k.corners, {}));
    EXPECT_EQ(c.at(k.x, k.y), 0xffff0000u);
    EXPECT_LE(channelDiff(c.at(k.rightX, k.rightY), 0xff90a0c0), 1);
    int changed = 0;
    // The fixture has three visible pixels in its first row and one in its second. More than four
    // changes would mean that a see-through pixel was written or a texel was drawn twice.
    for (std::uint32_t v : c.pixels) changed += v != kBack;
    EXPECT_EQ(changed, 4) << "the ink pixels only";
  }
  Canvas tinted(8, 8);
  const Vec2 oneToOne[4] = {{2, 3}, {6, 3}, {6, 5}, {2, 5}};
  // The tint multiplies channel by channel, so a pure red tint leaves nothing of green or blue but
  // keeps their opacity.
  ASSERT_TRUE(mapOnQuad(tinted.target, p, oneToOne, {255, 0, 0, 255}));
  EXPECT_EQ(tinted.at(5, 3), 0xff000000u) << "green times red";
  EXPECT_EQ(tinted.at(5, 4), 0xff000000u) << "blue times red";

  Canvas skewed(8, 8);
  // A parallelogram would need its third corner at (6, 5). With (7, 6) the call must return false
  // before it has written a single pixel.
  const Vec2 notParallel[4] = {{2, 3}, {6, 3}, {7, 6}, {2, 5}};
  EXPECT_FALSE(mapOnQuad(skewed.target, p, notParallel, {}));
  for (std::uint32_t v : skewed.pixels) EXPECT_EQ(v, kBack);
}

TEST(SoftRasterTest, APictureAveragedDownKeepsItsPremultipliedColour) {
  // 2 x 2: opaque white, see-through (its colour must not count), opaque black, see-through.
  const std::uint32_t px[4] = {0xffffffff, 0x00ff0000, 0xff000000, 0x00ff0000};
  // Alpha averages to (255 + 0 + 255 + 0) / 4, rounded to 128. Each premultiplied colour channel
  // gets 255 from the white pixel alone, so it averages to about 64.
  const Picture small = Picture(px, 2, 2, 2).resized(1, 1);
  ASSERT_EQ(small.width(), 1);
  const std::uint32_t v = small.at(0, 0);
  EXPECT_EQ(v >> 24, 128u);
  EXPECT_NEAR(static_cast<int>((v >> 16) & 0xff), 64, 1);
  EXPECT_EQ((v >> 16) & 0xff, v & 0xff) << "no red from the see-through pixels";
}

// The first rectangle reaches past the canvas on the left, right and bottom, so the clip alone
// decides what changes. Half black halves each channel: 0x20, 0x40, 0x80 become 0x10, 0x20, 0x40.
TEST(SoftRasterTest, RectanglesBlendOverTheTargetInsideTheClip) {
  Canvas c(6, 4);
  c.target.clipTo(1, 0, 6, 3);
  fillRect(c.target, -2, 1, 20, 10, {0, 0, 0, 128});
  EXPECT_EQ(c.at(0, 1), kBack);
  EXPECT_LE(channelDiff(c.at(1, 1), 0xff102040), 1);
  EXPECT_EQ(c.at(1, 3), kBack);
  fillRect(c.target, 2, 0, 1, 1, {9, 8, 7, 255});
  EXPECT_EQ(c.at(2, 0), 0xff090807u);
}

}  // namespace

namespace {

// A quad drawn in parts (the clip of a frame drawn where it changed) lands on the texels the
// whole drawing does: the steps across a row start from the quad's edge, not the clip's.
TEST(SoftRasterTest, AQuadDrawnInPartsLandsOnTheTexelsOfTheWholeDrawing) {
  constexpr int kW = 157, kH = 9;  // a text's picture, a see-through column round its ink
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(kW * kH), 0);
  // Neighbouring texels inside the border differ by 37 in red across and by 59 in green down,
  // modulo 256, so sampling one texel off shows up as a different pixel.
  for (int y = 1; y < kH - 1; ++y)
    for (int x = 1; x < kW - 1; ++x)
      texels[static_cast<std::size_t>(y * kW + x)] =
          0xff000000u | static_cast<std::uint32_t>((x * 37) & 0xff) << 16 |
          static_cast<std::uint32_t>((y * 59) & 0xff) << 8 | static_cast<std::uint32_t>((x * y) & 0xff);
  const Picture p(texels.data(), kW, kH, kW);
  // Shrunk a little on fractional corners, as a panel's text scaling in, at many places.
  int differ = 0;
  // The left edge moves by about 1.36 pixels in all, in small uneven steps, so the sampling
  // positions fall at many different fractions of a texel.
  for (int step = 0; step < 100; ++step) {
    const float left = 105.0f + 0.0137f * static_cast<float>(step), right = left + 149.6f;
    const Vec2 corners[4] = {{left, 3.3f}, {right, 3.3f}, {right, 11.9f}, {left, 11.9f}};
    Canvas whole(300, 16);
    ASSERT_TRUE(mapOnQuad(whole.target, p, corners, {}));
    for (const int strip : {1, 7, 32}) {
      Canvas parts(300, 16);
      for (int x = 0; x < 300; x += strip) {
        // The clip goes back to the whole canvas first, so that no strip depends on the one before
        // it. The last strip may reach past the right edge, as 300 is not a multiple of 7 or 32.
        parts.target.clipToAll();
        parts.target.clipTo(x, 0, strip, 16);
        ASSERT_TRUE(mapOnQuad(parts.target, p, corners, {}));
      }
      for (std::size_t i = 0; i < parts.pixels.size(); ++i) differ += parts.pixels[i] != whole.pixels[i];
    }
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace

namespace {

// The lens as a copy of the area sampled pixel by pixel: what warping in place must match.
std::vector<std::uint32_t> warpedFromCopy(const Canvas& c, int x, int y, int w, int h, const LensWarp& lens) {
  std::vector<std::uint32_t> out = c.pixels;
  // Only the visible part of the area is sampled and written, but the lens keeps the geometry of
  // the full area. With x = -30 and w = 150, left is 0, cw is 120 and the centre ox is 45.
  const int left = std::max(0, x), top = std::max(0, y);
  const int cw = std::min(c.width, x + w) - left, ch = std::min(c.height, y + h) - top;
  const auto was = [&](int px, int py) { return c.at(left + px, top + py); };
  const float sx = 2.0f / static_cast<float>(w), sy = 2.0f / static_cast<float>(h);
  const float halfW = static_cast<float>(w) / 2, halfH = static_cast<float>(h) / 2;
  const float ox = static_cast<float>(x - left) + halfW, oy = static_cast<float>(y - top) + halfH;
  for (int py = top; py < top + ch; ++py) {
    const float ny = (static_cast<float>(py - y) + 0.5f) * sy - 1;
    const LensWarp::Row along = lens.row(ny);
    // Positions are taken at pixel centres and run from -1 to 1 across the full area. The result
    // is compared exactly, so adding sx at each step matters: computing nx afresh for each pixel
    // could round differently.
    float nx = (static_cast<float>(left - x) + 0.5f) * sx - 1;
    for (int px = 0; px < cw; ++px, nx += sx) {
      const float factor = along.factor(nx);
      // Samples beyond the visible part take its nearest edge pixel, so nothing outside the area
      // is ever read.
      const float fx = std::clamp(nx * factor * halfW + ox - 0.5f, 0.0f, static_cast<float>(cw - 1));
      const float fy = std::clamp(ny * halfH * factor + oy - 0.5f, 0.0f, static_cast<float>(ch - 1));
      const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
      const int x1 = std::min(x0 + 1, cw - 1), y1 = std::min(y0 + 1, ch - 1);
      // Weights are in 256ths, and the four products add up to 65536, which the shift by 16 takes
      // out again. Halfway between 100 and 200 in one row, t is 38400, and 38400 * 256 >> 16 gives
      // 150.
      const auto wx = static_cast<std::uint32_t>((fx - static_cast<float>(x0)) * 256);
      const auto wy = static_cast<std::uint32_t>((fy - static_cast<float>(y0)) * 256);
      std::uint32_t v = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const auto ch8 = [&](int ax, int ay) { return (was(ax, ay) >> shift) & 255; };
        const std::uint32_t t = ch8(x0, y0) * (256 - wx) + ch8(x1, y0) * wx;
        const std::uint32_t b = ch8(x0, y1) * (256 - wx) + ch8(x1, y1) * wx;
        v |= (((t * (256 - wy) + b * wy) >> 16) & 255) << shift;
      }
      out[static_cast<std::size_t>(py * c.width + left + px)] = v;
    }
  }
  return out;
}

}  // namespace

TEST(SoftRasterTest, TheLensWarpsInPlaceAsFromACopyHoldingAFewRows) {
  struct Case {
    float intensity;
    int x, y, w, h;  // the area; parts of it may lie off the picture
  };
  // Both signs of intensity appear, with odd and even sizes and areas that hang over different
  // sides of the 120 x 160 canvas.
  const Case cases[] = {
      {100, 10, 12, 100, 140},  {37, 0, 0, 120, 160},   {-100, 10, 12, 100, 141},
      {-45, 5, 3, 111, 150},    {100, -30, -40, 150, 180}, {100, 20, 60, 90, 170},
      {-100, -20, 50, 160, 150}, {2, 0, 0, 120, 160},
  };
  for (const Case& k : cases) {
    Canvas c(120, 160);
    // A fixed seed gives the same noise on every run, and unsigned overflow wraps by definition.
    // Noise makes neighbours differ, so a row read after it was overwritten would change the
    // result.
    std::uint32_t seed = 12345;
    for (std::uint32_t& p : c.pixels) p = (seed = seed * 1664525u + 1013904223u) | 0xff000000u;
    const LensWarp lens = LensWarp::of(k.intensity, 1);
    // The expected picture has to be made first, because warp overwrites the canvas.
    const std::vector<std::uint32_t> expected = warpedFromCopy(c, k.x, k.y, k.w, k.h, lens);
    std::vector<std::uint32_t> scratch;
    warp(c.target, k.x, k.y, k.w, k.h, lens, scratch);
    int wrong = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) wrong += c.pixels[i] != expected[i];
    EXPECT_EQ(wrong, 0) << "intensity " << k.intensity << " area " << k.x << "," << k.y;
    // The scratch buffer may hold at most twelve canvas rows, 1440 pixels. A copy of the 100 x 140
    // area would need 14000.
    EXPECT_LE(scratch.size(), 12u * 120u) << "rows held aside, intensity " << k.intensity;
  }
}

TEST(SoftRasterTest, AOneColourGlowKeptAsOpacitiesDrawsAsItsPixels) {
  // A purple glow, clear in the middle and denser towards the edges, and a picture whose
  // colours differ at one opacity (kept as pixels).
  const int w = 300, h = 260;
  std::vector<std::uint32_t> glow(static_cast<std::size_t>(w * h)), mixed = glow;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // This is twice the distance from the centre along the longer axis. Opacity stays 0 up to
      // 150 and then rises, reaching 150 at the left edge, where d is 300, and 110 in the middle
      // of the top edge, where d is 260.
      const int d = std::max(std::abs(2 * x - w), std::abs(2 * y - h));
      const auto a = static_cast<std::uint32_t>(std::clamp(d - 150, 0, 255));
      glow[static_cast<std::size_t>(y * w + x)] = a << 24 | 0x8626ffu;
      // Odd and even columns share an opacity but not a colour, so the colour can't be worked out
      // from the opacity alone.
      mixed[static_cast<std::size_t>(y * w + x)] = a << 24 | (x % 2 ? 0x8626ffu : 0x10ff10u);
    }
  const Picture asPixels(glow.data(), w, h, w);
  std::vector<std::uint32_t> premultiplied;
  for (const std::uint32_t v : glow) premultiplied.push_back(premultiply(v));
  const Picture shaded(std::move(premultiplied), w, h);
  // Without this the comparisons below would prove nothing, since both pictures would be kept in
  // the same form.
  ASSERT_TRUE(shaded.shaded());
  EXPECT_FALSE(asPixels.shaded());
  // The factor is 3 rather than 4 to leave room for whatever is stored besides the opacities.
  EXPECT_LT(shaded.bytes() * 3, asPixels.bytes()) << "a byte a pixel, not four";
  std::vector<std::uint32_t> mixedPre;
  for (const std::uint32_t v : mixed) mixedPre.push_back(premultiply(v));
  EXPECT_FALSE(Picture(std::move(mixedPre), w, h).shaded());

  using Draw = void (*)(Target&, const Picture&);
  // Each draw runs once for each form of the picture on a fresh canvas, and the results must be
  // identical. The copies start off the canvas on one side, and both quads have corners outside
  // it.
  const Draw draws[] = {
      [](Target& t, const Picture& p) { copy(t, p, -7, 5, 255); },
      [](Target& t, const Picture& p) { copy(t, p, 3, -4, 140); },
      [](Target& t, const Picture& p) {  // shown larger, upright
        const Vec2 at[4] = {{-10, 2}, {330, 2}, {330, 300}, {-10, 300}};
        mapOnQuad(t, p, at, {255, 200, 255, 255});
      },
      [](Target& t, const Picture& p) {  // turned
        const Vec2 at[4] = {{150, -20}, {320, 150}, {150, 320}, {-20, 150}};
        mapOnQuad(t, p, at, {255, 255, 255, 255});
      },
  };
  for (std::size_t i = 0; i < std::size(draws); ++i) {
    Canvas a(310, 290), b(310, 290);
    draws[i](a.target, asPixels);
    draws[i](b.target, shaded);
    EXPECT_EQ(a.pixels, b.pixels) << "draw " << i;
  }
  // These points take in a corner, the clear centre, where both must give the same see-through
  // value, and the far corner at opacity 148.
  for (const auto& [x, y] : {std::pair{0, 0}, {150, 130}, {299, 259}, {20, 200}})
    EXPECT_EQ(shaded.at(x, y), asPixels.at(x, y));
}
