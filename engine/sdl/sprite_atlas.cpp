/*
 * Packs small textures into one render-target page and hands out their texture coordinates.
 * placeOf makes the page on first need, and for an entry not yet in it passes through the waiting
 * time, the copy limit and the size and format checks before reserving a box on a shelf and
 * copying the pixels there. Each entry's slot carries the number of the filling it was copied in,
 * so raising that number in empty makes the older slots stale at once. Batched quads are flushed
 * before the page is emptied or copied into, and the renderer and texture settings changed on the
 * way are put back.
 */
#include "engine/sdl/sprite_atlas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
// A page emptied this many frames ago or less is not emptied again: what does not fit is
// drawn from its own texture until then.
constexpr long long kFramesBetweenEmptyings = 60;
// The white block in the page's top-left corner (its middle is white whatever the
// filtering).
constexpr int kWhite = 8;
}  // namespace

// A failure is remembered in _failed, so later calls give up at once instead of trying to make the
// page again.
bool SpriteAtlas::makePage(SDL_Renderer* renderer) {
  if (_page) return true;
  if (_failed) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
    _failed = true;
    return false;
  }
  if (info.max_texture_width > 0) _size = std::min(_size, info.max_texture_width);
  if (info.max_texture_height > 0) _size = std::min(_size, info.max_texture_height);
  // Half the page at most: were the renderer's limit 512, the page would be 512 a side and the
  // largest texture 256.
  _largest = std::min(_largest, _size / 2);
  _format = SDL_PIXELFORMAT_ARGB8888;
  _page.reset(SDL_CreateTexture(renderer, _format, SDL_TEXTUREACCESS_TARGET, _size, _size));
  if (!_page) {
    Debug::LogWarning(sdlError("Pictures are drawn one by one: no texture to gather them in"));
    _failed = true;
    return false;
  }
  SDL_SetTextureBlendMode(_page.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(_page.get(), SDL_ScaleModeLinear);
  // A new target's contents are undefined, so it is cleared here; this also places the white block
  // and sets where shelves begin.
  empty(renderer);
  return true;
}

void SpriteAtlas::empty(SDL_Renderer* renderer) {
  ++_filling;
  ++_fillings;
  _shelves.clear();
  // Shelves start below the white block across the whole width, so no box can cover it.
  _top = kWhite;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_Rect clip{};
  const bool clipped = previous && SDL_RenderIsClipEnabled(renderer);
  if (clipped) SDL_RenderGetClipRect(renderer, &clip);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer, &blend);
  SDL_SetRenderTarget(renderer, _page.get());
  // Without blending, the fill replaces the pixels outright, whatever mode the caller had set.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  const SDL_Rect white{0, 0, kWhite, kWhite};
  SDL_RenderFillRect(renderer, &white);
  SDL_SetRenderTarget(renderer, previous);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
  SDL_SetRenderDrawBlendMode(renderer, blend);
  if (clipped) SDL_RenderSetClipRect(renderer, &clip);
}

std::optional<SpriteAtlas::Place> SpriteAtlas::white(SDL_Renderer* renderer) {
  if (!makePage(renderer)) return std::nullopt;
  // All four coordinates are the same point, 4 pixels in from both edges (4 / 2048 on a full-size
  // page), so even linear filtering reads only white texels around it.
  const float at = static_cast<float>(kWhite / 2) / static_cast<float>(_size);
  return Place{_page.get(), at, at, at, at};
}

// Shelves across the page, each as high as the first box put on it: a box goes on the
// lowest shelf it fits (not much lower than the shelf), else on a new shelf below.
std::optional<SpriteAtlas::Spot> SpriteAtlas::reserve(int w, int h) {
  // A box 20 high accepts shelves from 20 to 20 + 5 + 4 = 29 high, which limits the height wasted
  // above or below it. Boxes are not freed one by one; room comes back only when the page is
  // emptied.
  Shelf* best = nullptr;
  for (Shelf& s : _shelves)
    if (s.height >= h && s.height <= h + h / 4 + 4 && _size - s.x >= w && (!best || s.height < best->height))
      best = &s;
  if (!best) {
    if (_size - _top < h || _size < w) return std::nullopt;
    _shelves.push_back({_top, h, 0});
    _top += h;
    // Taken after push_back, which may move the shelves in memory.
    best = &_shelves.back();
  }
  const Spot at{best->x, best->y};
  best->x += w;
  return at;
}

