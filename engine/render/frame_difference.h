#pragma once
// What a renderer that keeps the window's pixels between frames needs to know of the frame
// it is given and the one the window shows: whether the new list draws the very picture
// shown, and otherwise where the two differ, as a few boxes of list pixels small enough
// for drawing them alone to pay. It draws nothing: what it needs of the drawing (the
// scale, the picture's box, how far an outlined text reaches past its quad, whether the
// window keeps its pixels) is handed in as plain data.
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// The whole pixels [x, x + w) x [y, y + h).
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The smallest box holding both (an empty one holds nothing).
[[nodiscard]] PixelBox joined(const PixelBox& a, const PixelBox& b);
// Where the two meet; null when they do not, or when either is empty.
[[nodiscard]] std::optional<PixelBox> intersected(const PixelBox& a, const PixelBox& b);
// `r` with each edge on the nearest whole pixel.
[[nodiscard]] PixelBox pixelBox(const Rect& r);
// A picture drawn by a plain copy: upright and not mirrored (a settled balloon, a panel).
[[nodiscard]] bool uprightArt(const DrawItem& item);

class FrameDifference {
 public:
  // Output pixels that an item's drawing reaches past its quad at the scale drawn now (an
  // outlined glyph's ring); 0 for none.
  using Reach = std::function<int(const DrawItem&)>;
  explicit FrameDifference(Reach reach) : _reach(std::move(reach)) {}

  // Whether the window keeps its pixels from one frame to the next and copies an upright
  // picture onto whole output pixels (SDL's software renderer): only then are two lists
  // compared item by item.
  void setKeepsPixels(bool keeps) { _keepsPixels = keeps; }

  // Whether `list` differs from the one shown at most item by item (the window keeps its
  // pixels; no lens; the same items, clear and viewports).
  [[nodiscard]] bool comparesItemByItem(const DrawList& list) const;
  // Whether `list` draws the picture the window shows at `scale` (output pixels per list
  // pixel): the very list, or one whose only changes are upright pictures that land on the
  // same output pixels, as a cloud drifting a fraction of a pixel a frame does.
  [[nodiscard]] bool showsSameAs(const DrawList& list, float scale) const;
  // The parts of the picture `whole` (list pixels) where `list` differs from the one shown,
  // when they are small enough for drawing them alone to pay; null: draw the whole
  // picture. No part: nothing to draw. Keeps every item's box for outsidePart.
  [[nodiscard]] std::optional<std::vector<PixelBox>> changedParts(const DrawList& list, float scale,
                                                                  const PixelBox& whole);
  // Adds `box` to `parts`, joined with those it hardly grows.
  static void addPart(std::vector<PixelBox>& parts, PixelBox box);
  // Parts snapped to the edges of the picture `whole` and of the list's camera.
  static void snapToEdges(const DrawList& list, std::vector<PixelBox>& parts, float scale,
                          const PixelBox& whole);
  // The pixels an item may touch, in list pixels: its corners' box, and round it the reach
  // of its drawing and a margin for the rounding.
  [[nodiscard]] std::optional<PixelBox> itemBox(const DrawItem& item, float scale) const;
  // Whether item `index` of the list being drawn lies wholly outside `part`.
  [[nodiscard]] bool outsidePart(const std::vector<DrawItem>& items, std::size_t index,
                                 const PixelBox& part, float scale) const;
  // `list` is what the window shows now, drawn at `scale`.
  void shown(const DrawList& list, float scale);

 private:
  [[nodiscard]] static std::vector<PixelBox> tileParts(const std::vector<PixelBox>& boxes,
                                                       const PixelBox& whole, float scale);
  static void snapToEdge(PixelBox& part, const PixelBox& clip, float scale);

  Reach _reach;
  bool _keepsPixels = false;
  // What the window shows since the last frame drawn.
  DrawList _shown;
  // Each item's box (itemBox) in the list being drawn and in the one shown, at _boxesScale.
  std::vector<std::optional<PixelBox>> _boxes, _shownBoxes;
  float _boxesScale = 0;
};

}  // namespace engine
