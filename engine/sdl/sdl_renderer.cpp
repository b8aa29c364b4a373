#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/lens_distortion_mesh.h"
#include "engine/sdl/sdl_window.h"

namespace engine {

namespace {
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr SDL_FPoint kQuadUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // tl, tr, br, bl

// Rounded to the nearest step (the value is never negative here, so adding a half does).
Uint8 channel(float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

SDL_Vertex toSdl(const DrawVertex& v, SDL_FPoint uv) {
  return {{v.pos.x, v.pos.y}, toSdl(v.color), uv};
}

SDL_Rect pixelRect(const Rect& r) {
  const PixelBox b = pixelBox(r);
  return {b.x, b.y, b.w, b.h};
}

SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
  // The window's own surface, shown through the window system (shared memory on X11):
  // without this SDL would put the surface in a texture of an accelerated renderer and
  // load OpenGL after all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// SDL's OpenGL renderer (OpenGL ES 2 where there is no desktop OpenGL), for a window
// made with the OpenGL flag; null when none can be made.
SDL_Renderer* createGlRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  // A renderer chosen by index does not queue its drawing unless told to: every copy and
  // triangle list would then be a draw call of its own with its own vertex upload. Queued,
  // the frame's vertices go up once at present, and consecutive items of one texture and
  // blend mode (all the triangles and rectangles between two pictures, a run of
  // balloons of one size and colour) are one draw call. The renderer only ever draws
  // through SDL, so nothing outside it needs the queue flushed.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  for (const char* name : {"opengl", "opengles2"}) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) != 0 || SDL_strcmp(info.name, name) != 0) continue;
      if (SDL_Renderer* r = SDL_CreateRenderer(window, i, flags)) return r;
    }
  }
  return nullptr;
}

// GL_RENDERER of the current OpenGL context (the renderer's, just made).
std::string glRendererName() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// The renderer the window was made for, or the software one. Says in the log which one
// draws and why (not when the caller asked for software itself).
SDL_Renderer* createRenderer(SdlWindow& window, const SdlRendererDef& def) {
  if (def.software) return createSoftwareRenderer(window.handle());
  const RendererPlan& plan = window.rendererPlan();
  std::string why = plan.reason;
  if (plan.kind == RendererKind::OpenGl) {
    if (SDL_Renderer* r = createGlRenderer(window.handle(), def.vsync)) {
      const std::string gl = glRendererName();
      if (plan.requested || !isSoftwareRasteriser(gl)) {
        Debug::Log("Drawing with OpenGL on " + (gl.empty() ? std::string("an unnamed renderer") : gl) +
                   " (" + plan.reason + ")");
        return r;
      }
      SDL_DestroyRenderer(r);
      why = "the OpenGL renderer is " + gl + ", a software rasteriser";
    } else {
      why = sdlError("no OpenGL renderer");
    }
  }
  Debug::Log("Drawing with SDL's software renderer (" + why + ")");
  return createSoftwareRenderer(window.handle());
}

// The pixel edge that SDL's software triangle filler puts an edge at `at` on (it drops the
// fraction), so a filled rectangle covers the pixels its two triangles would.
float pixelEdge(float at) { return std::floor(at); }

// The on-screen font size of a glyph or text item: its laid-out size, or else the height
// of its quad's left edge.
float itemPixelSize(const DrawItem& item) {
  if (item.pixelSize > 0) return item.pixelSize;
  return (item.vertices[3].pos - item.vertices[0].pos).magnitude();
}
std::string codePointName(char32_t c) {
  char name[16];
  SDL_snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}
}  // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, SdlRendererDef def)
    : _window(window),
      _def(std::move(def)),
      _fonts(_def.fontPath),
      _renderer(createRenderer(window, _def)),
      _glyphs(_def.glyphCacheSize, _def.glyphCacheBytes),
      _texts(_def.textCacheSize, _def.textCacheBytes),
      _art(_def.artDir, _def.artCacheSize),
      _difference([this](const DrawItem& item) { return ringed(item) ? ringPixels(item) : 0; }) {
  if (!_renderer) throw std::runtime_error(sdlError("cannot create an SDL renderer"));
  _softwareCopies = driverName() == "software";
  // The software renderer keeps the window's pixels: a frame may be drawn only where it
  // changed.
  _difference.setKeepsPixels(_softwareCopies);
  // LETTERLOFT_GATHER_SPRITES=0 in the environment (a hint to SDL) draws each picture from
  // its own texture, for comparing.
  _gather = _def.gatherSprites && !_softwareCopies && SDL_GetHintBoolean("LETTERLOFT_GATHER_SPRITES", SDL_TRUE);
  _art.keepPictures(_softwareCopies);
  // Drawn straight into the window, a glyph or text keeps its picture and no texture: the
  // byte budgets, set for both, then hold as many of them in half the pixels.
  if (_softwareCopies) {
    _glyphs.setByteBudget(_def.glyphCacheBytes / 2);
    _texts.setByteBudget(_def.textCacheBytes / 2);
  }
  SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

Vec2 SdlRenderer::windowSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_renderer.get(), &w, &h) != 0) return _window.pixelSize();
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::string SdlRenderer::driverName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(_renderer.get(), &info) != 0 || !info.name) return "";
  return info.name;
}

