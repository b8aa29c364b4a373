#pragma once
// Draws DrawLists with SDL_Renderer: coloured triangles as they come, glyphs and text
// from the bundled font (rasterised once per size bucket, cached as textures and tinted
// by the vertex colours) mapped onto their 4-corner quads, so a quad turned in 3D,
// squashed or mirrored shows the letter turned, squashed or mirrored. Outside the
// list's viewport the window is black. A non-zero lens distortion draws the frame into
// a texture first and then through a displaced grid mesh. A list laid out for another
// screen size than the window's (SdlWindow::setLayoutSize) is scaled to fit the window,
// with its text rasterised at the size it shows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/frame_difference.h"
#include "engine/render/picture_fit.h"
#include "engine/render/soft_raster.h"
#include "engine/sdl/sdl_art.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_library.h"
#include "engine/sdl/sdl_texture_cache.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/sprite_batch.h"

struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class SdlWindow;

struct SdlRendererDef {
  std::string fontPath = kDefaultFontPath;
  // SDL's software renderer: exact colours, and works with every video driver (tests).
  // Otherwise the accelerated one is tried first and software is the fallback.
  bool software = false;
  bool vsync = true;
  std::size_t glyphCacheSize = 512;  // glyph textures kept (code point x size bucket)
  std::size_t textCacheSize = 256;   // text textures kept (string x size bucket x alignment)
  // Bytes of pixels each of the two caches above keeps at most (a glyph of a window four
  // thousand pixels high takes a hundred kilobytes twice over).
  std::size_t glyphCacheBytes = 24u << 20, textCacheBytes = 24u << 20;
  int lensGridCells = 32;            // cells per side of the distortion mesh
  // Folder of the game's pictures (<name>.png); empty: pictures are not drawn.
  std::string artDir;
  std::size_t artCacheSize = 256;  // picture textures kept (name x pixel size x tint)
  // Small pictures and letters drawn from one texture (SpriteAtlas) and sent in runs
  // (SpriteBatch): a field of balloons is a few draw calls. Not with SDL's software
  // renderer, which copies each picture straight into the window.
  bool gatherSprites = true;
};

class SdlRenderer final : public RenderBackend {
 public:
  // `window` must outlive the renderer. Throws std::runtime_error naming the reason when
  // no SDL renderer can be made or the font cannot be opened.
  explicit SdlRenderer(SdlWindow& window, SdlRendererDef def = {});
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  [[nodiscard]] Vec2 windowSize() const override;
  // render() then present(), unless the window already shows this very list: a list equal
  // to the last one drawn, at the same window and layout size, with nothing uncovered or
  // lost since (SdlWindow::takeExposed), is neither rendered nor presented.
  void draw(const DrawList& list) override;
  // Fills the whole window with `color` and shows it: the window's background until the
  // first frame is drawn (which the first scene's loading may hold up).
  void showBackground(Color color);
  // Frames draw() rendered and presented, and frames it found already shown.
  [[nodiscard]] long long framesDrawn() const { return _framesDrawn; }
  [[nodiscard]] long long framesSkipped() const { return _framesSkipped; }
  // Of the frames drawn, those drawn only where they differ from the one shown.
  [[nodiscard]] long long framesDrawnInPart() const { return _framesDrawnInPart; }
  // Whether the last frame drawn showed, for a picture whose size changed every frame (a
  // balloon growing), another size of it scaled; the next frame is drawn whole.
  [[nodiscard]] bool showedStandIns() const { return _standInPart.has_value(); }
  // Draws the frame into the back buffer without showing it.
  void render(const DrawList& list);
  void present();
  // The back buffer as 0xAARRGGBB values, row by row from the top-left, windowSize()
  // large (the whole window). Only meaningful between render() and present().
  [[nodiscard]] std::vector<std::uint32_t> readPixels() const;

