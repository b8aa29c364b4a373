// The shared texture of small pictures and the runs drawn from it, on SDL's software
// renderer (exact pixels) drawing into texture targets: a texture lands in the page with
// its edge pixels round it, once; what does not fit is refused; a full page is emptied,
// but not twice within a short while; the renderer's target and clip are as they were; a
// run of quads is one geometry call that draws every quad.
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/sprite_batch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_window.h"
#include "sdl/sdl_test_env.h"

using namespace engine;

namespace {

class SpriteAtlasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sdltest::useHeadlessVideo();
    _window = std::make_unique<SdlWindow>(sdltest::hiddenWindow(64, 64, false));
  }
  static void TearDownTestSuite() { _window.reset(); }
  void SetUp() override {
    _renderer.reset(SDL_CreateRenderer(_window->handle(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    ASSERT_NE(_renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    _cache.clear();
    _renderer.reset();
  }

  // A w x h texture of `format` whose pixel (x, y) is pixelAt(x, y), kept in the cache.
  const SdlTextureCache::Entry& texture(const std::string& key, int w, int h,
                                        std::uint32_t format = SDL_PIXELFORMAT_ARGB8888) {
    SdlPtr<SDL_Texture> t(SDL_CreateTexture(_renderer.get(), format, SDL_TEXTUREACCESS_STATIC, w, h));
    EXPECT_NE(t, nullptr) << SDL_GetError();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(pixelAt(x, y));
    SDL_UpdateTexture(t.get(), nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return _cache.insert(key, std::move(t));
  }
  static std::uint32_t pixelAt(int x, int y) {
    return 0x80000000u | static_cast<std::uint32_t>(x * 40) << 16 | static_cast<std::uint32_t>(y * 40) << 8 | 0x11u;
  }
  // The pixels of `target` (w x h), row by row; the renderer's target is put back.
  std::vector<std::uint32_t> pixelsOf(SDL_Texture* target, int w, int h) {
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer.get());
    SDL_SetRenderTarget(_renderer.get(), target);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
    SDL_SetRenderTarget(_renderer.get(), previous);
    return out;
  }

  // A page of `size` pixels with a gutter of 2, every texture copied in when first asked for.
  static SpriteAtlas::Def def(int size, int largest) {
    SpriteAtlas::Def d;
    d.size = size;
    d.largest = largest;
    d.gutter = 2;
    d.settleFrames = 0;
    d.copiesAFrame = 100;
    return d;
  }

  static inline std::unique_ptr<SdlWindow> _window;
  SdlPtr<SDL_Renderer> _renderer;
  SpriteBatch _pending;
  SdlTextureCache _cache{64};
};

TEST_F(SpriteAtlasTest, ATextureIsCopiedOnceWithItsEdgePixelsRoundIt) {
  constexpr int kPage = 64;
  SpriteAtlas atlas(def(kPage, 32));
  const SdlTextureCache::Entry& e = texture("a", 4, 3);
  EXPECT_FALSE(atlas.holds(e));
  const std::optional<SpriteAtlas::Place> place = atlas.placeOf(_renderer.get(), e, 1, _pending);
  ASSERT_TRUE(place);
  EXPECT_TRUE(atlas.holds(e));
  const int x0 = static_cast<int>(place->u0 * kPage), y0 = static_cast<int>(place->v0 * kPage);
  EXPECT_EQ(static_cast<int>(place->u1 * kPage) - x0, 4);
  EXPECT_EQ(static_cast<int>(place->v1 * kPage) - y0, 3);
  const std::vector<std::uint32_t> page = pixelsOf(atlas.page(), kPage, kPage);
  const auto at = [&](int x, int y) { return page[static_cast<std::size_t>((y0 + y) * kPage + x0 + x)]; };
  // Inside, and two pixels out on every side: the nearest pixel of the texture.
  for (int y = -2; y < 5; ++y)
    for (int x = -2; x < 6; ++x)
      EXPECT_EQ(at(x, y), pixelAt(std::clamp(x, 0, 3), std::clamp(y, 0, 2))) << x << ", " << y;
  // The page's white.
  const std::optional<SpriteAtlas::Place> white = atlas.white(_renderer.get());
  ASSERT_TRUE(white);
  EXPECT_EQ(page[static_cast<std::size_t>(white->v0 * kPage) * kPage + static_cast<std::size_t>(white->u0 * kPage)],
            0xffffffffu);
  // Asked again: the same place, nothing copied.
  const std::optional<SpriteAtlas::Place> again = atlas.placeOf(_renderer.get(), e, 2, _pending);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->u0, place->u0);
  EXPECT_EQ(again->v0, place->v0);
  EXPECT_EQ(atlas.copies(), 1);
  // The texture's own state is as it was.
  SDL_BlendMode blend{};
  SDL_GetTextureBlendMode(e.texture.get(), &blend);
  EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
}

TEST_F(SpriteAtlasTest, WhatDoesNotFitOrDiffersInFormatIsRefused) {
  SpriteAtlas atlas(def(64, 16));
  EXPECT_FALSE(atlas.placeOf(_renderer.get(), texture("wide", 17, 4), 1, _pending));
  EXPECT_FALSE(atlas.placeOf(_renderer.get(), texture("tall", 4, 17), 1, _pending));
  EXPECT_FALSE(atlas.placeOf(_renderer.get(), texture("abgr", 4, 4, SDL_PIXELFORMAT_ABGR8888), 1, _pending));
  EXPECT_TRUE(atlas.placeOf(_renderer.get(), texture("fits", 16, 16), 1, _pending));
}

TEST_F(SpriteAtlasTest, AFullPageIsEmptiedButNotTwiceInAShortWhile) {
  // 20 x 20 with the gutter is 24 x 24: two a shelf and two shelves below the white.
  SpriteAtlas atlas(def(64, 32));
  std::vector<const SdlTextureCache::Entry*> first;
  for (int i = 0; i < 4; ++i) {
    first.push_back(&texture("t" + std::to_string(i), 20, 20));
    ASSERT_TRUE(atlas.placeOf(_renderer.get(), *first.back(), 100, _pending)) << i;
  }
  EXPECT_EQ(atlas.fillings(), 1);
  const SdlTextureCache::Entry& fifth = texture("t4", 20, 20);
  ASSERT_TRUE(atlas.placeOf(_renderer.get(), fifth, 100, _pending));
  EXPECT_EQ(atlas.fillings(), 2);
  EXPECT_FALSE(atlas.holds(*first[0]));
  EXPECT_TRUE(atlas.holds(fifth));
  // Three more fill it again; the next is refused until 60 frames have passed.
  for (int i = 1; i < 4; ++i) ASSERT_TRUE(atlas.placeOf(_renderer.get(), *first[static_cast<std::size_t>(i)], 101, _pending));
  EXPECT_FALSE(atlas.placeOf(_renderer.get(), *first[0], 150, _pending));
  EXPECT_EQ(atlas.fillings(), 2);
  EXPECT_TRUE(atlas.placeOf(_renderer.get(), *first[0], 161, _pending));
  EXPECT_EQ(atlas.fillings(), 3);
}

TEST_F(SpriteAtlasTest, ATextureGoesInOnceAskedForOverSomeFramesAndFewGoInAFrame) {
  SpriteAtlas::Def d = def(256, 32);
  d.settleFrames = 3;
  d.copiesAFrame = 2;
  SpriteAtlas atlas(d);
  const SdlTextureCache::Entry& growing = texture("growing", 4, 4);
  for (long long frame = 10; frame < 13; ++frame)
    EXPECT_FALSE(atlas.placeOf(_renderer.get(), growing, frame, _pending)) << frame;
  EXPECT_TRUE(atlas.placeOf(_renderer.get(), growing, 13, _pending));
  std::vector<const SdlTextureCache::Entry*> settled;
  for (int i = 0; i < 3; ++i) {
    settled.push_back(&texture("s" + std::to_string(i), 4, 4));
    EXPECT_FALSE(atlas.placeOf(_renderer.get(), *settled.back(), 20, _pending));
  }
  int placed = 0;
  for (const SdlTextureCache::Entry* e : settled) placed += atlas.placeOf(_renderer.get(), *e, 23, _pending).has_value();
  EXPECT_EQ(placed, 2);
  EXPECT_TRUE(atlas.placeOf(_renderer.get(), *settled[0], 23, _pending));  // in already
  EXPECT_TRUE(atlas.placeOf(_renderer.get(), *settled[2], 24, _pending));
  EXPECT_EQ(atlas.copies(), 4);
}

TEST_F(SpriteAtlasTest, TheRenderersTargetAndItsClipAreAsTheyWere) {
  SdlPtr<SDL_Texture> target(
      SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 32, 32));
  ASSERT_NE(target, nullptr);
  SpriteAtlas atlas(def(64, 32));
  for (SDL_Texture* t : {static_cast<SDL_Texture*>(nullptr), target.get()}) {
    SDL_SetRenderTarget(_renderer.get(), t);
    const SDL_Rect clip{1, 2, 13, 14};
    SDL_RenderSetClipRect(_renderer.get(), &clip);
    ASSERT_TRUE(atlas.placeOf(_renderer.get(), texture(t ? "on a texture" : "on the window", 5, 5), 1, _pending));
    EXPECT_EQ(SDL_GetRenderTarget(_renderer.get()), t);
    SDL_Rect now{};
    SDL_RenderGetClipRect(_renderer.get(), &now);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(_renderer.get()));
    EXPECT_EQ(now.x, 1);
    EXPECT_EQ(now.y, 2);
    EXPECT_EQ(now.w, 13);
    EXPECT_EQ(now.h, 14);
  }
  SDL_SetRenderTarget(_renderer.get(), nullptr);
}

