#include "engine/sdl/sdl_art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Premultiplied rgba per pixel, row by row.
using Plane = std::vector<float>;

// Expects ARGB8888, with alpha in the top byte. Colour is weighted by alpha so that resampling
// does not bleed the hidden colour of transparent pixels into visible edges: full red at alpha 51
// becomes 0.2. Rows are stepped by pitch, which can be larger than the width in bytes.
Plane premultiplied(SDL_Surface* src) {
  Plane p(static_cast<std::size_t>(src->w) * static_cast<std::size_t>(src->h) * 4);
  for (int y = 0; y < src->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * src->pitch);
    for (int x = 0; x < src->w; ++x) {
      const Uint32 v = row[x];
      const float a = static_cast<float>(v >> 24) / 255.0f;
      float* o = &p[(static_cast<std::size_t>(y) * static_cast<std::size_t>(src->w) +
                     static_cast<std::size_t>(x)) * 4];
      o[0] = static_cast<float>((v >> 16) & 0xff) / 255.0f * a;
      o[1] = static_cast<float>((v >> 8) & 0xff) / 255.0f * a;
      o[2] = static_cast<float>(v & 0xff) / 255.0f * a;
      o[3] = a;
    }
  }
  return p;
}

// Adds to `o` (four channels) the taps of `t` along `line`: pixels `stride` floats apart.
inline void addTaps(const float* line, std::size_t stride, const soft::Tap& t, float* o) {
  for (std::size_t k = 0; k < t.weights.size(); ++k) {
    const float* s = line + (static_cast<std::size_t>(t.first) + k) * stride;
    for (int c = 0; c < 4; ++c) o[c] += s[c] * t.weights[k];
  }
}

// Rounded to the nearest step (never negative once clamped, so adding a half does).
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A premultiplied pixel as straight-alpha 0xAARRGGBB, its rgb multiplied by the tint.
Uint32 straightPixel(const float o[4], float tr, float tg, float tb) {
  const float a = o[3];
  const float k = a > 0 ? 1 / a : 0;  // back to straight alpha, as SDL blends it
  return static_cast<Uint32>(byte(a)) << 24 | static_cast<Uint32>(byte(o[0] * k * tr)) << 16 |
         static_cast<Uint32>(byte(o[1] * k * tg)) << 8 | byte(o[2] * k * tb);
}

bool isOpaque(const std::vector<std::uint32_t>& pixels) {
  for (const std::uint32_t p : pixels)
    if ((p >> 24) != 0xff) return false;
  return true;
}

// `src` baked into `out` (`pitch` pixels a row): resampled along one axis, then the other,
// and written out as straight-alpha pixels with their rgb multiplied by `tint`. The picture
// in between is never held whole: the rows of the first pass are made as the second pass
// reaches them and dropped once it has passed them (a glow stretched over a 2160 x 3840
// window would hold 9 MB of floats).
// With `rowDone`, each row is handed to it as soon as it is written and the bake stops at
// the first row it refuses (a pitch of 0 then needs room for one row only).
// False when there is nothing to bake.
bool bakeInto(SDL_Surface* src, int width, int height, SDL_Color tint, Uint32* out, int pitch,
              const std::function<bool(int, const Uint32*)>& rowDone = {}) {
  if (!src || width < 1 || height < 1) return false;
  const Plane p = premultiplied(src);
  const std::vector<soft::Tap> across = soft::resampleTaps(src->w, width);
  const std::vector<soft::Tap> down = soft::resampleTaps(src->h, height);
  const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
  const auto sw = static_cast<std::size_t>(src->w), ow = static_cast<std::size_t>(width);
  // The axis whose pass leaves the smaller picture in between goes first (a sky of a few
  // columns grows down before it grows across).
  const bool acrossFirst = static_cast<long long>(width) * src->h <= static_cast<long long>(src->w) * height;
  // Across first: rows of the source resampled across, from row `firstHeld` on.
  std::deque<Plane> held;
  int firstHeld = 0;
  Plane line;  // down first: one row of the source resampled down
  for (int y = 0; y < height; ++y) {
    const soft::Tap& t = down[static_cast<std::size_t>(y)];
    Uint32* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    if (acrossFirst) {
      if (t.first < firstHeld) held.clear();  // taps only move on; this is for safety
      for (; firstHeld < t.first && !held.empty(); ++firstHeld) held.pop_front();
      if (held.empty()) firstHeld = t.first;
      const int needed = t.first + static_cast<int>(t.weights.size());
      while (firstHeld + static_cast<int>(held.size()) < needed) {
        const float* from = &p[static_cast<std::size_t>(firstHeld + static_cast<int>(held.size())) * sw * 4];
        Plane& r = held.emplace_back(ow * 4, 0.0f);
        for (std::size_t x = 0; x < ow; ++x) addTaps(from, 4, across[x], &r[x * 4]);
      }
      for (std::size_t x = 0; x < ow; ++x) {
        float o[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < t.weights.size(); ++k) {
          const float* s = &held[static_cast<std::size_t>(t.first - firstHeld) + k][x * 4];
          for (int c = 0; c < 4; ++c) o[c] += s[c] * t.weights[k];
        }
        row[x] = straightPixel(o, tr, tg, tb);
      }
    } else {
      line.assign(sw * 4, 0.0f);
      for (std::size_t x = 0; x < sw; ++x) addTaps(&p[x * 4], sw * 4, t, &line[x * 4]);
      for (std::size_t x = 0; x < ow; ++x) {
        float o[4] = {0, 0, 0, 0};
        addTaps(line.data(), 4, across[x], o);
        row[x] = straightPixel(o, tr, tg, tb);
      }
    }
    if (rowDone && !rowDone(y, row)) return true;
  }
  return true;
}