void SdlRenderer::draw(const DrawList& list) {
  const Vec2 size = windowSize(), layout = _window.layoutSize();
  const bool exposed = _window.takeExposed();
  const bool sameWindow = !exposed && size == _shownSize && layout == _shownLayout;
  // Where the last frame showed stand-in pictures, this one draws again.
  const std::optional<PixelBox> redo = std::exchange(_standInPart, std::nullopt);
  if (sameWindow && !redo && _difference.showsSameAs(list, PictureFit::of(layout, size).scale)) {
    ++_framesSkipped;
    return;
  }
  // The window keeps the last frame's pixels: where only parts of the picture changed,
  // only those parts are drawn again, and only they are sent to the window system.
  _parts = sameWindow ? changedParts(list) : std::nullopt;
  if (_parts && redo) {
    FrameDifference::addPart(*_parts, *redo);
    FrameDifference::snapToEdges(list, *_parts, _textScale, wholePicture(list));
  }
  _standIns = true;
  render(list);
  _standIns = false;
  if (_parts) {
    ++_framesDrawnInPart;
    presentParts(*_parts);
  } else {
    present();
  }
  _parts.reset();
  ++_framesDrawn;
  _difference.shown(list, _textScale);
  _shownSize = size;
  _shownLayout = layout;
}

void SdlRenderer::showBackground(Color color) {
  SDL_Renderer* r = drawingPast();
  const SDL_Color c = toSdl(color);
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
  SDL_RenderClear(r);
  present();
  _shownSize = {-1, -1};  // the next draw() draws, whatever its list
}

void SdlRenderer::present() { SDL_RenderPresent(drawingPast()); }

// A texture's filtering is the texture's own, not the draw's: draws already queued are made
// first with the filtering they were queued with.
void SdlRenderer::sampleBy(SDL_Texture* texture, int mode) {
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == static_cast<SDL_ScaleMode>(mode)) return;
  SDL_RenderFlush(drawingPast());
  SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(mode));
}

SDL_Renderer* SdlRenderer::drawingPast() {
  _sprites.flush(_renderer.get());
  return _renderer.get();
}

bool SdlRenderer::gathered(const SdlTextureCache::Entry& entry, const SDL_Vertex corners[4]) {
  if (!_gather) return false;
  SDL_Renderer* r = _renderer.get();
  const std::optional<SpriteAtlas::Place> place = _atlas.placeOf(r, entry, _renders, _sprites);
  if (!place) return false;
  SDL_Vertex mapped[4];
  for (int c = 0; c < 4; ++c) {
    mapped[c] = corners[c];
    mapped[c].tex_coord = {place->u0 + corners[c].tex_coord.x * (place->u1 - place->u0),
                           place->v0 + corners[c].tex_coord.y * (place->v1 - place->v0)};
  }
  _sprites.addQuad(r, place->page, mapped);
  return true;
}

// Drawn from the white, a pixel costs a texture read and (an opaque one) a blend that a plain
// fill does without: on a GPU that draws in software that outweighs a draw call of its own
// once the triangles cover more than this many output pixels (a panel, a bar, a card).
constexpr float kMostGatheredPixels = 128 * 128;

bool SdlRenderer::gatheredTriangles(std::vector<SDL_Vertex>& vertices) {
  if (!_gather) return false;
  float area = 0;
  for (std::size_t v = 0; v + 2 < vertices.size(); v += 3) {
    const SDL_FPoint a = vertices[v].position, b = vertices[v + 1].position, c = vertices[v + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  if (area * _textScale * _textScale > kMostGatheredPixels) return false;
  const std::optional<SpriteAtlas::Place> white = _atlas.white(_renderer.get());
  if (!white) return false;
  for (SDL_Vertex& v : vertices) v.tex_coord = {white->u0, white->v0};
  _sprites.addTriangles(_renderer.get(), white->page, vertices.data(), vertices.size());
  return true;
}

Rect SdlRenderer::viewportOf(const DrawList& list, Vec2 layout) const {
  if (list.viewport.w > 0 && list.viewport.h > 0) return list.viewport;
  return {0, 0, layout.x, layout.y};
}

void SdlRenderer::applyFit(Vec2 layout) {
  SDL_Renderer* r = _renderer.get();
  _textScale = _fit.scale;
  SDL_RenderSetScale(r, _fit.scale, _fit.scale);
  if (_fit.identity()) {
    SDL_RenderSetViewport(r, nullptr);
    const Vec2 size = windowSize();
    _outViewport = {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    return;
  }
  // In list pixels: SDL scales the viewport's place and size as it scales the drawing.
  const SDL_Rect place{static_cast<int>(std::lround(_fit.offset.x / _fit.scale)),
                       static_cast<int>(std::lround(_fit.offset.y / _fit.scale)),
                       static_cast<int>(std::ceil(layout.x)),
                       static_cast<int>(std::ceil(layout.y))};
  SDL_RenderSetViewport(r, &place);
  const double s = _fit.scale;
  _outViewport = {static_cast<int>(std::floor(place.x * s)), static_cast<int>(std::floor(place.y * s)),
                  static_cast<int>(std::floor(place.w * s)), static_cast<int>(std::floor(place.h * s))};
}

// Where SDL's software renderer puts a list coordinate: scaled, cut to a whole pixel and
// moved by the viewport.
namespace {
// A coordinate cut to a whole pixel, kept within reach of int (and a NaN at 0) so that a
// wild vertex draws nothing rather than overflowing.
int wholePixel(float v) {
  constexpr float kFar = 1.0e8f;
  return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -kFar, kFar));
}
}  // namespace

int SdlRenderer::outX(float x) const { return wholePixel(x * _textScale) + _outViewport.x; }
int SdlRenderer::outY(float y) const { return wholePixel(y * _textScale) + _outViewport.y; }
Vec2 SdlRenderer::out(Vec2 p) const {
  return {p.x * _textScale + static_cast<float>(_outViewport.x),
          p.y * _textScale + static_cast<float>(_outViewport.y)};
}

bool SdlRenderer::startDirect(Vec2 size) {
  if (!_softwareCopies) return false;
  // The software renderer draws the window's own surface (see createSoftwareRenderer).
  SDL_Surface* surface = SDL_GetWindowSurface(_window.handle());
  if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 ||
      surface->format->Rmask != 0x00ff0000 || surface->format->Gmask != 0x0000ff00 ||
      surface->format->Bmask != 0x000000ff || surface->w != static_cast<int>(size.x) ||
      surface->h != static_cast<int>(size.y) || surface->pitch % 4 != 0)
    return false;
  _direct.pixels = static_cast<std::uint32_t*>(surface->pixels);
  _direct.pitch = surface->pitch / 4;
  _direct.width = surface->w;
  _direct.height = surface->h;
  _direct.clipToAll();
  return true;
}

