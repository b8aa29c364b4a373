#include "engine/render/frame_difference.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// An upright picture as SDL's software renderer copies it: its place in output pixels (the
// renderer drops the fraction of the place it is given) and its size.
std::array<int, 4> copyPlace(const DrawItem& item, float scale) {
  const Vec2 tl = item.vertices[0].pos, tr = item.vertices[1].pos, bl = item.vertices[3].pos;
  return {static_cast<int>(std::round(tl.x) * scale), static_cast<int>(std::round(tl.y) * scale),
          static_cast<int>(std::lround((tr - tl).magnitude() * scale)),
          static_cast<int>(std::lround((bl - tl).magnitude() * scale))};
}

long long areaOf(int w, int h) { return static_cast<long long>(std::max(0, w)) * std::max(0, h); }

}  // namespace

PixelBox joined(const PixelBox& a, const PixelBox& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<PixelBox> intersected(const PixelBox& a, const PixelBox& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return std::nullopt;
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return std::nullopt;
  return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

PixelBox pixelBox(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w));
  const int y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool uprightArt(const DrawItem& item) {
  if (item.kind != DrawKind::Art || item.vertices.size() != 4) return false;
  const Vec2 tl = item.vertices[0].pos, tr = item.vertices[1].pos, bl = item.vertices[3].pos;
  return tl.y == tr.y && tl.x == bl.x && tr.x > tl.x && bl.y > tl.y;
}

bool FrameDifference::comparesItemByItem(const DrawList& list) const {
  const DrawList& s = _shown;
  return _keepsPixels && list.lensDistortion == 0 && s.lensDistortion == 0 &&
         list.items.size() == s.items.size() && list.clearColor == s.clearColor &&
         list.clearArt == s.clearArt && list.viewport == s.viewport &&
         list.worldViewport == s.worldViewport && list.worldItems == s.worldItems;
}

bool FrameDifference::showsSameAs(const DrawList& list, float scale) const {
  if (list == _shown) return true;
  const DrawList& s = _shown;
  if (!comparesItemByItem(list))
    return false;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& now = list.items[i];
    const DrawItem& shown = s.items[i];
    if (now == shown) continue;
    if (!uprightArt(now) || !uprightArt(shown) || copyPlace(now, scale) != copyPlace(shown, scale))
      return false;
    DrawItem moved = shown;  // the shown item where it is now: nothing else may differ
    for (std::size_t c = 0; c < 4; ++c) moved.vertices[c].pos = now.vertices[c].pos;
    if (!(moved == now)) return false;
  }
  return true;
}

std::optional<PixelBox> FrameDifference::itemBox(const DrawItem& item, float scale) const {
  if (item.vertices.empty()) return std::nullopt;
  Vec2 lo = item.vertices[0].pos, hi = lo;
  for (const DrawVertex& v : item.vertices) {
    lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
    hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
  }
  if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
    return PixelBox{-1000000, -1000000, 2000000, 2000000};
  const int reach = _reach ? _reach(item) : 0;
  const float ring = reach > 0 ? static_cast<float>(reach) / scale : 0;
  const float margin = ring + 2 / std::min(scale, 1.0f) + 1;
  const int x0 = static_cast<int>(std::floor(lo.x - margin)), y0 = static_cast<int>(std::floor(lo.y - margin));
  const int x1 = static_cast<int>(std::ceil(hi.x + margin)), y1 = static_cast<int>(std::ceil(hi.y + margin));
  return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

std::optional<std::vector<PixelBox>> FrameDifference::changedParts(const DrawList& list, float scale,
                                                                   const PixelBox& whole) {
  const DrawList& s = _shown;
  if (!comparesItemByItem(list))
    return std::nullopt;
  std::vector<PixelBox> changed;
  const auto add = [&](const std::optional<PixelBox>& box) {
    if (!box) return;
    if (const std::optional<PixelBox> inside = intersected(*box, whole)) changed.push_back(*inside);
  };
  // Every item's box, for the changes and for leaving out of a part what lies outside it;
  // the shown items' boxes are those worked out when they were drawn.
  const bool shownBoxes = _shownBoxes.size() == s.items.size() && _boxesScale == scale;
  _boxes.resize(list.items.size());
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const bool same = list.items[i] == s.items[i];
    _boxes[i] = same && shownBoxes ? _shownBoxes[i] : itemBox(list.items[i], scale);
    if (same) continue;
    add(_boxes[i]);
    add(shownBoxes ? _shownBoxes[i] : itemBox(s.items[i], scale));
  }
  _boxesScale = scale;
  std::vector<PixelBox> parts = tileParts(changed, whole, scale);
  snapToEdges(list, parts, scale, whole);
  // Over about half the picture, one pass over all of it costs no more.
  constexpr double kAtMost = 0.5;
  double area = 0;
  for (const PixelBox& p : parts) area += static_cast<double>(p.w) * p.h;
  if (area > kAtMost * static_cast<double>(whole.w) * whole.h) return std::nullopt;
  return parts;
}

// A clip rectangle reaches as far in output pixels as its place and its size, each cut to a
// whole pixel, say (SDL's software renderer cuts them apart; the direct drawing follows it).
// A part that reaches the far edge of `clip` is moved back until, cut within it, it ends
// where all of `clip` ends: the pixels along that edge are drawn as a whole frame draws them.
void FrameDifference::snapToEdge(PixelBox& part, const PixelBox& clip, float scale) {
  const double s = scale;
  const auto end = [s](int at, int size) {
    return static_cast<int>(std::floor(at * s)) + static_cast<int>(std::floor(size * s));
  };
  const auto snap = [&](int& at, int& size, int clipAt, int clipSize) {
    const int clipEnd = clipAt + clipSize, partEnd = at + size;
    if (partEnd < clipEnd || at <= clipAt) return;
    const int want = end(clipAt, clipSize);
    int from = at;
    while (from > clipAt && end(from, clipEnd - from) != want) --from;
    size = partEnd - from;
    at = from;
  };
  snap(part.x, part.w, clip.x, clip.w);
  snap(part.y, part.h, clip.y, clip.h);
}

