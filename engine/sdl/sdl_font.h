#pragma once
// The bundled TTF font, opened at a small set of pixel sizes ("buckets", about 19 % apart).
// Text is measured and rasterised at the bucket at or above the asked size and scaled by
// the caller, so a size that changes every frame (a tween) reuses a few faces and
// textures. Main thread only: faces are opened lazily, also from const calls.
#include <map>
#include <utility>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/sdl/sdl_library.h"

struct SDL_Color;

namespace engine {

inline constexpr const char* kDefaultFontPath = "assets/fonts/DejaVuSans-Bold.ttf";

class SdlFont {
 public:
  static constexpr int kSmallestBucket = 8;   // pixels
  static constexpr int kLargestBucket = 512;  // pixels; larger text is scaled up

  // Opens the font file; throws std::runtime_error naming the file when it cannot.
  explicit SdlFont(std::string path = kDefaultFontPath);

  // The face size (pixels) that draws text meant for `pixelSize`.
  [[nodiscard]] static int sizeBucket(float pixelSize);

  // Width and height in pixels of `utf8` at `pixelSize`: the widest line by the font's
  // height plus one line spacing per extra line ('\n' splits lines). This is the box the
  // rendered surface fills.
  [[nodiscard]] Vec2 measure(std::string_view utf8, float pixelSize) const;

  // White, anti-aliased, on transparent, at the face size `bucket` (callers tint and
  // scale). Null (with the reason in SDL_GetError) when nothing can be drawn.
  [[nodiscard]] SdlPtr<SDL_Surface> renderGlyph(char32_t glyph, int bucket) const;
  [[nodiscard]] SdlPtr<SDL_Surface> renderText(std::string_view utf8, int bucket,
                                               TextAlign align) const;
  // The white glyph on a ring `outlinePixels` wide in `ring`'s colour; the surface is
  // `outlinePixels` larger than renderGlyph's on every side.
  [[nodiscard]] SdlPtr<SDL_Surface> renderGlyphOutlined(char32_t glyph, int bucket,
                                                        int outlinePixels, SDL_Color ring) const;
  // The same for one line of text (renderText's surface, larger by the ring on every side).
  [[nodiscard]] SdlPtr<SDL_Surface> renderTextOutlined(std::string_view utf8, int bucket,
                                                       int outlinePixels, SDL_Color ring) const;
  [[nodiscard]] bool hasGlyph(char32_t glyph) const;
  [[nodiscard]] const std::string& path() const { return _path; }

 private:
  [[nodiscard]] TTF_Font* face(int bucket) const;
  [[nodiscard]] TTF_Font* outlinedFace(int bucket, int outlinePixels) const;

  TtfLibrary _ttf;
  std::string _path;
  mutable std::map<int, SdlPtr<TTF_Font>> _faces;  // by bucket; at most ~25 of them
  // By (bucket, ring width): SDL_ttf keeps the outline as a state of the face.
  mutable std::map<std::pair<int, int>, SdlPtr<TTF_Font>> _outlinedFaces;
};


}  // namespace engine