soft::Target* SdlRenderer::direct() {
  if (!_directFrame) return nullptr;
  SDL_RenderFlush(_renderer.get());  // what SDL has queued lies under what comes now
  return &_direct;
}

std::optional<PixelBox> SdlRenderer::itemBox(const DrawItem& item) const {
  return _difference.itemBox(item, _textScale);
}

PixelBox SdlRenderer::wholePicture(const DrawList& list) const {
  return pixelBox(viewportOf(list, _fit.identity() ? windowSize() : _window.layoutSize()));
}

std::optional<std::vector<PixelBox>> SdlRenderer::changedParts(const DrawList& list) {
  if (!_difference.comparesItemByItem(list)) return std::nullopt;
  _fit = PictureFit::of(_window.layoutSize(), windowSize());
  _textScale = _fit.scale;
  return _difference.changedParts(list, _textScale, wholePicture(list));
}

// A part in output pixels, as far as anything drawn within it can reach, within the window.
SDL_Rect SdlRenderer::outRect(const PixelBox& part) const {
  const double s = _textScale;
  const Vec2 size = windowSize();
  const int x0 = std::max(0, static_cast<int>(std::floor(part.x * s)) + _outViewport.x - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(part.y * s)) + _outViewport.y - 1);
  const int x1 = std::min(static_cast<int>(size.x), static_cast<int>(std::ceil((part.x + part.w) * s)) + _outViewport.x + 1);
  const int y1 = std::min(static_cast<int>(size.y), static_cast<int>(std::ceil((part.y + part.h) * s)) + _outViewport.y + 1);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Only the parts drawn reach the window system: SDL's software renderer draws the window's
// own surface, whose rectangles can be sent alone. Other renderers show the whole frame.
void SdlRenderer::presentParts(const std::vector<PixelBox>& parts) {
  if (!_softwareCopies || !SDL_GetWindowSurface(_window.handle())) {
    present();
    return;
  }
  SDL_RenderFlush(_renderer.get());
  _presentRects.clear();
  for (const PixelBox& p : parts) {
    const SDL_Rect r = outRect(p);
    if (r.w > 0 && r.h > 0) _presentRects.push_back(r);
  }
  if (_presentRects.empty()) return;  // nothing changed on screen: nothing is sent
  if (SDL_UpdateWindowSurfaceRects(_window.handle(), _presentRects.data(),
                                   static_cast<int>(_presentRects.size())) != 0)
    present();
}

void SdlRenderer::setClip(const SDL_Rect* clip) {
  _sprites.flush(_renderer.get());  // what was gathered lies within the clip it was drawn in
  SDL_Rect within;
  if (_part) {
    // Everything is drawn inside the changed part only.
    const SDL_Rect part{_part->x, _part->y, _part->w, _part->h};
    if (!clip) clip = &part;
    if (!SDL_IntersectRect(clip, &part, &within)) within = {part.x, part.y, 0, 0};
    clip = &within;
  }
  SDL_RenderSetClipRect(_renderer.get(), clip);
  _direct.clipToAll();
  _direct.clipTo(_outViewport.x, _outViewport.y, _outViewport.w, _outViewport.h);
  if (!clip) return;
  const double s = _textScale;
  _direct.clipTo(static_cast<int>(std::floor(clip->x * s)) + _outViewport.x,
                 static_cast<int>(std::floor(clip->y * s)) + _outViewport.y,
                 static_cast<int>(std::floor(clip->w * s)), static_cast<int>(std::floor(clip->h * s)));
}

void SdlRenderer::render(const DrawList& list) {
  ++_renders;
  const Vec2 size = windowSize();
  _fit = PictureFit::of(_window.layoutSize(), size);
  const Vec2 layout = _fit.identity() ? size : _window.layoutSize();
  const Rect viewport = viewportOf(list, layout);
  SDL_Texture* target = nullptr;
  // SDL's software renderer draws the frame straight into the window and warps it there;
  // otherwise the frame goes to a texture that the warped mesh then shows.
  const bool directLens = list.lensDistortion != 0 && startDirect(size);
  if (list.lensDistortion != 0 && !directLens) {
    target = lensTarget(static_cast<int>(layout.x), static_cast<int>(layout.y));
  }
  SDL_SetRenderTarget(_renderer.get(), target);
  // A texture target is drawn at its own size (SDL resets scale and viewport for it).
  if (target)
    _textScale = 1;
  else
    applyFit(layout);
  _directFrame = !target && startDirect(size);
  if (_parts) {
    // Each part is drawn from the clear up, as the whole frame would be there.
    _looks.assign(list.items.size(), ArtLook{});
    _looked.assign(list.items.size(), 0);
    _skyLooked = false;
    for (const PixelBox& part : *_parts) {
      _part = part;
      drawScene(list, viewport);
    }
    _part.reset();
    _looked.clear();
    _skyLooked = false;
  } else {
    drawScene(list, viewport);
  }
  // The lens bends only its area (the play field), fading out towards the area's edges.
  const Rect lens = list.lensArea.w > 0 && list.lensArea.h > 0 ? list.lensArea : viewport;
  if (directLens) {
    const int x0 = outX(lens.x), y0 = outY(lens.y);
    soft::warp(*direct(), x0, y0, outX(lens.x + lens.w) - x0, outY(lens.y + lens.h) - y0,
               LensWarp::of(list.lensDistortion, lens.h > 0 ? lens.w / lens.h : 1), _lensScratch);
  }
  _directFrame = false;
  _sprites.flush(_renderer.get());
  if (target) {
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    applyFit(layout);
    drawLens(viewport, lens, list.lensDistortion);
  }
}

