/*
 * Applies enclosing canvas groups to interface elements, turns clicks into button and toggle
 * events, and places children in a row. Group state is read afresh on each call by walking from
 * the object up through its parents. The row layout is remembered instead: it returns early while
 * the row, the settings and the global layout generation match those of its last pass.
 */
#include "engine/canvas/ui_elements.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace engine {

namespace {

// Callers pass the negated condition, so one enabled group that says no, at any level, decides for
// the whole subtree.
template <class Pred>
bool anyGroup(const GameObject& o, Pred pred) {
  for (const GameObject* g = &o; g; g = g->parentObject())
    for (const CanvasGroup* c : g->getComponents<CanvasGroup>())
      if (c->enabled() && pred(*c)) return true;
  return false;
}

bool nearlyEqual(float a, float b) { return std::fabs(a - b) <= 1e-4f; }

}  // namespace

Color Graphic::effectiveColor() const {
  Color c = color;
  c.a *= CanvasGroup::alphaAt(gameObject());
  return c;
}

float CanvasGroup::alphaAt(const GameObject& o) {
  float alpha = 1;
  for (const GameObject* g = &o; g; g = g->parentObject())
    for (const CanvasGroup* c : g->getComponents<CanvasGroup>())
      if (c->enabled()) alpha *= clamp01(c->alpha);
  return alpha;
}

bool CanvasGroup::interactableAt(const GameObject& o) {
  return !anyGroup(o, [](const CanvasGroup& c) { return !c.interactable; });
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& o) {
  return !anyGroup(o, [](const CanvasGroup& c) { return !c.blocksRaycasts; });
}

void Button::onPointerClick(PointerEventData&) {
  if (interactable) onClick.invoke();
}

void Toggle::setIsOn(bool on) {
  // Set before the equality test, so that setting the value it already has still brings the
  // graphic into line.
  if (Graphic* g = graphic.get()) g->setEnabled(on);
  if (_isOn == on) return;
  _isOn = on;
  onValueChanged.invoke(on);
}

void Toggle::onPointerClick(PointerEventData&) {
  if (interactable) setIsOn(!_isOn);
}

void HorizontalLayoutGroup::layout() {
  RectTransform* own = gameObject().rectTransform();
  if (!own) return;
  std::vector<RectTransform*>& row = _row;
  row.clear();
  for (auto& ch : gameObject().children())
    if (ch->activeSelf() && ch->rectTransform()) row.push_back(ch->rectTransform());
  if (row.empty()) return;
  // Any rectangle set anywhere since moves the generation on.
  if (row == _laidOut && settings() == _laidOutWith &&
      _laidOutGeneration == RectTransform::layoutGeneration())
    return;

  const Rect area = own->rect();
  const float inner = area.w - paddingLeft - paddingRight;
  const float gaps = spacing * static_cast<float>(row.size() - 1);
  if (childControlWidth) {
    const float share = std::max(0.0f, (inner - gaps) / static_cast<float>(row.size()));
    for (RectTransform* r : row) {
      // The size delta is the width beyond what the anchors span: a share of 90 with anchors
      // spanning 40 needs 50.
      const float fromAnchors = area.w * (r->anchorMax().x - r->anchorMin().x);
      if (!nearlyEqual(r->rect().w, share))
        r->setSizeDelta({share - fromAnchors, r->sizeDelta().y});
    }
  }
  float content = gaps;
  for (const RectTransform* r : row) content += r->rect().w;

  // Content wider than the padded width gives a negative offset, so a centred row overflows
  // equally on both sides.
  float x = area.x + paddingLeft + (childAlignCenter ? (inner - content) / 2 : 0);
  const float midY = area.y + area.h / 2;
  for (RectTransform* r : row) {
    const Rect rr = r->rect();
    const Vec3 at{x + r->pivot().x * rr.w, midY + (r->pivot().y - 0.5f) * rr.h,
                  r->localPosition().z};
    const Vec3 now = r->localPosition();
    if (!nearlyEqual(now.x, at.x) || !nearlyEqual(now.y, at.y)) r->setLocalPosition(at);
    x += rr.w + spacing;
  }
  _laidOut = row;
  _laidOutWith = settings();
  // Read last, because the writes above may themselves move the generation on.
  _laidOutGeneration = RectTransform::layoutGeneration();
}

}  // namespace engine
