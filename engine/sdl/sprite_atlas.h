#pragma once
// Small textures copied into one large texture (the page), so that quads drawn from any of
// them share a texture and a run of them is one draw call (see SpriteBatch). A texture is
// copied in the first time it is asked for, on the GPU (the page is a render target), with
// a gutter of its own edge pixels round it: a quad drawn from its place samples what the
// texture alone would, clamped at its edges, whatever the filtering. The page also holds a
// block of white, whose middle untextured triangles are drawn from.
//
// A texture goes in once it has been asked for over a few frames (a picture of a balloon
// still growing, made at a new size every few frames, is drawn from its own texture and
// never fills the page), and only a few go in a frame (copying ends SDL's run of draws).
// When the page is full it is emptied and filled again as textures are asked for (places
// of an earlier filling are then no longer valid; the slot in each entry says which filling
// it belongs to). Emptied at most once in a while: a frame that asks for more than the page
// holds draws the rest from their own textures.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/sdl/sdl_library.h"
#include "engine/sdl/sdl_texture_cache.h"
#include "engine/sdl/sprite_batch.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SpriteAtlasDef {
  int size = 2048;        // pixels a side of the page (at most the renderer's largest texture)
  int largest = 512;      // textures larger than this a side are never copied in
  int gutter = 2;         // pixels of a texture's edge copied round it
  int settleFrames = 8;   // frames a texture is asked for in before it is copied in
  int copiesAFrame = 12;  // textures copied in a frame at most
};

class SpriteAtlas {
 public:
  using Def = SpriteAtlasDef;
  explicit SpriteAtlas(Def def = {}) : _def(def), _size(def.size), _largest(def.largest), _gutter(def.gutter) {}

  // Where a texture lies in the page, in texture coordinates (0..1 across the page).
  struct Place {
    SDL_Texture* page = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };
  // The place of the entry's texture, copied in now if need be; null when it is not in the
  // page (too large, another pixel format, no room this frame, no render target).
  // Copying switches the renderer's target and back: what SDL has queued is drawn first,
  // and a texture target (not the window) has its clip rectangle set again.
  // What `pending` holds is drawn before the page changes.
  [[nodiscard]] std::optional<Place> placeOf(SDL_Renderer* renderer, const SdlTextureCache::Entry& entry,
                                             long long frame, SpriteBatch& pending);
  // Texture coordinates of a white texel (null when there is no page).
  [[nodiscard]] std::optional<Place> white(SDL_Renderer* renderer);
  // Whether the entry's texture is in the page now (placeOf copies nothing).
  [[nodiscard]] bool holds(const SdlTextureCache::Entry& entry) const {
    return _page && entry.atlas.filling == _filling;
  }
  [[nodiscard]] SDL_Texture* page() const { return _page.get(); }
  [[nodiscard]] long long fillings() const { return _fillings; }
  [[nodiscard]] long long copies() const { return _copies; }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  [[nodiscard]] bool makePage(SDL_Renderer* renderer);
  struct Spot {
    int x = 0, y = 0;
  };
  // A free box of w x h pixels (gutter included); null when the page has no room.
  [[nodiscard]] std::optional<Spot> reserve(int w, int h);
  void empty(SDL_Renderer* renderer);
  // The texture (w x h) copied to `at` (its top-left, the gutter round it).
  void copyIn(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, Spot at);

  Def _def;
  int _size, _largest, _gutter;
  long long _copyFrame = -1;  // the frame of the last copy, and the copies made in it
  int _copiesInFrame = 0;
  std::uint32_t _format = 0;
  SdlPtr<SDL_Texture> _page;
  bool _failed = false;
  // Fillings of the page: a slot of an entry holds the one it was copied in during.
  std::uint32_t _filling = 1;
  long long _fillings = 0, _copies = 0;
  long long _emptiedIn = -1000000;  // the frame the page was last emptied in
  std::vector<Shelf> _shelves;
  int _top = 0;  // the height the shelves take
};

}  // namespace engine