void SdlRenderer::drawScene(const DrawList& list, const Rect& viewport) {
  SDL_Renderer* r = _renderer.get();
  setClip(nullptr);
  const SDL_Rect clip = pixelRect(viewport);
  // An opaque backdrop (the sky) hides the clear colour, and when it fills the window,
  // the black round the picture too: neither is filled in vain.
  const bool backdrop = !list.clearArt.empty();
  if (backdrop) placeBackdrop(list.clearArt, viewport);
  if (backdrop && !_skyLooked) {
    _sky = artFor(_backdrop);
    _skyLooked = _parts.has_value();  // once for all the parts of a frame
  }
  const ArtLook sky = backdrop ? _sky : ArtLook{};
  const bool hidden = sky.entry && sky.alpha == 255 && sky.entry->opaque;
  const Vec2 size = windowSize();
  const bool wholeWindow = _fit.identity() && clip.x == 0 && clip.y == 0 &&
                           clip.w == static_cast<int>(size.x) && clip.h == static_cast<int>(size.y);
  if (const std::optional<SDL_Rect> covered = hidden ? skyCover(sky) : std::nullopt) {
    clearAround(*covered);
  } else if (!hidden || !wholeWindow) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    if (_part) {
      // SDL's clear would ignore the clip and wipe the whole window.
      const SDL_Rect part{_part->x, _part->y, _part->w, _part->h};
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(r, &part);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    } else {
      SDL_RenderClear(r);
    }
  }
  if (!hidden) {
    const SDL_Color clear = toSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  }
  if (backdrop && !(hidden && drawBackdropRows(list, sky, clip))) drawArt(_backdrop, sky);
  // The world is clipped to the camera's part of the picture, the interface to the picture.
  SDL_Rect worldClip = clip;
  if (list.worldViewport.w > 0 && list.worldViewport.h > 0) {
    const SDL_Rect camera = pixelRect(list.worldViewport);
    if (!SDL_IntersectRect(&clip, &camera, &worldClip)) worldClip = {clip.x, clip.y, 0, 0};
  }
  const std::size_t worldEnd = std::min(list.worldItems, list.items.size());
  setClip(&worldClip);
  drawRange(list.items, 0, worldEnd);
  setClip(&clip);
  drawRange(list.items, worldEnd, list.items.size());
  setClip(nullptr);
}

// On the GPU, the rows of an opaque backdrop (the sky) that no opaque rectangle across the
// whole picture hides (the interface's bars at the top and the bottom): drawn texel for
// pixel, they are the very pixels the whole backdrop shows there, and the hidden ones are
// never filled. False when it is not drawn so (scaled, a stand-in, SDL's software renderer):
// the caller draws it whole.
bool SdlRenderer::drawBackdropRows(const DrawList& list, const ArtLook& sky, const SDL_Rect& clip) {
  const SdlTextureCache::Entry* e = sky.entry;
  if (_softwareCopies || !_fit.identity() || _textScale != 1 || !e || !e->texture || !uprightArt(_backdrop) ||
      e->width != sky.width || e->height != sky.height || sky.alpha != 255 || !e->opaque)
    return false;
  const Vec2 tl = _backdrop.vertices[0].pos;
  const int x = static_cast<int>(std::round(tl.x)), y = static_cast<int>(std::round(tl.y));
  if (x != clip.x || y != clip.y || sky.width != clip.w || sky.height != clip.h) return false;
  // Bars laid edge to edge from the top down and from the bottom up (the interface's, which
  // are clipped to the picture alone).
  int top = clip.y, bottom = clip.y + clip.h;
  const std::size_t from = std::min(list.worldItems, list.items.size());
  for (bool grew = true; grew && top < bottom;) {
    grew = false;
    for (std::size_t i = from; i < list.items.size(); ++i) {
      const DrawItem& item = list.items[i];
      if (item.kind != DrawKind::Triangles) continue;
      const std::optional<SolidRect> r = solidRect(item.vertices);
      if (!r || toSdl(r->color).a != 255 || r->area.x > clip.x || r->area.x + r->area.w < clip.x + clip.w) continue;
      const int y0 = static_cast<int>(r->area.y), y1 = static_cast<int>(r->area.y + r->area.h);
      if (y0 <= top && y1 > top) top = y1, grew = true;
      if (y1 >= bottom && y0 < bottom) bottom = y0, grew = true;
    }
  }
  if (top >= bottom) return true;
  SDL_Texture* texture = e->texture.get();
  SDL_Renderer* r = drawingPast();
  sampleBy(texture, SDL_ScaleModeNearest);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const SDL_Rect source{0, top - y, sky.width, bottom - top};
  const SDL_Rect to{x, top, sky.width, bottom - top};
  SDL_RenderCopy(r, texture, &source, &to);
  return true;
}

// The output pixels an opaque backdrop covers when it is copied straight into the window
// (within the picture); null when it is drawn another way.
std::optional<SDL_Rect> SdlRenderer::skyCover(const ArtLook& sky) const {
  const SdlTextureCache::Entry* e = sky.entry;
  if (!_directFrame || !e || !e->picture || !uprightArt(_backdrop) || e->width != sky.width ||
      e->height != sky.height)
    return std::nullopt;
  const Vec2 tl = _backdrop.vertices[0].pos;
  const SDL_Rect place{outX(std::round(tl.x)), outY(std::round(tl.y)), sky.width, sky.height};
  const SDL_Rect picture{_outViewport.x, _outViewport.y, _outViewport.w, _outViewport.h};
  SDL_Rect covered;
  if (!SDL_IntersectRect(&place, &picture, &covered)) return SDL_Rect{0, 0, 0, 0};
  return covered;
}

