// contact_sheet OUT.png COLUMNS WIDTH IN.png...: lays the pictures out in rows of COLUMNS,
// each scaled to WIDTH pixels wide (its shape kept, resampled as the game resamples its art),
// on a dark background with a margin, and writes the sheet as a PNG. Used by scripts/gallery.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/sdl/sdl_art.h"

namespace {

// Pixels of background between neighbouring pictures and along all four edges of the sheet.
constexpr int kGap = 24;
// Packed as alpha, red, green, blue to match the sheet's ARGB8888 format; the leading ff makes the
// ground opaque.
constexpr Uint32 kBackground = 0xff1a2033;

int fail(const std::string& what) {
  std::fprintf(stderr, "contact_sheet: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return fail("usage: contact_sheet OUT.png COLUMNS WIDTH IN.png...");
  const int columns = std::atoi(argv[2]), width = std::atoi(argv[3]);
  if (columns < 1 || width < 8) return fail("COLUMNS must be 1 or more and WIDTH 8 or more");
  std::vector<engine::SdlPtr<SDL_Surface>> thumbs;
  for (int i = 4; i < argc; ++i) {
    engine::SdlPtr<SDL_Surface> loaded(IMG_Load(argv[i]));
    if (!loaded) return fail(std::string("cannot read ") + argv[i] + ": " + SDL_GetError());
    // Whatever pixel format the file had, bakeArt gets a 32-bit surface with alpha.
    engine::SdlPtr<SDL_Surface> argb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // Height follows from the picture's shape: 400x300 at WIDTH 200 gives 300 * 200 / 400 = 150.
    // The inner max keeps the divisor above zero, the outer one keeps a very flat picture at least
    // one pixel high.
    const int height = std::max(1, loaded->h * width / std::max(1, loaded->w));
    thumbs.push_back(engine::bakeArt(argb.get(), width, height, {255, 255, 255, 255}));
    if (!thumbs.back()) return fail(std::string("cannot scale ") + argv[i]);
  }
  std::vector<int> rowHeights;
  for (std::size_t i = 0; i < thumbs.size(); ++i) {
    // Index 0 always opens a row, so back() below has an element to raise.
    if (i % static_cast<std::size_t>(columns) == 0) rowHeights.push_back(0);
    rowHeights.back() = std::max(rowHeights.back(), thumbs[i]->h);
  }
  int sheetHeight = kGap;
  for (int h : rowHeights) sheetHeight += h + kGap;
  // A sheet with fewer pictures than COLUMNS shrinks to fit them: two pictures at WIDTH 200 give
  // 24 + 2 * 224 = 472 pixels.
  const int perRow = std::min<int>(columns, static_cast<int>(thumbs.size()));
  const int sheetWidth = kGap + perRow * (width + kGap);
  engine::SdlPtr<SDL_Surface> sheet(
      SDL_CreateRGBSurfaceWithFormat(0, sheetWidth, sheetHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!sheet) return fail(SDL_GetError());
  SDL_FillRect(sheet.get(), nullptr, kBackground);
  int y = kGap;
  for (std::size_t i = 0; i < thumbs.size(); ++i) {
    const std::size_t row = i / static_cast<std::size_t>(columns);
    const int col = static_cast<int>(i % static_cast<std::size_t>(columns));
    // The top edge moves once per row, by the height of the row just finished, so a tall picture
    // pushes down only what follows it.
    if (col == 0 && row > 0) y += rowHeights[row - 1] + kGap;
    SDL_Rect at{kGap + col * (width + kGap), y, thumbs[i]->w, thumbs[i]->h};
    SDL_BlitSurface(thumbs[i].get(), nullptr, sheet.get(), &at);
  }
  if (IMG_SavePNG(sheet.get(), argv[1]) != 0)
    return fail(std::string("cannot write ") + argv[1] + ": " + SDL_GetError());
  return 0;
}
