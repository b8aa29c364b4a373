// colour_blind KIND IN.png OUT.png: writes IN as a viewer with a colour-vision deficiency
// sees it, KIND deuteranopia or protanopia, by the simulation of Machado, Oliveira and
// Fernandes (2009) at full severity, applied to linear RGB. Used by scripts/colour-blind.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/sdl/sdl_art.h"

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, severity 1.0.
constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                              {0.114503f, 0.786281f, 0.099216f},
                              {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                {0.280085f, 0.672501f, 0.047413f},
                                {-0.011820f, 0.042940f, 0.953902f}}};

int fail(const std::string& what) {
  std::fprintf(stderr, "colour_blind: %s\n", what.c_str());
  return 1;
}

// Undoes the sRGB transfer curve for one channel in 0 to 1: a straight line up to 0.04045, a power
// curve above. The matrices mix linear light, so the encoded bytes cannot be fed to them directly.
float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The inverse of toLinear. The matrices have negative entries and entries above 1, so a mixed
// value can leave 0 to 1; unclamped, it would not fit the 8 bits simulate gives it.
float toSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// The 256 linear values of the 8-bit channel values, worked out once.
std::array<float, 256> linearTable() {
  std::array<float, 256> t{};
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = toLinear(static_cast<float>(i) / 255);
  return t;
}

// Alpha passes through unchanged. The raw channel byte is the table index, so 255 reads 1.0.
Uint32 simulate(Uint32 argb, const Matrix& m, const std::array<float, 256>& lin) {
  const float in[3] = {lin[(argb >> 16) & 255], lin[(argb >> 8) & 255], lin[argb & 255]};
  Uint32 out = argb & 0xff000000u;
  for (int row = 0; row < 3; ++row) {
    const float v = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
    // The shift is 16, 8, 0 for rows 0, 1, 2, the places red, green and blue were read from. A
    // linear 0.5 encodes to about 0.735 and rounds to 188.
    out |= static_cast<Uint32>(std::lround(toSrgb(v) * 255)) << (16 - 8 * row);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: colour_blind deuteranopia|protanopia IN.png OUT.png");
  const std::string kind = argv[1];
  if (kind != "deuteranopia" && kind != "protanopia")
    return fail("KIND must be deuteranopia or protanopia, not \"" + kind + "\"");
  const Matrix& m = kind == "protanopia" ? kProtanopia : kDeuteranopia;
  engine::SdlPtr<SDL_Surface> loaded(IMG_Load(argv[2]));
  if (!loaded) return fail(std::string("cannot read ") + argv[2] + ": " + SDL_GetError());
  // One Uint32 per pixel in the layout simulate's shifts expect, whatever format the file loaded
  // as.
  engine::SdlPtr<SDL_Surface> argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return fail(std::string("cannot convert ") + argv[2] + ": " + SDL_GetError());
  const auto lin = linearTable();
  for (int y = 0; y < argb->h; ++y) {
    // pitch counts bytes and may include padding, so the row step is taken on a Uint8 pointer
    // before the cast.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) row[x] = simulate(row[x], m, lin);
  }
  if (IMG_SavePNG(argb.get(), argv[3]) != 0)
    return fail(std::string("cannot write ") + argv[3] + ": " + SDL_GetError());
  return 0;
}