  // Measures text exactly as this renderer draws it; lives as long as the renderer.
  [[nodiscard]] const SdlFontMetrics& fonts() const { return _fonts; }
  [[nodiscard]] std::string driverName() const;
  [[nodiscard]] std::size_t cachedGlyphs() const { return _glyphs.size(); }
  [[nodiscard]] std::size_t cachedTexts() const { return _texts.size(); }
  [[nodiscard]] std::size_t cachedArt() const { return _art.cachedTextures(); }
  // Whether small pictures and letters are drawn from one texture, in runs.
  [[nodiscard]] bool gathersSprites() const { return _gather; }
  // Geometry calls of the runs, and the times the shared texture was filled.
  [[nodiscard]] long long spriteRuns() const { return _sprites.calls(); }
  [[nodiscard]] long long atlasFillings() const { return _atlas.fillings(); }

 private:
  void drawScene(const DrawList& list, const Rect& viewport);
  void drawRange(const std::vector<DrawItem>& items, std::size_t begin, std::size_t end);
  void drawTriangles(const std::vector<DrawItem>& items, std::size_t& index, std::size_t end);
  void flushTriangles();
  // An item that is an axis-aligned rectangle of one colour: the pixels it covers.
  struct SolidRect {
    Rect area;  // whole list pixels, x, y = top-left
    Color color;
  };
  [[nodiscard]] static std::optional<SolidRect> solidRect(const std::vector<DrawVertex>& vertices);
  void fillRect(const SolidRect& rect);
  // The item's box (FrameDifference::itemBox) at the current target's scale.
  [[nodiscard]] std::optional<PixelBox> itemBox(const DrawItem& item) const;
  // The parts of the frame to draw again (FrameDifference::changedParts) at this window's fit.
  [[nodiscard]] std::optional<std::vector<PixelBox>> changedParts(const DrawList& list);
  // The list's picture in list pixels, within this frame's fit.
  [[nodiscard]] PixelBox wholePicture(const DrawList& list) const;
  [[nodiscard]] SDL_Rect outRect(const PixelBox& part) const;
  void presentParts(const std::vector<PixelBox>& parts);
  [[nodiscard]] bool outsidePart(const std::vector<DrawItem>& items, std::size_t index) const;
  void drawQuad(const DrawItem& item, const SdlTextureCache::Entry* entry);
  // The texture an Art item shows (null when there is none): made at its quad's size in
  // output pixels, tinted by its colour, whose alpha fades it.
  struct ArtLook {
    const SdlTextureCache::Entry* entry = nullptr;
    int width = 0, height = 0;
    std::uint8_t alpha = 0;
  };
  ArtLook artFor(const DrawItem& item);
  // artFor and textureFor of item `i` of `items`, once a frame while parts are drawn.
  ArtLook lookOf(const std::vector<DrawItem>& items, std::size_t i);
  const SdlTextureCache::Entry* entryOf(const std::vector<DrawItem>& items, std::size_t i);
  void drawArt(const DrawItem& item, const ArtLook& look);
  // The quad (its texture coordinates over the entry's whole texture) added to this run of
  // sprites from the shared texture; false when the entry's texture is not in it (the
  // caller draws it alone).
  [[nodiscard]] bool gathered(const SdlTextureCache::Entry& entry, const SDL_Vertex corners[4]);
  // Triangles without a texture added to the run, drawn from the shared texture's white;
  // false when there is none.
  [[nodiscard]] bool gatheredTriangles(std::vector<SDL_Vertex>& vertices);
  // The renderer, with the run of sprites sent first: for drawing past the run.
  SDL_Renderer* drawingPast();
  void sampleBy(SDL_Texture* texture, int mode);  // an SDL_ScaleMode
  [[nodiscard]] std::optional<SDL_Rect> skyCover(const ArtLook& sky) const;
  [[nodiscard]] bool drawBackdropRows(const DrawList& list, const ArtLook& sky, const SDL_Rect& clip);
  void clearAround(const SDL_Rect& covered);
  // The list's clear picture as an item over the viewport, in _backdrop.
  void placeBackdrop(const std::string& art, const Rect& viewport);
  void widenForRing(const DrawItem& item, const SdlTextureCache::Entry& entry, SDL_Vertex corners[4]);
  [[nodiscard]] int ringPixels(const DrawItem& item) const;
  [[nodiscard]] static bool ringed(const DrawItem& item);
  const SdlTextureCache::Entry* textureFor(const DrawItem& item);
  // The item's glyph or text as the font draws it (with its ring); null when it cannot be.
  [[nodiscard]] SdlPtr<SDL_Surface> renderLetters(const DrawItem& item) const;
  [[nodiscard]] SdlPtr<SDL_Texture> letterTexture(SDL_Surface* surface) const;
  static const soft::Picture& shownAt(const SdlTextureCache::Entry& entry, float scale);
  SDL_Texture* lensTarget(int width, int height);
  // The frame, then `area` of it (within the viewport) through the warped mesh.
  void drawLens(const Rect& viewport, const Rect& area, float intensity);
  // The window's pixels, for drawing straight into them, with SDL's queued drawing done
  // first; null when this frame draws through SDL alone (not its software renderer, or a
  // texture target).
  soft::Target* direct();
  [[nodiscard]] bool startDirect(Vec2 size);
  // SDL's clip rectangle (list pixels; null: none) and the direct drawing's.
  void setClip(const SDL_Rect* clip);
  [[nodiscard]] int outX(float x) const;
  [[nodiscard]] int outY(float y) const;
  [[nodiscard]] Vec2 out(Vec2 p) const;
  [[nodiscard]] Rect viewportOf(const DrawList& list, Vec2 layout) const;
  // Scale and viewport of the window target for this frame's fit.
  void applyFit(Vec2 layout);