// Black where this frame draws (the whole window, or the part) but `covered` does not: the
// bars round the picture, nothing at all under a sky that fills the window.
void SdlRenderer::clearAround(const SDL_Rect& covered) {
  soft::Target& t = *direct();
  if (!_part) t.clipToAll();
  const int x0 = t.x0, y0 = t.y0, x1 = t.x1, y1 = t.y1;
  const int cx0 = std::clamp(covered.x, x0, x1), cx1 = std::clamp(covered.x + covered.w, cx0, x1);
  const int cy0 = std::clamp(covered.y, y0, y1), cy1 = std::clamp(covered.y + covered.h, cy0, y1);
  const soft::Rgba black{0, 0, 0, 255};
  soft::fillRect(t, x0, y0, x1 - x0, cy0 - y0, black);
  soft::fillRect(t, x0, cy1, x1 - x0, y1 - cy1, black);
  soft::fillRect(t, x0, cy0, cx0 - x0, cy1 - cy0, black);
  soft::fillRect(t, cx1, cy0, x1 - cx1, cy1 - cy0, black);
  setClip(nullptr);
}

// While parts are drawn: whether item `index` of the list lies wholly outside the one
// drawn now.
bool SdlRenderer::outsidePart(const std::vector<DrawItem>& items, std::size_t index) const {
  return _part && _difference.outsidePart(items, index, *_part, _textScale);
}

void SdlRenderer::drawRange(const std::vector<DrawItem>& items, std::size_t begin,
                            std::size_t end) {
  for (std::size_t i = begin; i < end;) {
    if (items[i].kind == DrawKind::Triangles) {
      drawTriangles(items, i, end);
    } else if (outsidePart(items, i)) {
      ++i;
    } else if (items[i].kind == DrawKind::Art) {
      drawArt(items[i], lookOf(items, i));
      ++i;
    } else {
      drawQuad(items[i], entryOf(items, i));
      ++i;
    }
  }
}

// Consecutive triangle items go to SDL in one call; an axis-aligned rectangle of one
// colour (panels, bars, overlays) goes through SDL's rectangle fill instead, which the
// software renderer fills row by row rather than pixel by pixel.
void SdlRenderer::drawTriangles(const std::vector<DrawItem>& items, std::size_t& index,
                                std::size_t end) {
  _batch.clear();
  for (; index < end && items[index].kind == DrawKind::Triangles; ++index) {
    if (outsidePart(items, index)) continue;
    const std::vector<DrawVertex>& vs = items[index].vertices;
    if (const std::optional<SolidRect> rect = solidRect(vs)) {
      flushTriangles();
      fillRect(*rect);
      continue;
    }
    const std::size_t whole = vs.size() - vs.size() % 3;  // a stray partial triangle is dropped
    for (std::size_t v = 0; v < whole; v += 3) {
      // One colour: straight into the window, past SDL's blended filler.
      if (_directFrame && vs[v].color == vs[v + 1].color && vs[v].color == vs[v + 2].color) {
        flushTriangles();
        const int xs[3] = {outX(vs[v].pos.x), outX(vs[v + 1].pos.x), outX(vs[v + 2].pos.x)};
        const int ys[3] = {outY(vs[v].pos.y), outY(vs[v + 1].pos.y), outY(vs[v + 2].pos.y)};
        const SDL_Color c = toSdl(vs[v].color);
        soft::fillTriangle(*direct(), xs, ys, {c.r, c.g, c.b, c.a});
        continue;
      }
      for (std::size_t k = v; k < v + 3; ++k) _batch.push_back(toSdl(vs[k], {0, 0}));
    }
  }
  flushTriangles();
}

void SdlRenderer::flushTriangles() {
  if (_batch.empty()) return;
  if (!gatheredTriangles(_batch))
    SDL_RenderGeometry(drawingPast(), nullptr, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0);
  _batch.clear();
}

