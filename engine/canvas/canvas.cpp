/*
 * Fits root canvases to the game picture as the main camera sees it and lists them for drawing.
 * Canvases join a shared list when they wake and leave it when destroyed. A refresh compares its
 * inputs and the transform's version with those of the last fit, and lays the canvas out again
 * only on a difference. refreshAll sorts the drawable canvases and gives each the same picture and
 * camera view.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/static_reset.h"
#include "engine/loop/engine.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

// Awake canvases in the order they woke; removed when destroyed.
std::vector<Canvas*> g_canvases;

int depthOf(const GameObject* o) {
  int d = 0;
  for (; o->parentObject(); o = o->parentObject()) ++d;
  return d;
}

int siblingIndex(const GameObject& o) { return o.transform().getSiblingIndex(); }

// Whether `a` comes before `b` in a depth-first walk of the scene (an ancestor first).
bool treeBefore(const GameObject* a, const GameObject* b) {
  if (a == b) return false;
  int da = depthOf(a), db = depthOf(b);
  const GameObject* origA = a;
  while (da > db) a = a->parentObject(), --da;
  while (db > da) b = b->parentObject(), --db;
  if (a == b) return a == origA;  // one is the other's ancestor: the one not lifted comes first
  while (a->parentObject() != b->parentObject()) a = a->parentObject(), b = b->parentObject();
  // Both now have the same parent, or are both roots with a null one, so their sibling order
  // decides.
  return siblingIndex(*a) < siblingIndex(*b);
}

// The search starts at the parent, so a canvas does not find itself; a disabled outer canvas still
// counts.
bool nestedInCanvas(const Canvas& c) {
  const GameObject* p = c.gameObject().parentObject();
  return p && p->getComponentInParent<Canvas>() != nullptr;
}

// The length is squared, so the limit is a distance of 1e-6.
bool near(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude() < 1e-12f; }

}  // namespace

ENGINE_STATIC_RESET(Canvas) { g_canvases.clear(); }

float Canvas::scaleFactor() const {
  const Rect pic = Screen::pictureRect();
  Scaled& memo = _scaled;
  if (memo.picture == pic && memo.referenceResolution == referenceResolution &&
      memo.matchWidthOrHeight == matchWidthOrHeight)
    return memo.scale;
  // Stored with scale 1 first, so an empty picture or reference size is remembered as 1 and never
  // reaches the logarithms.
  memo = {pic, referenceResolution, matchWidthOrHeight, 1};
  if (pic.w <= 0 || pic.h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return memo.scale;
  const float logWidth = std::log2(pic.w / referenceResolution.x);
  const float logHeight = std::log2(pic.h / referenceResolution.y);
  // Blending logarithms lets opposite ratios cancel: a picture twice the reference width and half
  // its height gives 1 and -1, so a match of 0.5 yields 2^0 = 1.
  memo.scale = std::exp2(lerp(logWidth, logHeight, matchWidthOrHeight));
  return memo.scale;
}

void Canvas::refresh() { refreshFor(Screen::pictureRect(), Projection::ofMain()); }

void Canvas::refreshFor(const Rect& pic, const Projection& view) {
  RectTransform* rt = gameObject().rectTransform();
  if (!rt || nestedInCanvas(*this)) return;
  Transform& t = transform();
  Fit fit{pic, view.eye, view.pixelRect, view.pixelsPerUnit, referenceResolution,
          matchWidthOrHeight, t.version()};
  if (_fitted && fit == _fit) return;

  const float s = scaleFactor();
  const Vec2 size{pic.w / s, pic.h / s};
  if (!(rt->rect().w == size.x && rt->rect().h == size.y)) rt->setRootSize(size);
  // Pivot y counts from the bottom and pixel y from the top: a pivot y of 0.25 in a picture 1000
  // high at y 0 lands on pixel 750.
  const Vec2 pivotPixel{pic.x + rt->pivot().x * pic.w, pic.y + (1 - rt->pivot().y) * pic.h};
  const Vec3 position = view.toWorld(pivotPixel);
  const float k = s / view.pixelsPerUnit;
  if (!(t.localRotation() == Quat{})) t.setRotation({});
  if (!near(t.localScale(), {k, k, k})) t.setLocalScale({k, k, k});
  if (!near(t.position(), position)) t.setPosition(position);
  // With the matrix up to date, any later change to the transform moves its version.
  (void)t.localToWorldMatrix();
  // Read again after the writes above, or the canvas's own changes would make the next refresh lay
  // it out once more.
  fit.version = t.version();
  _fit = fit;
  _fitted = true;
}

Canvas* Canvas::main() {
  for (Canvas* c : g_canvases)
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Canvas::inDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : g_canvases)
    if (c->isActiveAndEnabled() && !nestedInCanvas(*c)) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a != b && treeBefore(&a->gameObject(), &b->gameObject());
  });
}

void Canvas::refreshAll(std::vector<Canvas*>& out) {
  inDrawOrder(out);
  if (out.empty()) return;
  const Rect pic = Screen::pictureRect();
  const Projection view = Projection::ofMain();
  for (Canvas* c : out) c->refreshFor(pic, view);
}

void Canvas::awake() {
  g_canvases.push_back(this);
  refresh();
}

void Canvas::onDestroy() { std::erase(g_canvases, this); }

}  // namespace engine