  SdlWindow& _window;
  SdlRendererDef _def;
  SdlFontMetrics _fonts;
  SdlPtr<SDL_Renderer> _renderer;
  // Textures below belong to _renderer and are declared after it, so they go first.
  SdlTextureCache _glyphs;
  SdlTextureCache _texts;
  SdlArt _art;
  SdlPtr<SDL_Texture> _lensTarget;
  SpriteAtlas _atlas;
  SpriteBatch _sprites;
  bool _gather = false;
  int _lensTargetWidth = 0, _lensTargetHeight = 0;
  std::vector<SDL_Vertex> _batch;  // reused between frames
  std::vector<SDL_Vertex> _rectBatch;  // a rectangle's two triangles, reused
  DrawItem _backdrop;              // the list's clear picture, reused between frames
  PictureFit _fit;                 // this frame's, from the window's layout size
  float _textScale = 1;            // output pixels per list pixel of the current target
  PixelBox _outViewport;           // the viewport in output pixels, as SDL places it
  bool _directFrame = false;       // this frame draws straight into _direct where it can
  soft::Target _direct;
  std::vector<std::uint32_t> _lensScratch;  // the frame under the lens, reused
  // What the window shows since the last draw(): its list (in _difference) and the sizes it
  // was drawn at.
  FrameDifference _difference;
  bool _softwareCopies = false;  // SDL's software renderer: copies land on whole pixels
  Vec2 _shownSize{-1, -1}, _shownLayout{-1, -1};
  long long _framesDrawn = 0, _framesSkipped = 0, _framesDrawnInPart = 0;
  long long _renders = 0;      // frames rendered, the frame clock of the art's sizes
  bool _standIns = false;      // this frame may show stand-ins for pictures of a new size
  std::optional<PixelBox> _standInPart;  // where the last frame showed them (list pixels)
  // While a frame is drawn only where it changed: those parts, and the one drawn now, in
  // list pixels.
  std::optional<std::vector<PixelBox>> _parts;
  std::optional<PixelBox> _part;
  std::vector<SDL_Rect> _presentRects;  // reused between frames
  // Pictures looked up this frame (lookOf, entryOf), and the backdrop's.
  std::vector<ArtLook> _looks;
  std::vector<char> _looked;
  ArtLook _sky;
  bool _skyLooked = false;
};

}  // namespace engine
