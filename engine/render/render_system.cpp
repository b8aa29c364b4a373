/*
 * Fills a DrawList from the scene: first the world renderers, gathered by a depth-first walk and
 * sorted, then the canvases. The draw methods map points to window pixels through _view and take
 * their items from nextItem. build sets _out, _count and _view before it calls them, so they work
 * only from inside it. Shape outlines pass through the shared _poly, which the next shape
 * overwrites, so each is turned into triangles before another is made.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/utf8.h"
#include "engine/loop/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/post_process.h"
#include "engine/render/renderers.h"
#include "engine/render/shape_mesh.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kProbePixels = 64;  // size at which glyph boxes are measured

// Window pixels per local unit along a local axis: its world length (rotation does not
// shorten it, so a glyph turned edge-on keeps its rasterising size) times the camera's
// pixels per world unit.
float pixelsPerUnit(const Mat4& world, Vec3 axis, const Projection& view) {
  return world.transformVector(axis).magnitude() * view.pixelsPerUnit;
}

// Radius in pixels of a shape `size` local units across, for picking circle segments.
float pixelRadius(const Affine2& m, Vec2 size) {
  // The lengths of the matrix columns are the pixels that one local unit covers along x and along
  // y, whatever the rotation. With a = 3 and c = 4, sx is 5, so a shape 2 units wide spans 10
  // pixels and has a radius of 5.
  const float sx = std::sqrt(m.a * m.a + m.c * m.c), sy = std::sqrt(m.b * m.b + m.d * m.d);
  return std::max(std::fabs(size.x) * sx, std::fabs(size.y) * sy) / 2;
}

int cornerSegments(float radiusPixels) {
  // A corner is a quarter turn, so it gets a quarter of the full circle's segments: 12 round the
  // circle make 3 per corner.
  return std::max(2, shape_mesh::circleSegments(radiusPixels) / 4);
}

float radialStart(int origin) {
  // Angles are in radians, counter-clockwise from +x, as radialFan expects them. Any origin other
  // than 1, 2 or 3 starts at the top.
  switch (origin) {
    case 1:
      return 0;  // right
    case 2:
      return -kPi / 2;  // bottom
    case 3:
      return kPi;  // left
    default:
      return kPi / 2;  // top
  }
}

}  // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

void RenderSystem::build(DrawList& out) {
  _out = &out;
  _count = 0;
  out.viewport = Screen::pictureRect();
  out.lensDistortion = PostProcessLayer::activeLensDistortion();
  // The area is looked up only when there is a distortion to confine; otherwise it stays empty.
  out.lensArea = out.lensDistortion != 0 ? PostProcessLayer::activeLensArea() : Rect{};
  Canvas::refreshAll(_canvases);

  const Camera* camera = Camera::main();
  out.clearColor = camera ? camera->backgroundColor : Color::black;
  out.clearArt = camera ? camera->backgroundArt : std::string();
  out.worldViewport = {};
  if (camera) {
    _view = camera->projection();
    out.worldViewport = _view.pixelRect;
    _world.clear();
    for (const auto& root : Engine::current().roots()) collectWorld(*root);
    // std::sort may reorder equal elements, so seq settles ties: of two renderers with order 0,
    // the one met first in the walk is drawn first and ends up underneath.
    std::sort(_world.begin(), _world.end(), [](const WorldEntry& a, const WorldEntry& b) {
      return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    for (const WorldEntry& e : _world) {
      switch (e.renderer->kind()) {
        case Renderer::Kind::Sprite:
          drawSprite(static_cast<const SpriteRenderer&>(*e.renderer));
          break;
        case Renderer::Kind::Glyph:
          drawGlyph(static_cast<const GlyphRenderer&>(*e.renderer));
          break;
        case Renderer::Kind::Line:
          drawLine(static_cast<const LineRenderer&>(*e.renderer));
          break;
      }
    }
  }
  // Items before this index belong to the world and those from it on to the canvases; without a
  // main camera it is 0.
  out.worldItems = _count;

  // Set again for the canvases because, without a main camera, the branch above is skipped and
  // _view would still hold an earlier frame's projection.
  _view = Projection::ofMain();
  for (const Canvas* c : _canvases) drawCanvasTree(c->gameObject(), 1);
  // Drops what a longer earlier frame left behind: after 10 items last time and 7 now, the last 3
  // go.
  out.items.resize(_count);
}

void RenderSystem::collectWorld(const GameObject& o) {
  // Returning here skips the whole subtree, since children of an inactive object are inactive too.
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components()) {
    if (c->drawRole() != Component::DrawRole::WorldRenderer) continue;
    auto* r = static_cast<Renderer*>(c.get());
    if (r->visible && r->isActiveAndEnabled())
      _world.push_back({r->sortingOrder, static_cast<std::uint32_t>(_world.size()), r});
  }
  for (const auto& ch : o.children()) collectWorld(*ch);
}

DrawItem& RenderSystem::nextItem(DrawKind kind, const GameObject& source) {
  auto& items = _out->items;
  // The list grows only when every existing slot is taken. Growing can move the items, so a
  // returned reference holds only until the next call.
  if (_count == items.size()) items.emplace_back();
  DrawItem& it = items[_count++];
  it.kind = kind;
  // A reused slot still carries its earlier contents, so the fields that only some kinds fill are
  // reset here; clear keeps the vertex capacity. outlineColor is left alone because the draw
  // methods set it together with a non-zero outline.
  it.vertices.clear();
  it.glyph = 0;
  it.text.clear();
  it.pixelSize = 0;
  it.align = TextAlign::Center;
  it.outline = 0;
  it.art.clear();
  it.source = source.name;
  return it;
}

DrawItem& RenderSystem::emitQuad(DrawKind kind, const Vec2 corners[4], Color color,
                                 const GameObject& source) {
  DrawItem& it = nextItem(kind, source);
  static constexpr Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Corners must come as top-left, top-right, bottom-right, bottom-left to match kUv, where v runs
  // downwards.
  for (int i = 0; i < 4; ++i) it.vertices.push_back({corners[i], color, kUv[i]});
  return it;
}

void RenderSystem::drawSprite(const SpriteRenderer& s) {
  // Written as a negated comparison so that a NaN alpha is skipped as well as zero and negative
  // ones.
  if (!(s.color.a > 0)) return;
  const Affine2 m = Affine2::of(s.transform().localToWorldMatrix(), _view);
  const Rect box{s.offset.x - s.size.x / 2, s.offset.y - s.size.y / 2, s.size.x, s.size.y};
  if (!s.art.empty()) {
    drawArt(s.art, box, m, s.color, s.gameObject());
    return;
  }
  switch (s.shape) {
    case ShapeKind::Rect:
      shape_mesh::rectOutline(box, _poly);
      break;
    case ShapeKind::Triangle:
      shape_mesh::triangleOutline(box, _poly);
      break;
    case ShapeKind::Circle:
      shape_mesh::ellipseOutline(box, shape_mesh::circleSegments(pixelRadius(m, s.size)), _poly);
      break;
    case ShapeKind::RoundedRect: {
      // pixelRadius takes a full width and halves it, so the corner radius is passed doubled.
      const float radiusPx = pixelRadius(m, {s.cornerRadius * 2, s.cornerRadius * 2});
      shape_mesh::roundedRectOutline(box, s.cornerRadius, cornerSegments(radiusPx), _poly);
      break;
    }
  }
  DrawItem& it = nextItem(DrawKind::Triangles, s.gameObject());
  shape_mesh::fan(_poly, m, s.color, it.vertices);
  // Hands the slot back when the shape gave no triangles; the next nextItem call reuses it.
  if (it.vertices.empty()) --_count;
}

Vec2 RenderSystem::glyphBox(char32_t glyph) {
  const FontMetrics& fonts = Engine::current().fonts();
  // The cached boxes belong to one FontMetrics object, so a different one empties the cache before
  // the lookup.
  if (&fonts != _glyphFonts) {
    _glyphBoxes.clear();
    _glyphFonts = &fonts;
  }
  auto it = _glyphBoxes.find(glyph);
  if (it == _glyphBoxes.end())
    it = _glyphBoxes.emplace(glyph, fonts.measure(EncodeUtf8(glyph), kProbePixels)).first;
  return it->second;
}

void RenderSystem::drawGlyph(const GlyphRenderer& g) {
  if (!(g.color.a > 0)) return;
  const Vec2 box = glyphBox(g.glyph);
  // Both the width and the font size below divide by box.y.
  if (!(box.y > 0)) return;
  const float h = g.height, w = h * box.x / box.y;
  const Mat4& world = g.transform().localToWorldMatrix();
  const Affine2 m = Affine2::of(world, _view);
  const Vec2 corners[4] = {m.apply({-w / 2, h / 2}), m.apply({w / 2, h / 2}),
                           m.apply({w / 2, -h / 2}), m.apply({-w / 2, -h / 2})};
  DrawItem& it = emitQuad(DrawKind::Glyph, corners, g.color, g.gameObject());
  it.glyph = g.glyph;
  // The glyph box is box.y high at a font size of kProbePixels, so the font size is that share of
  // the quad's height. With box.y = 80, h = 2 and 50 pixels per unit, the quad is 100 pixels tall
  // and the font size is 2 * 0.8 * 50 = 80.
  it.pixelSize = h * (kProbePixels / box.y) * pixelsPerUnit(world, {0, 1, 0}, _view);
  if (g.outline > 0 && g.outlineColor.a > 0) {
    it.outline = g.outline;
    it.outlineColor = g.outlineColor;
  }
}

// The picture's top-left corner lands on the box's top-left (local y up).
void RenderSystem::drawArt(const std::string& art, const Rect& box, const Affine2& m, Color color,
                           const GameObject& source) {
  const Vec2 corners[4] = {m.apply({box.x, box.y + box.h}), m.apply({box.x + box.w, box.y + box.h}),
                           m.apply({box.x + box.w, box.y}), m.apply({box.x, box.y})};
  emitQuad(DrawKind::Art, corners, color, source).art = art;
}

void RenderSystem::drawLine(const LineRenderer& l) {
  if (!(l.color.a > 0) || l.points.size() < 2) return;
  _points.clear();
  const Transform& t = l.transform();
  for (const Vec3& p : l.points)
    _points.push_back(_view.toWindow(l.useWorldSpace ? p : t.TransformPoint(p)));
  DrawItem& it = nextItem(DrawKind::Triangles, l.gameObject());
  // The width is scaled by the camera alone, so the object's own scale moves the points but does
  // not thicken the line.
  shape_mesh::polyline(_points, l.width * _view.pixelsPerUnit, l.color, it.vertices);
  if (it.vertices.empty()) --_count;
}

void RenderSystem::drawCanvasTree(const GameObject& o, float alpha) {
  // Testing the object's own flag is enough for children, because the walk never gets below an
  // inactive parent.
  if (!o.activeSelf()) return;
  // Groups are applied before any graphic is drawn, so a group also fades graphics that precede it
  // on the same object. Nested groups multiply: 0.5 inside 0.5 gives 0.25. alpha is a by-value
  // parameter, so siblings are unaffected.
  for (const auto& c : o.components())
    if (c->drawRole() == Component::DrawRole::CanvasGroup && c->enabled())
      alpha *= clamp01(static_cast<const CanvasGroup&>(*c).alpha);
  if (!(alpha > 0)) return;  // nothing below shows
  if (const RectTransform* rt = o.rectTransform()) {
    for (const auto& c : o.components()) {
      const Component::DrawRole role = c->drawRole();
      if ((role != Component::DrawRole::Image && role != Component::DrawRole::Text) ||
          !c->enabled())
        continue;
      const auto& g = static_cast<const Graphic&>(*c);
      Color color = g.color;
      color.a *= alpha;
      if (!(color.a > 0)) continue;
      const Mat4& world = rt->localToWorldMatrix();
      const Affine2 m = Affine2::of(world, _view);
      if (role == Component::DrawRole::Image)
        drawImage(static_cast<const Image&>(g), m, color);
      else
        drawText(static_cast<const Text&>(g), m, pixelsPerUnit(world, {0, 1, 0}, _view), color);
    }
  }
  for (const auto& ch : o.children()) drawCanvasTree(*ch, alpha);
}

void RenderSystem::drawImage(const Image& img, const Affine2& m, Color color) {
  const Rect r = img.gameObject().rectTransform()->rect();
  // Art is drawn as a whole quad, so a partly filled image goes on to the shape outlines below,
  // which can be cut.
  if (!img.art.empty() && !(img.filled && img.fillAmount < 1)) {
    drawArt(img.art, r, m, color, img.gameObject());
    return;
  }
  switch (img.shape) {
    case ImageShape::Rect:
      shape_mesh::rectOutline(r, _poly);
      break;
    case ImageShape::Circle:
      shape_mesh::ellipseOutline(r, shape_mesh::circleSegments(pixelRadius(m, {r.w, r.h})), _poly);
      break;
    case ImageShape::RoundedRect: {
      const float radiusPx = pixelRadius(m, {img.cornerRadius * 2, img.cornerRadius * 2});
      shape_mesh::roundedRectOutline(r, img.cornerRadius, cornerSegments(radiusPx), _poly);
      break;
    }
  }
  const float amount = img.filled ? clamp01(img.fillAmount) : 1;
  if (!(amount > 0)) return;
  DrawItem& it = nextItem(DrawKind::Triangles, img.gameObject());
  if (amount >= 1) {
    shape_mesh::fan(_poly, m, color, it.vertices);
  } else if (img.fillMethod == FillMethod::Radial360) {
    // The sweep is the filled share of a full turn: 0.25 gives a quarter turn from the start
    // angle.
    shape_mesh::radialFan(_poly, r, radialStart(img.fillOrigin), amount * 2 * kPi,
                          img.fillClockwise, m, color, it.vertices);
  } else {
    const bool horizontal = img.fillMethod == FillMethod::Horizontal;
    const float start = horizontal ? r.x : r.y, extent = horizontal ? r.w : r.h;
    const Vec2 axis = horizontal ? Vec2{1, 0} : Vec2{0, 1};
    // clipHalfPlane keeps points where dot(p, normal) <= limit, so filling from the far end
    // negates both axis and limit. For r.x = -50, r.w = 100 and amount 0.3, origin 1 keeps x >=
    // 20, and any other origin keeps x <= -20.
    if (img.fillOrigin == 1)
      shape_mesh::clipHalfPlane(_poly, -axis, -(start + extent * (1 - amount)), _clip);
    else
      shape_mesh::clipHalfPlane(_poly, axis, start + extent * amount, _clip);
    shape_mesh::fan(_clip, m, color, it.vertices);
  }
  if (it.vertices.empty()) --_count;
}

void RenderSystem::drawText(const Text& t, const Affine2& m, float pixelsPerUnitY, Color color) {
  if (t.text.empty()) return;
  const float pixelSize = t.fontSize * pixelsPerUnitY;
  if (!(pixelSize > 0) || !std::isfinite(pixelSize)) return;
  const FontMetrics& fonts = Engine::current().fonts();
  // The measurement is kept on the Text and redone only when the font metrics, the pixel size or
  // the string changes, so an unchanged label costs just the comparisons.
  if (t._measuredWith != &fonts || t._measuredSize != pixelSize || t._measuredText != t.text) {
    t._measured = fonts.measure(t.text, pixelSize);
    t._measuredWith = &fonts;
    t._measuredSize = pixelSize;
    t._measuredText = t.text;
  }
  // Turns the measured pixels back into local units. A fontSize of 20 at 3 pixels per unit is
  // measured at 60 pixels; a width of 180 pixels is then 60 units.
  const float w = t._measured.x / pixelSize * t.fontSize,
              h = t._measured.y / pixelSize * t.fontSize;
  const Rect r = t.gameObject().rectTransform()->rect();
  // Text wider than the rectangle is not shrunk: centred, it overhangs both sides equally.
  // Vertically it is centred whatever the alignment.
  float x = r.x + (r.w - w) / 2;
  if (t.alignment == TextAlign::Left)
    x = r.x;
  else if (t.alignment == TextAlign::Right)
    x = r.x + r.w - w;
  const float y = r.y + (r.h - h) / 2;
  const Vec2 corners[4] = {m.apply({x, y + h}), m.apply({x + w, y + h}), m.apply({x + w, y}),
                           m.apply({x, y})};
  DrawItem& it = emitQuad(DrawKind::Text, corners, color, t.gameObject());
  it.text = t.text;
  it.pixelSize = pixelSize;
  it.align = t.alignment;
  if (t.outline > 0 && t.outlineColor.a > 0) {
    it.outline = t.outline;
    it.outlineColor = t.outlineColor;
  }
}

}  // namespace engine
