// same_pixels A.png B.png: exits 0 when the two pictures have the same size and the same
// pixels (as 8-bit ARGB), 1 when they differ (it says how and where first), 2 when one
// cannot be read. Used by scripts/check-gallery.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "engine/sdl/sdl_art.h"

namespace {

engine::SdlPtr<SDL_Surface> loadArgb(const char* path) {
  engine::SdlPtr<SDL_Surface> loaded(IMG_Load(path));
  if (!loaded) {
    std::fprintf(stderr, "same_pixels: cannot read %s: %s\n", path, SDL_GetError());
    return nullptr;
  }
  engine::SdlPtr<SDL_Surface> argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) std::fprintf(stderr, "same_pixels: cannot convert %s: %s\n", path, SDL_GetError());
  return argb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: same_pixels A.png B.png\n");
    return 2;
  }
  const auto a = loadArgb(argv[1]);
  const auto b = loadArgb(argv[2]);
  if (!a || !b) return 2;
  if (a->w != b->w || a->h != b->h) {
    std::fprintf(stderr, "same_pixels: %s is %dx%d, %s is %dx%d\n", argv[1], a->w, a->h, argv[2], b->w, b->h);
    return 1;
  }
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) {
      if (ra[x] == rb[x]) continue;
      if (differing++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (differing == 0) return 0;
  std::fprintf(stderr, "same_pixels: %s and %s differ in %ld pixels, the first at (%d, %d)\n", argv[1], argv[2],
               differing, firstX, firstY);
  return 1;
}
