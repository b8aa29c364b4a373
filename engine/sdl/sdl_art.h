#pragma once
// The game's pictures: PNG files in one folder (<dir>/<name>.png, made from the SVG sources
// at build time), turned into textures at the size and tint they are drawn at. A texture is
// made once per (name, pixel size, tint) and kept while it is used (least recently used go
// first), so a settled field draws every balloon from a texture that is blitted 1:1 and
// never resampled or re-tinted per frame. Owned by SdlRenderer; must go before its
// SDL_Renderer.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/sdl_library.h"
#include "engine/sdl/sdl_texture_cache.h"

struct SDL_Color;

namespace engine {

class SdlArt {
 public:
  // `dir` may be empty (no art: every picture is missing).
  SdlArt(std::string dir, std::size_t capacity) : _dir(std::move(dir)), _textures(capacity) {}

  // The picture `name` at `width` x `height` pixels, its colours multiplied by `tint` (rgb;
  // the alpha is left to the caller). Names joined by '|' are layers of one texture: the
  // first tinted, the others laid over it untinted (a balloon body and its gloss: one
  // texture, one copy a frame). Null when the file is missing or unreadable; that is
  // logged once per name. The entry holds the texture, and the picture's pixels when they
  // are kept (see keepPictures); null when there is no texture.
  [[nodiscard]] const SdlTextureCache::Entry* entry(SDL_Renderer* renderer, const std::string& name,
                                                    int width, int height, SDL_Color tint);
  // entry() for a picture drawn in frame `frame`: a size that was asked for in the frame
  // before too (a settled balloon) is made if need be; a size that keeps changing (a
  // balloon growing) is not made each frame: the nearest texture of that picture and tint
  // already made stands in, to be drawn scaled. Null when there is neither.
  [[nodiscard]] const SdlTextureCache::Entry* entryInFrame(SDL_Renderer* renderer,
                                                           const std::string& name, int width,
                                                           int height, SDL_Color tint,
                                                           long long frame);
  // Whether pictures made from now on keep their pixels, for drawing straight into the
  // window, and then only them: a texture is made only if one is asked for (textureOf), so
  // a picture as large as the window (a sky, a glow) is held once.
  void keepPictures(bool keep) { _keepPictures = keep; }
  [[nodiscard]] std::size_t cachedTextures() const { return _textures.size(); }
  [[nodiscard]] const std::string& dir() const { return _dir; }

 private:
  // The file as ARGB8888, read once; null when it cannot be.
  SDL_Surface* source(const std::string& name);
  // "a|b|c": picture a tinted, b and c laid over it untinted, all at the same size.
  // As width x height 0xAARRGGBB pixels, no padding; empty when the first cannot be read.
  std::vector<std::uint32_t> bakeLayers(const std::string& name, int width, int height, SDL_Color tint);

  std::string _dir;
  bool _keepPictures = false;
  // The frame each size not yet made was last asked for in (dropped once stale).
  std::unordered_map<std::string, long long> _askedIn;
  long long _askedPruned = 0;
  std::map<std::string, SdlPtr<SDL_Surface>> _sources;
  std::set<std::string> _missing;
  SdlTextureCache _textures;
};

// The surface's pixels for drawing straight into a window surface; null when they cannot
// be read.
[[nodiscard]] std::unique_ptr<const soft::Picture> pictureOf(SDL_Surface* surface);

// The PNG `file` resampled to `width` x `height` as 0xAARRGGBB pixels, row by row from the
// top (a window icon); empty when it cannot be read.
[[nodiscard]] std::vector<std::uint32_t> readArtPixels(const std::string& file, int width,
                                                       int height);

// `src` resampled to `width` x `height` (ARGB8888) with a box-filtered downscale, good at
// any ratio, and each pixel's rgb multiplied by `tint`. Null when SDL cannot make it.
[[nodiscard]] SdlPtr<SDL_Surface> bakeArt(SDL_Surface* src, int width, int height, SDL_Color tint);

}  // namespace engine