std::optional<SpriteAtlas::Place> SpriteAtlas::placeOf(SDL_Renderer* renderer,
                                                      const SdlTextureCache::Entry& entry, long long frame,
                                                      SpriteBatch& pending) {
  SDL_Texture* texture = entry.texture.get();
  // An entry that so far has only a picture gets no place: its texture is not made here.
  if (!texture || !makePage(renderer)) return std::nullopt;
  int w = 0, h = 0;
  Uint32 format = 0;
  if (entry.atlas.filling != _filling) {
    // The wait counts frames gone by since the first request, not requests: first asked for in
    // frame 100 with settleFrames 8, it can go in from frame 108. A frame number lower than the
    // stored one restarts the wait.
    if (entry.atlas.firstAsked < 0 || entry.atlas.firstAsked > frame) entry.atlas.firstAsked = frame;
    if (frame - entry.atlas.firstAsked < _def.settleFrames) return std::nullopt;
    if (frame != _copyFrame) _copyFrame = frame, _copiesInFrame = 0;
    if (_copiesInFrame >= _def.copiesAFrame) return std::nullopt;
    if (SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0 || format != _format || w < 1 || h < 1 ||
        w > _largest || h > _largest)
      return std::nullopt;
    std::optional<Spot> spot = reserve(w + 2 * _gutter, h + 2 * _gutter);
    if (!spot) {
      // Emptied in frame 1000, the page can be emptied again from frame 1061.
      if (frame - _emptiedIn <= kFramesBetweenEmptyings) return std::nullopt;
      _emptiedIn = frame;
      // The waiting quads may sample places that emptying wipes, so they have to be drawn first.
      pending.flush(renderer);
      empty(renderer);
      spot = reserve(w + 2 * _gutter, h + 2 * _gutter);
      if (!spot) return std::nullopt;
    }
    // The slot stores the corner of the picture itself, inside the gutter.
    const Spot at{spot->x + _gutter, spot->y + _gutter};
    ++_copiesInFrame;
    pending.flush(renderer);
    copyIn(renderer, texture, w, h, at);
    // firstAsked is kept, so after an emptying the texture can return without waiting again.
    entry.atlas = {_filling, at.x, at.y, entry.atlas.firstAsked};
  } else {
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  }
  const float size = static_cast<float>(_size);
  // The gutter is left out: a 64 x 32 texture put first on a fresh 2048 page with gutter 2 lies at
  // (2, 10), giving u from 2 / 2048 to 66 / 2048 and v from 10 / 2048 to 42 / 2048.
  return Place{_page.get(), static_cast<float>(entry.atlas.x) / size, static_cast<float>(entry.atlas.y) / size,
               static_cast<float>(entry.atlas.x + w) / size, static_cast<float>(entry.atlas.y + h) / size};
}

// A plain copy (no blending, no tint, nearest texels) at 1:1, then its edge rows and columns
// stretched across the gutter, and its corner pixels into the gutter's corners.
void SpriteAtlas::copyIn(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, Spot at) {
  ++_copies;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_Rect clip{};
  const bool clipped = previous && SDL_RenderIsClipEnabled(renderer);
  if (clipped) SDL_RenderGetClipRect(renderer, &clip);
  // The texture is also drawn on its own elsewhere, so its blend, tint and scale settings are
  // saved here and restored at the end.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blend);
  Uint8 alpha = 255, r = 255, g = 255, b = 255;
  SDL_GetTextureAlphaMod(texture, &alpha);
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(texture, &scale);

  SDL_SetRenderTarget(renderer, _page.get());  // what was queued is drawn first
  // Unblended, so transparent and half-transparent pixels reach the page with their alpha
  // unchanged.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  const int x = at.x, y = at.y, e = _gutter;
  const SDL_Rect whole{x, y, w, h};
  SDL_RenderCopy(renderer, texture, nullptr, &whole);
  if (e > 0) {
    // The two tables pair up by index: top, bottom, left and right edges, then the four corners.
    // For a 64 x 32 texture at (2, 10) with gutter 2, the right column {63, 0, 1, 32} is stretched
    // over {66, 10, 2, 32}.
    const SDL_Rect from[8] = {{0, 0, w, 1}, {0, h - 1, w, 1}, {0, 0, 1, h},         {w - 1, 0, 1, h},
                              {0, 0, 1, 1}, {w - 1, 0, 1, 1}, {0, h - 1, 1, 1}, {w - 1, h - 1, 1, 1}};
    const SDL_Rect to[8] = {{x, y - e, w, e}, {x, y + h, w, e},     {x - e, y, e, h},     {x + w, y, e, h},
                            {x - e, y - e, e, e}, {x + w, y - e, e, e}, {x - e, y + h, e, e}, {x + w, y + h, e, e}};
    for (int i = 0; i < 8; ++i) SDL_RenderCopy(renderer, texture, &from[i], &to[i]);
  }
  SDL_SetRenderTarget(renderer, previous);  // the copies are drawn here
  SDL_SetTextureScaleMode(texture, scale);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_SetTextureColorMod(texture, r, g, b);
  if (clipped) SDL_RenderSetClipRect(renderer, &clip);
}

}  // namespace engine
