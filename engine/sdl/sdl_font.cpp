/*
 * Measures text and rasterises it with SDL_ttf at a fixed ladder of face sizes. sizeBucket picks
 * the step, the render methods return white surfaces at that step for the caller to scale, and
 * measure applies the same scale itself so that layout matches what is drawn. Plain and outlined
 * faces live in two maps that const methods fill on first use. A face that cannot be opened
 * throws, whereas text that cannot be rendered gives a null surface.
 */
#include "engine/sdl/sdl_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {
constexpr SDL_Color kWhite{255, 255, 255, 255};
// Face sizes in pixels: 8 * 2^(k/4), rounded, so each is about 19 % above the last.
constexpr std::array<int, 25> kBuckets = {8,   10,  11,  13,  16,  19,  23,  27,  32,
                                          38,  45,  54,  64,  76,  91,  108, 128, 152,
                                          181, 215, 256, 304, 362, 431, 512};
// sizeBucket clamps to these two header constants, so they must stay equal to the ends of the
// table.
static_assert(kBuckets.front() == SdlFont::kSmallestBucket);
static_assert(kBuckets.back() == SdlFont::kLargestBucket);
constexpr int kProbeBucket = 64;  // opened up front so a bad font file fails early

// Returns at least one line: "" gives one empty line and "a\n" gives "a" and "". Callers rely on
// this when they use front() and size() - 1 unchecked.
std::vector<std::string> splitLines(std::string_view utf8) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = utf8.find('\n', start);
    lines.emplace_back(utf8.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// Size of one line as TTF_RenderUTF8 will make it (an empty line is as tall as the font).
SDL_Point lineSize(TTF_Font* face, const std::string& line) {
  SDL_Point size{0, TTF_FontHeight(face)};
  if (!line.empty()) TTF_SizeUTF8(face, line.c_str(), &size.x, &size.y);
  return size;
}

int alignedX(int lineWidth, int boxWidth, TextAlign align) {
  switch (align) {
    case TextAlign::Left:
      return 0;
    case TextAlign::Right:
      return boxWidth - lineWidth;
    case TextAlign::Center:
      break;
  }
  return (boxWidth - lineWidth) / 2;
}
}  // namespace

// The returned pointer is dropped, but the face stays in _faces, where hasGlyph finds it already
// open.
SdlFont::SdlFont(std::string path) : _path(std::move(path)) { (void)face(kProbeBucket); }

// Takes the first bucket not below the size: 20 gives 23, 64 gives 64, and 600 is past the end and
// gives 512.
int SdlFont::sizeBucket(float pixelSize) {
  const auto it = std::lower_bound(kBuckets.begin(), kBuckets.end(), pixelSize,
                                   [](int bucket, float size) { return bucket < size; });
  if (!(pixelSize > kSmallestBucket)) return kSmallestBucket;  // also catches NaN
  return it == kBuckets.end() ? kLargestBucket : *it;
}

// The map keeps ownership and nothing here erases a face, so the pointer stays valid as long as
// this object lives.
TTF_Font* SdlFont::face(int bucket) const {
  auto it = _faces.find(bucket);
  if (it != _faces.end()) return it->second.get();
  SdlPtr<TTF_Font> opened(TTF_OpenFont(_path.c_str(), bucket));
  if (!opened) throw std::runtime_error(sdlError("cannot open the font file '" + _path + "'"));
  return _faces.emplace(bucket, std::move(opened)).first->second.get();
}

// Opens the file again instead of setting the outline on the face from face(), which would put the
// outline on plain text as well.
TTF_Font* SdlFont::outlinedFace(int bucket, int outlinePixels) const {
  const std::pair<int, int> key{bucket, outlinePixels};
  auto it = _outlinedFaces.find(key);
  if (it != _outlinedFaces.end()) return it->second.get();
  SdlPtr<TTF_Font> opened(TTF_OpenFont(_path.c_str(), bucket));
  if (!opened) throw std::runtime_error(sdlError("cannot open the font file '" + _path + "'"));
  TTF_SetFontOutline(opened.get(), outlinePixels);
  return _outlinedFaces.emplace(key, std::move(opened)).first->second.get();
}