void SdlRenderer::fillRect(const SolidRect& rect) {
  SDL_Renderer* r = _renderer.get();
  const SDL_Color c = toSdl(rect.color);
  if (c.a == 0) return;
  if (_directFrame) {
    // Each edge goes where its coordinate lands, as a triangle's corner would: rectangles
    // that meet in the list meet on screen, whatever the scale (SDL cuts the width apart
    // and can leave a row between them). SDL would also blend pixel by pixel through its
    // generic blender.
    const int x0 = outX(rect.area.x), y0 = outY(rect.area.y);
    soft::fillRect(*direct(), x0, y0, outX(rect.area.x + rect.area.w) - x0,
                   outY(rect.area.y + rect.area.h) - y0, {c.r, c.g, c.b, c.a});
    return;
  }
  if (_gather && c.a != 255) {
    // Two triangles of the run, as SDL fills a rectangle (its corners, scaled as any
    // vertex is); an opaque one is filled without blending, as below.
    const float x0 = rect.area.x, y0 = rect.area.y, x1 = rect.area.x + rect.area.w, y1 = rect.area.y + rect.area.h;
    const SDL_Vertex tl{{x0, y0}, c, {}}, tr{{x1, y0}, c, {}}, br{{x1, y1}, c, {}}, bl{{x0, y1}, c, {}};
    _rectBatch = {tl, tr, br, tl, br, bl};
    if (gatheredTriangles(_rectBatch)) return;
  }
  drawingPast();
  // Opaque needs no blending; the result is the same.
  SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  const SDL_FRect area{rect.area.x, rect.area.y, rect.area.w, rect.area.h};
  SDL_RenderFillRectF(r, &area);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

std::optional<SdlRenderer::SolidRect> SdlRenderer::solidRect(const std::vector<DrawVertex>& vs) {
  // The two triangles (c0, c1, c2) and (c0, c2, c3) of a fan over four corners in order.
  if (vs.size() != 6 || !(vs[0].pos == vs[3].pos) || !(vs[2].pos == vs[4].pos)) return std::nullopt;
  // Texture coordinates other than zero would mean a texture is meant to show.
  for (const DrawVertex& v : vs)
    if (!(v.color == vs[0].color) || !(v.uv == Vec2{})) return std::nullopt;
  const Vec2 c0 = vs[0].pos, c1 = vs[1].pos, c2 = vs[2].pos, c3 = vs[5].pos;
  const bool upright = c0.x == c1.x && c1.y == c2.y && c2.x == c3.x && c3.y == c0.y;
  const bool sideways = c0.y == c1.y && c1.x == c2.x && c2.y == c3.y && c3.x == c0.x;
  if (!upright && !sideways) return std::nullopt;
  const float x0 = pixelEdge(std::min(c0.x, c2.x)), x1 = pixelEdge(std::max(c0.x, c2.x));
  const float y0 = pixelEdge(std::min(c0.y, c2.y)), y1 = pixelEdge(std::max(c0.y, c2.y));
  if (!(x1 > x0) || !(y1 > y0)) return SolidRect{{0, 0, 0, 0}, {0, 0, 0, 0}};  // covers nothing
  return SolidRect{{x0, y0, x1 - x0, y1 - y0}, vs[0].color};
}

// While the parts of a frame are drawn, an item's picture is looked up once for all of them.
SdlRenderer::ArtLook SdlRenderer::lookOf(const std::vector<DrawItem>& items, std::size_t i) {
  if (!_parts || _looked.size() != items.size()) return artFor(items[i]);
  if (!_looked[i]) {
    _looks[i] = artFor(items[i]);
    _looked[i] = 1;
  }
  return _looks[i];
}

const SdlTextureCache::Entry* SdlRenderer::entryOf(const std::vector<DrawItem>& items, std::size_t i) {
  if (!_parts || _looked.size() != items.size()) return textureFor(items[i]);
  if (!_looked[i]) {
    _looks[i].entry = textureFor(items[i]);
    _looked[i] = 1;
  }
  return _looks[i].entry;
}

void SdlRenderer::drawQuad(const DrawItem& item, const SdlTextureCache::Entry* entry) {
  if (item.vertices.size() != 4) return;
  if (!entry) return;
  SDL_Vertex corners[4];
  for (int c = 0; c < 4; ++c)
    corners[c] = toSdl(item.vertices[static_cast<std::size_t>(c)], kQuadUvs[c]);
  if (ringed(item)) widenForRing(item, *entry, corners);
  const SDL_Color tint = corners[0].color;
  const auto sameTint = [&](const SDL_Vertex& v) {
    return v.color.r == tint.r && v.color.g == tint.g && v.color.b == tint.b && v.color.a == tint.a;
  };
  if (_directFrame && entry->picture && sameTint(corners[1]) && sameTint(corners[2]) &&
      sameTint(corners[3])) {
    Vec2 at[4];
    for (int c = 0; c < 4; ++c) at[c] = out({corners[c].position.x, corners[c].position.y});
    // The size the letters are shown at over the size they were rasterised at: the same
    // however the quad turns or squashes (a wobbling glyph).
    const float size = itemPixelSize(item) * _textScale;
    const soft::Picture& shown = shownAt(*entry, size / static_cast<float>(SdlFont::sizeBucket(size)));
    if (soft::mapOnQuad(*direct(), shown, at, {tint.r, tint.g, tint.b, tint.a})) return;
  }
  // Kept as a picture only: the texture is made from the letters again, as they were.
  if (!entry->texture)
    if (SdlPtr<SDL_Surface> surface = renderLetters(item))
      entry->texture = letterTexture(surface.get());
  SDL_Texture* texture = entry->texture.get();
  if (!texture) return;
  if (gathered(*entry, corners)) return;
  SDL_RenderGeometry(drawingPast(), texture, corners, 4, kQuadIndices, 6);
}

void SdlRenderer::placeBackdrop(const std::string& art, const Rect& viewport) {
  _backdrop.kind = DrawKind::Art;
  _backdrop.art = art;
  _backdrop.vertices.resize(4);
  const Vec2 corners[4] = {{viewport.x, viewport.y},
                           {viewport.x + viewport.w, viewport.y},
                           {viewport.x + viewport.w, viewport.y + viewport.h},
                           {viewport.x, viewport.y + viewport.h}};
  for (std::size_t c = 0; c < 4; ++c) _backdrop.vertices[c] = {corners[c], Color::white, {}};
}

// An outlined glyph's texture holds the ring outside the letter's box: the quad grows by
// the ring's share of the texture on every side.
void SdlRenderer::widenForRing(const DrawItem& item, const SdlTextureCache::Entry& entry,
                               SDL_Vertex corners[4]) {
  int w = 0, h = 0;
  if (entry.picture)
    w = entry.picture->width(), h = entry.picture->height();
  else
    SDL_QueryTexture(entry.texture.get(), nullptr, nullptr, &w, &h);
  const int ring = ringPixels(item);
  if (w <= 2 * ring || h <= 2 * ring) return;
  const float fx = static_cast<float>(ring) / static_cast<float>(w - 2 * ring);
  const float fy = static_cast<float>(ring) / static_cast<float>(h - 2 * ring);
  const Vec2 u = (item.vertices[1].pos - item.vertices[0].pos) * fx;
  const Vec2 v = (item.vertices[3].pos - item.vertices[0].pos) * fy;
  const Vec2 grow[4] = {-u - v, u - v, u + v, v - u};
  for (int c = 0; c < 4; ++c) {
    corners[c].position.x += grow[c].x;
    corners[c].position.y += grow[c].y;
  }
}

// Glyphs and one-line texts take a ring (several lines are drawn without).
bool SdlRenderer::ringed(const DrawItem& item) {
  if (!(item.outline > 0)) return false;
  return item.kind == DrawKind::Glyph ||
         (item.kind == DrawKind::Text && item.text.find('\n') == std::string::npos);
}

int SdlRenderer::ringPixels(const DrawItem& item) const {
  const int bucket = SdlFont::sizeBucket(itemPixelSize(item) * _textScale);
  return std::max(1, static_cast<int>(std::lround(item.outline * static_cast<float>(bucket))));
}

// The picture is made at the size its quad shows (top and left edges, in output pixels) and
// tinted by the quad's colour, so the draw copies it without scaling or colour modulation.
SdlRenderer::ArtLook SdlRenderer::artFor(const DrawItem& item) {
  ArtLook look;
  if (item.vertices.size() != 4) return look;
  const Vec2 tl = item.vertices[0].pos, tr = item.vertices[1].pos, bl = item.vertices[3].pos;
  look.width = static_cast<int>(std::lround((tr - tl).magnitude() * _textScale));
  look.height = static_cast<int>(std::lround((bl - tl).magnitude() * _textScale));
  SDL_Color tint = toSdl(item.vertices[0].color);
  look.alpha = tint.a;
  tint.a = 255;
  // In a run of frames, a picture whose size changes every frame is not made anew each time.
  look.entry = _standIns ? _art.entryInFrame(_renderer.get(), item.art, look.width, look.height,
                                             tint, _renders)
                         : _art.entry(_renderer.get(), item.art, look.width, look.height, tint);
  return look;
}

void SdlRenderer::drawArt(const DrawItem& item, const ArtLook& look) {
  const SdlTextureCache::Entry* entry = look.entry;
  const Uint8 alpha = look.alpha;
  if (!entry || alpha == 0) return;
  const Vec2 tl = item.vertices[0].pos;
  const int w = look.width, h = look.height;
  // A stand-in of another size is drawn scaled onto the quad, and again the next frame.
  const bool standIn = entry->width != w || entry->height != h;
  if (standIn)
    if (const std::optional<PixelBox> box = itemBox(item))
      _standInPart = _standInPart ? joined(*_standInPart, *box) : *box;
  if (_directFrame && entry->picture) {
    if (uprightArt(item) && !standIn) {
      const int x = outX(std::round(tl.x)), y = outY(std::round(tl.y));
      if (entry->picture->width() == w)
        soft::copy(*direct(), *entry->picture, x, y, alpha);
      else  // one pixel a row, as the sky is kept
        soft::copyAcross(*direct(), *entry->picture, x, y, w, alpha);
      return;
    }
    Vec2 at[4];
    for (std::size_t c = 0; c < 4; ++c) at[c] = out(item.vertices[c].pos);
    if (soft::mapOnQuad(*direct(), *entry->picture, at, {255, 255, 255, alpha})) return;
  }
  SDL_Texture* texture = textureOf(_renderer.get(), *entry);
  if (!texture) return;
  // Upright and not mirrored (a settled balloon, a panel): a plain copy, which SDL's
  // software renderer blits row by row, far quicker than filling two triangles.
  if (uprightArt(item)) {
    const SDL_FRect place{std::round(tl.x), std::round(tl.y), static_cast<float>(w) / _textScale,
                          static_cast<float>(h) / _textScale};
    if (_gather) {
      // The copy's own quad: its corners, the whole texture, white with the item's alpha
      // (an opaque picture blended at full alpha hides what lies under it as a copy does).
      const float x0 = place.x, y0 = place.y, x1 = place.x + place.w, y1 = place.y + place.h;
      const SDL_Color c{255, 255, 255, alpha};
      const SDL_Vertex corners[4] = {{{x0, y0}, c, kQuadUvs[0]}, {{x1, y0}, c, kQuadUvs[1]},
                                     {{x1, y1}, c, kQuadUvs[2]}, {{x0, y1}, c, kQuadUvs[3]}};
      if (gathered(*entry, corners)) return;
    }
    drawingPast();
    if (!_softwareCopies) {
      // Texel for pixel (its own size, on whole pixels): the nearest texel is what linear
      // filtering gives there, for a quarter of the texture reads (a sky as large as the
      // window, on a software GPU).
      const float ox = place.x * _textScale, oy = place.y * _textScale;
      const bool onPixels = !standIn && ox == std::floor(ox) && oy == std::floor(oy);
      sampleBy(texture, onPixels ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    SDL_SetTextureAlphaMod(texture, alpha);
    const bool copy = alpha == 255 && entry->opaque;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(_renderer.get(), texture, nullptr, &place);
    return;
  }
  drawingPast();
  if (!_softwareCopies) sampleBy(texture, SDL_ScaleModeLinear);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_Vertex corners[4];
  for (int c = 0; c < 4; ++c) {
    corners[c] = toSdl(item.vertices[static_cast<std::size_t>(c)], kQuadUvs[c]);
    corners[c].color = {255, 255, 255, alpha};
  }
  if (gathered(*entry, corners)) return;
  SDL_RenderGeometry(drawingPast(), texture, corners, 4, kQuadIndices, 6);
}

const SdlTextureCache::Entry* SdlRenderer::textureFor(const DrawItem& item) {
  const bool glyph = item.kind == DrawKind::Glyph;
  if (!glyph && item.text.empty()) return nullptr;
  const int bucket = SdlFont::sizeBucket(itemPixelSize(item) * _textScale);
  const bool ring = ringed(item);
  const SDL_Color ringColor = toSdl(item.outlineColor);
  std::string key =
      glyph ? std::to_string(static_cast<std::uint32_t>(item.glyph)) + '@' + std::to_string(bucket)
            : std::to_string(bucket) + static_cast<char>('0' + static_cast<int>(item.align)) +
                  item.text;
  if (ring) {
    char suffix[32];
    SDL_snprintf(suffix, sizeof suffix, "~%d#%02x%02x%02x", ringPixels(item), ringColor.r,
                 ringColor.g, ringColor.b);
    key += suffix;
  }
  SdlTextureCache& cache = glyph ? _glyphs : _texts;
  if (SdlTextureCache::Entry* hit = cache.find(key)) return hit->drawable() ? hit : nullptr;

  SdlPtr<SDL_Surface> surface = renderLetters(item);
  SdlPtr<SDL_Texture> texture;
  std::unique_ptr<const soft::Picture> picture;
  // Drawn straight into the window, the picture is all that is drawn from.
  if (surface && _softwareCopies) picture = pictureOf(surface.get());
  else if (surface) texture = letterTexture(surface.get());
  if (!texture && !picture) {
    // Once per key: the empty entry below stops the retry (and the line) every frame.
    Debug::LogWarning(sdlError("Cannot draw " +
                               (glyph ? codePointName(item.glyph) : "text '" + item.text + "'") +
                               " (from " + (item.source.empty() ? "?" : item.source) + ")"));
  }
  const SdlTextureCache::Entry& e = cache.insert(key, std::move(texture), std::move(picture));
  return e.drawable() ? &e : nullptr;
}

SdlPtr<SDL_Surface> SdlRenderer::renderLetters(const DrawItem& item) const {
  const bool glyph = item.kind == DrawKind::Glyph;
  const int bucket = SdlFont::sizeBucket(itemPixelSize(item) * _textScale);
  const SDL_Color ringColor = toSdl(item.outlineColor);
  const SdlFont& font = _fonts.font();
  if (ringed(item))
    return glyph ? font.renderGlyphOutlined(item.glyph, bucket, ringPixels(item), ringColor)
                 : font.renderTextOutlined(item.text, bucket, ringPixels(item), ringColor);
  return glyph ? font.renderGlyph(item.glyph, bucket) : font.renderText(item.text, bucket, item.align);
}

SdlPtr<SDL_Texture> SdlRenderer::letterTexture(SDL_Surface* surface) const {
  SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(_renderer.get(), surface));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  return texture;
}

// The entry's picture as it shows at `scale` of its size: itself, or when that is clearly
// smaller, the picture averaged down (to an even width, so a growing glyph makes a few,
// not one a frame). The last few sizes are kept.
const soft::Picture& SdlRenderer::shownAt(const SdlTextureCache::Entry& entry, float scale) {
  const soft::Picture& full = *entry.picture;
  constexpr float kShrinkBelow = 0.9f;
  constexpr std::size_t kSizesKept = 2;
  if (!(scale < kShrinkBelow) || full.width() < 2) return full;
  const int w = std::min(full.width(), std::max(2, 2 * static_cast<int>(std::lround(full.width() * scale / 2))));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(full.height()) * w / full.width())));
  std::vector<soft::Picture>& kept = entry.shrunk;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].width() != w || kept[i].height() != h) continue;
    if (i != 0) std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                            kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return kept.front();
  }
  kept.insert(kept.begin(), full.resized(w, h));
  if (kept.size() > kSizesKept) kept.pop_back();
  return kept.front();
}

