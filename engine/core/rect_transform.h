#pragma once
// Layout rectangle of an interface element. Anchors (fractions of the parent rectangle),
// pivot (fraction of the own rectangle), anchored position (offset of the pivot from the
// anchor point, in the parent's units) and size delta (size beyond the anchors' span)
// resolve against the parent's rectangle; the local position follows from them.
#include "engine/core/transform.h"

namespace engine {

class RectTransform final : public Transform {
 public:
  // A new or gone rectangle counts as a change: layouts that remember their children by
  // address must not take a new one for the old.
  explicit RectTransform(GameObject& owner) : Transform(owner) { layoutMoved(); }
  ~RectTransform() override { layoutMoved(); }
  [[nodiscard]] RectTransform* asRect() override { return this; }

  [[nodiscard]] Vec2 anchorMin() const { return _anchorMin; }
  [[nodiscard]] Vec2 anchorMax() const { return _anchorMax; }
  [[nodiscard]] Vec2 pivot() const { return _pivot; }
  [[nodiscard]] Vec2 anchoredPosition() const { return _anchoredPosition; }
  [[nodiscard]] Vec2 sizeDelta() const { return _sizeDelta; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setPivot(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  void setSizeDelta(Vec2 v);
  // Both anchors at once (a point anchor when they are equal).
  void setAnchors(Vec2 min, Vec2 max) { setAnchorMin(min); setAnchorMax(max); }

  // The rectangle in this element's own units, the pivot at the origin.
  [[nodiscard]] Rect rect() const;
  // World positions of the four corners: bottom-left, top-left, top-right, bottom-right.
  void getWorldCorners(Vec3 out[4]) const;

  // Setting the local position moves the anchored position to match (z is kept as is).
  void setLocalPosition(Vec3 p) override;

  // A root rectangle (a canvas) takes its size from the canvas scaler instead of a parent.
  void setRootSize(Vec2 size);

  // Called when a rectangle may have changed anywhere (layout values set, a rect transform
  // moved to another parent): every cached rectangle is resolved again on its next read.
  static void layoutMoved() { ++_layoutGeneration; }
  // Moves on with every such change: equal values mean no rectangle moved in between.
  [[nodiscard]] static std::uint64_t layoutGeneration() { return _layoutGeneration; }

 protected:
  void refreshLayout() const override;

 private:
  [[nodiscard]] Rect parentRect() const;
  void setLayoutValue(Vec2& field, Vec2 v);
  void layoutChanged();
  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _anchoredPosition{};
  Vec2 _sizeDelta{100, 100};
  bool _isRoot = false;
  Vec2 _rootSize{};
  // rect() as of `_rectGeneration`: the layout of a settled interface is read many times a
  // frame (layout groups, the canvas, input), and each read would walk up to the root.
  mutable Rect _rect;
  mutable std::uint64_t _rectGeneration = 0;
  static inline std::uint64_t _layoutGeneration = 1;
};

}  // namespace engine