// Whether every row of the surface is one colour (a vertical gradient, as the sky is).
bool rowsUniform(SDL_Surface* src) {
  if (!src || src->w < 2) return false;
  for (int y = 0; y < src->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * src->pitch);
    for (int x = 1; x < src->w; ++x)
      if (row[x] != row[0]) return false;
  }
  return true;
}

// `src` baked at width x height as one pixel a row, when every row of the source is one
// colour (a vertical gradient, as the sky is): each row of the bake is then one colour too,
// but for the float rounding of the resampling weights across, which may tip a pixel of
// it by one step; the row's first pixel stands for the row. One row is baked at a time
// (never the whole picture at once). Empty when some row of the source is not one colour.
std::vector<Uint32> bakeColumn(SDL_Surface* src, int width, int height, SDL_Color tint) {
  if (!rowsUniform(src) || width < 2 || height < 1) return {};
  std::vector<Uint32> row(static_cast<std::size_t>(width)), column(static_cast<std::size_t>(height));
  bakeInto(src, width, height, tint, row.data(), 0, [&](int y, const Uint32* r) {
    column[static_cast<std::size_t>(y)] = r[0];
    return true;
  });
  return column;
}

// `src` baked at width x height for drawing straight into the window: as opacities and the
// one colour at each when every pixel of one opacity has one colour (a glow), a quarter of
// the bytes, the whole picture never held as pixels; otherwise as premultiplied pixels.
// Null when there is nothing to bake; `opaque` tells whether no pixel is see-through.
std::unique_ptr<const soft::Picture> bakePicture(SDL_Surface* src, int width, int height, SDL_Color tint,
                                                 bool& opaque) {
  const std::size_t w = static_cast<std::size_t>(width), n = w * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> opacity;
  std::vector<std::uint32_t> shades(256, 0), pixels, row(w);
  std::vector<bool> seen(256, false);
  bool shaded = true;
  opaque = true;
  opacity.reserve(n);
  const bool baked = bakeInto(src, width, height, tint, row.data(), 0, [&](int, const Uint32* r) {
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint32_t v = (r[x] >> 24) == 0xff ? r[x] : soft::premultiply(r[x]);
      const std::uint32_t a = v >> 24;
      opaque = opaque && a == 0xff;
      if (shaded && seen[a] && shades[a] != v) {
        // Two colours at one opacity: the pixels so far as they are, and pixels from here.
        shaded = false;
        pixels.reserve(n);
        for (const std::uint8_t o : opacity) pixels.push_back(shades[o]);
        std::vector<std::uint8_t>().swap(opacity);
      }
      if (shaded) {
        seen[a] = true;
        shades[a] = v;
        opacity.push_back(static_cast<std::uint8_t>(a));
      } else {
        pixels.push_back(v);
      }
    }
    return true;
  });
  if (!baked) return nullptr;
  if (shaded) return std::make_unique<const soft::Picture>(std::move(opacity), std::move(shades), width, height);
  return std::make_unique<const soft::Picture>(std::move(pixels), width, height);
}

