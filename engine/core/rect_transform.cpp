#include "engine/core/rect_transform.h"

#include "engine/core/game_object.h"

namespace engine {

// Setting a value it already has changes nothing: interface code that sets its layout
// every frame leaves a settled interface (and every rectangle kept) alone.
void RectTransform::setLayoutValue(Vec2& field, Vec2 v) {
  if (field == v) return;
  field = v;
  layoutChanged();
}

void RectTransform::setAnchorMin(Vec2 v) { setLayoutValue(_anchorMin, v); }
void RectTransform::setAnchorMax(Vec2 v) { setLayoutValue(_anchorMax, v); }
void RectTransform::setPivot(Vec2 v) { setLayoutValue(_pivot, v); }
void RectTransform::setAnchoredPosition(Vec2 v) { setLayoutValue(_anchoredPosition, v); }
void RectTransform::setSizeDelta(Vec2 v) { setLayoutValue(_sizeDelta, v); }

void RectTransform::setRootSize(Vec2 size) {
  if (_isRoot && _rootSize == size) return;
  _isRoot = true;
  _rootSize = size;
  layoutChanged();
}

void RectTransform::layoutChanged() {
  // Children resolve against this rectangle, so they are stale too.
  layoutMoved();
  _dirty = false;
  markDirty();
}

Rect RectTransform::parentRect() const {
  Transform* p = parent();
  RectTransform* pr = p ? p->asRect() : nullptr;
  return pr ? pr->rect() : Rect{};
}

Rect RectTransform::rect() const {
  if (_rectGeneration == _layoutGeneration) return _rect;
  Vec2 size = _sizeDelta;
  if (_isRoot) {
    size = _rootSize;
  } else {
    Rect pr = parentRect();
    size.x += pr.w * (_anchorMax.x - _anchorMin.x);
    size.y += pr.h * (_anchorMax.y - _anchorMin.y);
  }
  _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
  _rectGeneration = _layoutGeneration;
  return _rect;
}

void RectTransform::refreshLayout() const {
  Transform* p = parent();
  // A root rectangle (or one under a plain transform) is placed by its anchored position.
  if (_isRoot || !p || !p->asRect()) {
    _localPosition.x = _anchoredPosition.x;
    _localPosition.y = _anchoredPosition.y;
    return;
  }
  Rect pr = parentRect();
  Rect own = rect();
  // Anchor reference point: where the pivot sits when anchoredPosition is zero.
  float ax = pr.x + pr.w * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x);
  float ay = pr.y + pr.h * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y);
  (void)own;
  _localPosition.x = ax + _anchoredPosition.x;
  _localPosition.y = ay + _anchoredPosition.y;
}

void RectTransform::setLocalPosition(Vec3 p) {
  refreshLayout();
  Vec2 delta{p.x - _localPosition.x, p.y - _localPosition.y};
  _anchoredPosition += delta;
  _localPosition.z = p.z;
  layoutChanged();
}

void RectTransform::getWorldCorners(Vec3 out[4]) const {
  Rect r = rect();
  const Mat4& m = localToWorldMatrix();
  out[0] = m.transformPoint({r.x, r.y, 0});
  out[1] = m.transformPoint({r.x, r.y + r.h, 0});
  out[2] = m.transformPoint({r.x + r.w, r.y + r.h, 0});
  out[3] = m.transformPoint({r.x + r.w, r.y, 0});
}

}  // namespace engine