TEST_F(SpriteAtlasTest, ARunOfOneTextureIsOneCallThatDrawsEveryQuad) {
  SdlPtr<SDL_Texture> target(
      SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 16, 16));
  ASSERT_NE(target, nullptr);
  SDL_Texture* a = texture("a", 2, 2).texture.get();
  SDL_Texture* b = texture("b", 2, 2).texture.get();
  SDL_SetRenderTarget(_renderer.get(), target.get());
  SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(_renderer.get());
  SpriteBatch batch;
  const auto quad = [](float x, float y, Uint8 red) {
    const SDL_Color c{red, 255, 255, 255};
    return std::vector<SDL_Vertex>{{{x, y}, c, {0.5f, 0.5f}}, {{x + 4, y}, c, {0.5f, 0.5f}},
                                   {{x + 4, y + 4}, c, {0.5f, 0.5f}}, {{x, y + 4}, c, {0.5f, 0.5f}}};
  };
  batch.addQuad(_renderer.get(), a, quad(0, 0, 255).data());
  batch.addQuad(_renderer.get(), a, quad(8, 0, 255).data());
  EXPECT_EQ(batch.calls(), 0);
  batch.addQuad(_renderer.get(), b, quad(0, 8, 255).data());
  EXPECT_EQ(batch.calls(), 1);
  batch.addQuad(_renderer.get(), a, quad(8, 8, 0).data());
  batch.flush(_renderer.get());
  batch.flush(_renderer.get());
  EXPECT_EQ(batch.calls(), 3);
  EXPECT_EQ(batch.shapes(), 4);
  const std::vector<std::uint32_t> px = pixelsOf(target.get(), 16, 16);
  SDL_SetRenderTarget(_renderer.get(), nullptr);
  // Every quad drawn where it was put (blended over black, half its texture's alpha).
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {10, 2}, {2, 10}, {10, 10}})
    EXPECT_NE(px[static_cast<std::size_t>(y * 16 + x)] & 0xffffffu, 0u) << x << ", " << y;
  EXPECT_EQ(px[static_cast<std::size_t>(6 * 16 + 6)] & 0xffffffu, 0u);
  // The last quad's vertices took away its red.
  EXPECT_EQ(px[static_cast<std::size_t>(10 * 16 + 10)] >> 16 & 0xffu, 0u);
  EXPECT_NE(px[static_cast<std::size_t>(2 * 16 + 10)] >> 16 & 0xffu, 0u);
}

}  // namespace