void FrameDifference::snapToEdges(const DrawList& list, std::vector<PixelBox>& parts, float scale,
                                  const PixelBox& whole) {
  PixelBox camera = whole;
  if (list.worldViewport.w > 0 && list.worldViewport.h > 0)
    camera = intersected(whole, pixelBox(list.worldViewport)).value_or(PixelBox{whole.x, whole.y, 0, 0});
  for (PixelBox& p : parts) {
    snapToEdge(p, whole, scale);
    snapToEdge(p, camera, scale);
  }
}

// The changed boxes as a few rectangles of a grid's tiles (about 32 output pixels a side, or
// larger until there are few rectangles): each row of tiles gives its runs of touched tiles,
// and a run under one of the same columns in the row above joins it. The rectangles do not
// overlap; each costs a pass over the list.
std::vector<PixelBox> FrameDifference::tileParts(const std::vector<PixelBox>& boxes,
                                                 const PixelBox& whole, float scale) {
  constexpr std::size_t kMostParts = 32;
  std::vector<PixelBox> parts;
  if (boxes.empty() || whole.w <= 0 || whole.h <= 0) return parts;
  for (int tile = std::max(8, static_cast<int>(std::ceil(32 / scale)));; tile *= 2) {
    const int cols = (whole.w + tile - 1) / tile, rows = (whole.h + tile - 1) / tile;
    std::vector<char> touched(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
    for (const PixelBox& b : boxes) {
      const int c0 = std::clamp((b.x - whole.x) / tile, 0, cols - 1);
      const int c1 = std::clamp((b.x + b.w - 1 - whole.x) / tile, 0, cols - 1);
      const int r0 = std::clamp((b.y - whole.y) / tile, 0, rows - 1);
      const int r1 = std::clamp((b.y + b.h - 1 - whole.y) / tile, 0, rows - 1);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) touched[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)] = 1;
    }
    parts.clear();
    std::vector<std::size_t> above, here;  // parts that end on the row above, on this row
    for (int r = 0; r < rows; ++r) {
      here.clear();
      const char* row = &touched[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols)];
      for (int c = 0; c < cols;) {
        if (!row[c]) {
          ++c;
          continue;
        }
        int end = c;
        while (end < cols && row[end]) ++end;
        const PixelBox run{whole.x + c * tile, whole.y + r * tile, (end - c) * tile, tile};
        const auto same = std::find_if(above.begin(), above.end(), [&](std::size_t p) {
          return parts[p].x == run.x && parts[p].w == run.w;
        });
        if (same != above.end()) {
          parts[*same].h += tile;
          here.push_back(*same);
        } else {
          parts.push_back(run);
          here.push_back(parts.size() - 1);
        }
        c = end;
      }
      std::swap(above, here);
    }
    if (parts.size() <= kMostParts || tile >= std::max(whole.w, whole.h)) break;
  }
  for (PixelBox& p : parts) {
    p.w = std::min(p.x + p.w, whole.x + whole.w) - p.x;
    p.h = std::min(p.y + p.h, whole.y + whole.h) - p.y;
  }
  return parts;
}

// A part costs a pass over the list besides its pixels: a box joins a part when the box
// that holds both is hardly larger than the two, and there are never many parts.
void FrameDifference::addPart(std::vector<PixelBox>& parts, PixelBox box) {
  constexpr long long kPartCost = 64 * 64;  // list pixels that a pass of its own is worth
  constexpr std::size_t kMostParts = 24;
  if (box.w <= 0 || box.h <= 0) return;
  const auto waste = [](const PixelBox& a, const PixelBox& b) {
    const PixelBox j = joined(a, b);
    return areaOf(j.w, j.h) - areaOf(a.w, a.h) - areaOf(b.w, b.h);
  };
  for (std::size_t i = 0; i < parts.size();) {
    if (waste(parts[i], box) > kPartCost) {
      ++i;
      continue;
    }
    // Joined, the part may now reach others: it is taken out and added again.
    box = joined(parts[i], box);
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
    i = 0;
  }
  parts.push_back(box);
  while (parts.size() > kMostParts) {
    std::size_t a = 0, b = 1;
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        if (waste(parts[i], parts[j]) < waste(parts[a], parts[b])) a = i, b = j;
    parts[a] = joined(parts[a], parts[b]);
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(b));
  }
}

bool FrameDifference::outsidePart(const std::vector<DrawItem>& items, std::size_t index,
                                  const PixelBox& part, float scale) const {
  const std::optional<PixelBox> box = _boxes.size() == items.size() ? _boxes[index] : itemBox(items[index], scale);
  if (!box) return true;
  return box->x >= part.x + part.w || box->y >= part.y + part.h || box->x + box->w <= part.x ||
         box->y + box->h <= part.y;
}

void FrameDifference::shown(const DrawList& list, float scale) {
  // The boxes belong to this list only when it was compared item by item.
  if (_boxes.size() == list.items.size() && _boxesScale == scale)
    _shownBoxes.swap(_boxes);
  else
    _shownBoxes.clear();
  _boxes.clear();
  _shown = list;  // element-wise: the vertex arrays kept from the last copy are reused
}

}  // namespace engine