// A size of 20 is measured with the 23 pixel face and multiplied by 20/23. Zero, negative and NaN
// sizes give an empty box.
Vec2 SdlFont::measure(std::string_view utf8, float pixelSize) const {
  if (!(pixelSize > 0)) return {0, 0};
  const int bucket = sizeBucket(pixelSize);
  TTF_Font* f = face(bucket);
  const std::vector<std::string> lines = splitLines(utf8);
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, lineSize(f, line).x);
  // renderText computes its box height with the same formula; change both together or text will no
  // longer fill its measured box.
  const int height =
      lineSize(f, lines.front()).y + TTF_FontLineSkip(f) * static_cast<int>(lines.size() - 1);
  const float scale = pixelSize / static_cast<float>(bucket);
  return {static_cast<float>(width) * scale, static_cast<float>(height) * scale};
}

bool SdlFont::hasGlyph(char32_t glyph) const {
  return TTF_GlyphIsProvided32(face(kProbeBucket), static_cast<Uint32>(glyph)) != 0;
}

SdlPtr<SDL_Surface> SdlFont::renderGlyph(char32_t glyph, int bucket) const {
  return SdlPtr<SDL_Surface>(
      TTF_RenderGlyph32_Blended(face(bucket), static_cast<Uint32>(glyph), kWhite));
}

SdlPtr<SDL_Surface> SdlFont::renderGlyphOutlined(char32_t glyph, int bucket, int outlinePixels,
                                                 SDL_Color ring) const {
  // The caller's alpha is ignored, so the ring is rendered at full opacity.
  ring.a = 255;
  SdlPtr<SDL_Surface> box(TTF_RenderGlyph32_Blended(outlinedFace(bucket, outlinePixels),
                                                    static_cast<Uint32>(glyph), ring));
  SdlPtr<SDL_Surface> fill = renderGlyph(glyph, bucket);
  if (!box || !fill) return nullptr;
  // With a ring of 3, a 20 x 30 fill lands at (3, 3) in a 26 x 36 box, leaving the ring visible on
  // every side.
  SDL_Rect at{outlinePixels, outlinePixels, fill->w, fill->h};
  // Blending lets the fill's soft edges mix with the ring; a plain copy would overwrite the ring
  // with transparent pixels.
  SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(fill.get(), nullptr, box.get(), &at);
  return box;
}

SdlPtr<SDL_Surface> SdlFont::renderTextOutlined(std::string_view utf8, int bucket,
                                                int outlinePixels, SDL_Color ring) const {
  ring.a = 255;
  // A string_view need not end in a null character, which SDL_ttf needs. Lines are not split here,
  // unlike in renderText.
  const std::string line(utf8);
  SdlPtr<SDL_Surface> box(
      TTF_RenderUTF8_Blended(outlinedFace(bucket, outlinePixels), line.c_str(), ring));
  SdlPtr<SDL_Surface> fill(TTF_RenderUTF8_Blended(face(bucket), line.c_str(), kWhite));
  if (!box || !fill) return nullptr;
  SDL_Rect at{outlinePixels, outlinePixels, fill->w, fill->h};
  SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(fill.get(), nullptr, box.get(), &at);
  return box;
}

SdlPtr<SDL_Surface> SdlFont::renderText(std::string_view utf8, int bucket, TextAlign align) const {
  TTF_Font* f = face(bucket);
  const std::vector<std::string> lines = splitLines(utf8);
  if (lines.size() == 1) {
    return SdlPtr<SDL_Surface>(TTF_RenderUTF8_Blended(f, lines.front().c_str(), kWhite));
  }
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, lineSize(f, line).x);
  const int skip = TTF_FontLineSkip(f);
  const int height = lineSize(f, lines.front()).y + skip * static_cast<int>(lines.size() - 1);
  // Text made only of line breaks has height but no width, so there is nothing to draw.
  if (width <= 0) return nullptr;
  SdlPtr<SDL_Surface> box(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!box) return nullptr;
  SDL_FillRect(box.get(), nullptr, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty line still takes up its row, because the y below comes from the line's index.
    if (lines[i].empty()) continue;
    SdlPtr<SDL_Surface> line(TTF_RenderUTF8_Blended(f, lines[i].c_str(), kWhite));
    if (!line) continue;
    SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);  // copy coverage into the alpha
    // In a box 100 wide, a centred line of 60 starts at x = 20; with a skip of 30 the third line
    // starts at y = 60.
    SDL_Rect at{alignedX(line->w, width, align), static_cast<int>(i) * skip, line->w, line->h};
    SDL_BlitSurface(line.get(), nullptr, box.get(), &at);
  }
  return box;
}

}  // namespace engine