SDL_Texture* SdlRenderer::lensTarget(int width, int height) {
  if (_lensTarget && width == _lensTargetWidth && height == _lensTargetHeight) {
    return _lensTarget.get();
  }
  _lensTarget.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, width, height));
  if (!_lensTarget) {
    Debug::LogWarning(sdlError("Lens distortion is off: no render target"));
    _lensTargetWidth = _lensTargetHeight = -1;  // asks again only when the size changes
    return nullptr;
  }
  _lensTargetWidth = width;
  _lensTargetHeight = height;
  SDL_SetTextureBlendMode(_lensTarget.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(_lensTarget.get(), SDL_ScaleModeLinear);
  return _lensTarget.get();
}

void SdlRenderer::drawLens(const Rect& viewport, const Rect& area, float intensity) {
  SDL_Renderer* r = _renderer.get();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  // The frame as it is under the warped one: the software renderer leaves hairline gaps
  // between some of the mesh's triangles, which then show the frame instead of black.
  const SDL_Rect place = pixelRect(viewport);
  SDL_RenderCopy(r, _lensTarget.get(), &place, &place);
  const LensDistortionMesh mesh = buildLensDistortionMesh(
      area, {static_cast<float>(_lensTargetWidth), static_cast<float>(_lensTargetHeight)},
      intensity, _def.lensGridCells);
  _batch.clear();
  for (const DrawVertex& v : mesh.vertices) _batch.push_back(toSdl(v, {v.uv.x, v.uv.y}));
  SDL_RenderGeometry(r, _lensTarget.get(), _batch.data(), static_cast<int>(_batch.size()),
                     mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

std::vector<std::uint32_t> SdlRenderer::readPixels() const {
  const Vec2 size = windowSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  if (pixels.empty()) return pixels;
  // SDL reads the viewport when given no rectangle: the whole window, bars included.
  SDL_RenderSetViewport(_renderer.get(), nullptr);
  if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           w * 4) != 0) {
    Debug::LogWarning(sdlError("Cannot read the frame back"));
    pixels.assign(pixels.size(), 0);
  }
  return pixels;
}

}  // namespace engine