// Straight-alpha pixels premultiplied in place, as soft::Picture holds them.
void premultiply(std::vector<std::uint32_t>& pixels) {
  for (std::uint32_t& v : pixels)
    if ((v >> 24) != 0xff) v = soft::premultiply(v);
}

// A surface over `pixels` (width x height, no padding), which must outlive it.
SdlPtr<SDL_Surface> surfaceOver(std::vector<std::uint32_t>& pixels, int width, int height) {
  return SdlPtr<SDL_Surface>(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                                SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace

SdlPtr<SDL_Surface> bakeArt(SDL_Surface* src, int width, int height, SDL_Color tint) {
  if (!src || width < 1 || height < 1) return nullptr;
  SdlPtr<SDL_Surface> out(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  bakeInto(src, width, height, tint, static_cast<Uint32*>(out->pixels), out->pitch / 4);
  return out;
}

std::vector<std::uint32_t> SdlArt::bakeLayers(const std::string& name, int width, int height,
                                              SDL_Color tint) {
  const std::size_t bar = name.find('|');
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!bakeInto(source(name.substr(0, bar)), width, height, tint, pixels.data(), width)) return {};
  if (bar == std::string::npos) return pixels;
  SdlPtr<SDL_Surface> base = surfaceOver(pixels, width, height);
  for (std::size_t at = bar; base && at != std::string::npos;) {
    const std::size_t next = name.find('|', at + 1);
    const std::string layer = name.substr(at + 1, next == std::string::npos ? next : next - at - 1);
    if (SdlPtr<SDL_Surface> over = bakeArt(source(layer), width, height, {255, 255, 255, 255})) {
      SDL_SetSurfaceBlendMode(over.get(), SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(over.get(), nullptr, base.get(), nullptr);
    }
    at = next;
  }
  return pixels;
}

std::vector<std::uint32_t> readArtPixels(const std::string& file, int width, int height) {
  SdlPtr<SDL_Surface> loaded(IMG_Load(file.c_str()));
  if (!loaded) return {};
  SdlPtr<SDL_Surface> argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  // A failed conversion arrives here as null and bakeArt answers it with null, so the check below
  // covers both steps.
  SdlPtr<SDL_Surface> baked = bakeArt(argb.get(), width, height, {255, 255, 255, 255});
  if (!baked) return {};
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(baked->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * baked->pitch);
    // Copies width pixels per row and leaves out any padding, so the result is tightly packed.
    pixels.insert(pixels.end(), row, row + width);
  }
  return pixels;
}

SDL_Surface* SdlArt::source(const std::string& name) {
  // A null surface found here means an earlier read failed; it is returned without going back to
  // the disk. The surface belongs to _sources, so callers must not free it.
  if (auto it = _sources.find(name); it != _sources.end()) return it->second.get();
  SdlPtr<SDL_Surface> converted;
  if (!_dir.empty()) {
    const std::string file = _dir + "/" + name + ".png";
    SdlPtr<SDL_Surface> loaded(IMG_Load(file.c_str()));
    if (loaded)
      converted.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // insert reports true only for a name not yet in the set, which keeps the warning to one per
    // name while the set holds it.
    if (!converted && _missing.insert(name).second)
      Debug::LogWarning("Cannot read the picture " + file + ": " + SDL_GetError());
  } else if (_missing.insert(name).second) {
    Debug::LogWarning("No art folder: the picture '" + name + "' is not drawn");
  }
  return _sources.emplace(name, std::move(converted)).first->second.get();
}

namespace {

// "<name>#rrggbb"; asked for every picture of every frame, so without printf.
std::string groupOf(const std::string& name, SDL_Color tint) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string group;
  group.reserve(name.size() + 7);
  group += name;
  group += '#';
  for (const Uint8 c : {tint.r, tint.g, tint.b}) {
    group += kHex[c >> 4];
    group += kHex[c & 15];
  }
  return group;
}

// Adds the size to the group, as in "sky#ff8000@64x32". Entries of one group differ only in size,
// which lets one stand in for another.
std::string keyOf(const std::string& group, int width, int height) {
  return group + "@" + std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

const SdlTextureCache::Entry* SdlArt::entryInFrame(SDL_Renderer* renderer, const std::string& name,
                                                   int width, int height, SDL_Color tint,
                                                   long long frame) {
  if (width < 1 || height < 1) return nullptr;
  const std::string group = groupOf(name, tint);
  const std::string key = keyOf(group, width, height);
  if (SdlTextureCache::Entry* hit = _textures.find(key)) return hit->drawable() ? hit : nullptr;
  // A size asked for in two frames running holds, and is made.
  auto [asked, fresh] = _askedIn.try_emplace(key, frame);
  const bool holds = !fresh && asked->second == frame - 1;
  asked->second = frame;
  if (frame - _askedPruned > 600) {  // sizes passed through long ago
    std::erase_if(_askedIn, [frame](const auto& a) { return a.second < frame - 1; });
    _askedPruned = frame;
  }
  if (!holds)
    if (SdlTextureCache::Entry* standIn = _textures.nearest(group, width, height)) return standIn;
  _askedIn.erase(key);
  return entry(renderer, name, width, height, tint);
}

const SdlTextureCache::Entry* SdlArt::entry(SDL_Renderer* renderer, const std::string& name,
                                            int width, int height, SDL_Color tint) {
  if (width < 1 || height < 1) return nullptr;
  const std::string group = groupOf(name, tint);
  const std::string key = keyOf(group, width, height);
  if (SdlTextureCache::Entry* hit = _textures.find(key)) return hit->drawable() ? hit : nullptr;
  SdlPtr<SDL_Texture> texture;
  std::unique_ptr<const soft::Picture> picture;
  bool opaque = false;
  // A picture drawn straight into the window whose rows are each one colour (the sky) keeps
  // one pixel a row, copied across its width when drawn: a sky behind a 2160 x 3840 window
  // would hold 33 MB.
  if (_keepPictures && name.find('|') == std::string::npos) {
    std::vector<std::uint32_t> column = bakeColumn(source(name), width, height, tint);
    if (!column.empty()) {
      opaque = isOpaque(column);
      premultiply(column);
      picture = std::make_unique<const soft::Picture>(std::move(column), 1, height);
    }
  }
  // A large picture of one layer is baked straight into the form it is kept in.
  constexpr long long kShadedFrom = 256 * 256;
  if (_keepPictures && !picture && name.find('|') == std::string::npos &&
      static_cast<long long>(width) * height >= kShadedFrom)
    picture = bakePicture(source(name), width, height, tint, opaque);
  std::vector<std::uint32_t> baked = picture ? std::vector<std::uint32_t>{}
                                             : bakeLayers(name, width, height, tint);
  if (!baked.empty()) {
    opaque = isOpaque(baked);
    if (_keepPictures) {
      premultiply(baked);
      picture = std::make_unique<const soft::Picture>(std::move(baked), width, height);
    } else if (SdlPtr<SDL_Surface> view = surfaceOver(baked, width, height)) {
      texture.reset(SDL_CreateTextureFromSurface(renderer, view.get()));
      if (texture && _keepPictures) picture = pictureOf(view.get());
    }
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  SdlTextureCache::Entry& e = _textures.insert(key, std::move(texture), std::move(picture));
  e.group = group;
  e.width = width;
  e.height = height;
  e.opaque = opaque;
  return e.drawable() ? &e : nullptr;
}

std::unique_ptr<const soft::Picture> pictureOf(SDL_Surface* surface) {
  if (!surface) return nullptr;
  // Declared outside the block so that a converted surface lives on while its pixels are read
  // below.
  SdlPtr<SDL_Surface> argb;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    surface = argb.get();
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return nullptr;
  // SDL gives the pitch in bytes and a pixel takes 4, so a pitch of 256 is passed on as 64 pixels
  // per row. The pixels may only be read between the lock and the unlock.
  auto picture = std::make_unique<const soft::Picture>(static_cast<const std::uint32_t*>(surface->pixels),
                                                       surface->w, surface->h, surface->pitch / 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return picture;
}

}  // namespace engine
