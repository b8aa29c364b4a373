#include "engine/render/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine::soft {

namespace {

// Every channel of `p` times f / 255, rounded (two channels at a time).
inline std::uint32_t scaled(std::uint32_t p, std::uint32_t f) {
  std::uint32_t rb = (p & 0x00ff00ffu) * f + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  std::uint32_t ag = ((p >> 8) & 0x00ff00ffu) * f + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// Premultiplied `s` over `d`.
inline std::uint32_t over(std::uint32_t d, std::uint32_t s) {
  return s + scaled(d, 255 - (s >> 24));
}

inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Straight rgba as a premultiplied pixel.
std::uint32_t premultiplied(Rgba c) {
  return c.a << 24 | mul255(c.r, c.a) << 16 | mul255(c.g, c.a) << 8 | mul255(c.b, c.a);
}

// A premultiplied pixel whose straight colour is multiplied by `tint`: rgb by tint.rgb x
// tint.a, alpha by tint.a.
struct Tinter {
  std::uint32_t r, g, b, a;
  bool white;
  explicit Tinter(Rgba t)
      : r(mul255(t.r, t.a)), g(mul255(t.g, t.a)), b(mul255(t.b, t.a)), a(t.a),
        white(t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255) {}
  [[nodiscard]] std::uint32_t operator()(std::uint32_t p) const {
    return mul255(p >> 24, a) << 24 | mul255((p >> 16) & 0xff, r) << 16 |
           mul255((p >> 8) & 0xff, g) << 8 | mul255(p & 0xff, b);
  }
};

// The pixels of a shaded picture's row, made for drawing it.
std::vector<std::uint32_t>& shadedRow() {
  thread_local std::vector<std::uint32_t> pixels;
  return pixels;
}

std::uint32_t* row(Target& t, int y) {
  return t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
}

// SDL's triangle filler works on points of one fractional bit (pixel centres fall on odd
// values) and keeps the edges that are top or left edges.
long long cross(const int a[2], const int b[2], long long cx, long long cy) {
  return static_cast<long long>(b[0] - a[0]) * (cy - a[1]) -
         static_cast<long long>(b[1] - a[1]) * (cx - a[0]);
}

bool topLeft(const int a[2], const int b[2], bool clockwise) {
  if (clockwise) return (a[1] == b[1] && a[0] < b[0]) || b[1] < a[1];
  return (a[1] == b[1] && b[0] < a[0]) || a[1] < b[1];
}

// Whole-number division rounded up and down (b > 0).
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Pixels k in [0, n) whose 16.16 coordinate c + k x dc lies in [lo, hi).
std::pair<std::int64_t, std::int64_t> stepsWithin(std::int64_t c, std::int64_t dc, std::int64_t n,
                                                  std::int64_t lo, std::int64_t hi) {
  std::int64_t first = 0, last = n;
  if (dc > 0) {
    first = ceilDiv(lo - c, dc), last = ceilDiv(hi - c, dc);
  } else if (dc < 0) {
    first = floorDiv(c - hi, -dc) + 1, last = floorDiv(c - lo, -dc) + 1;
  } else if (c < lo || c >= hi) {
    last = 0;
  }
  return {std::max<std::int64_t>(first, 0), std::min(last, n)};
}

// Pixels [from, to) of one target row mapped on the picture: texel coordinates s, t (16.16)
// at `from`, stepping by ds, dt a pixel, all on the picture's ink box.
void mapRow(std::uint32_t* out, int from, int to, std::int64_t s, std::int64_t t, std::int64_t ds,
            std::int64_t dt, const Picture& picture, const Tinter& tinted) {
  if (dt == 0) {
    // The row crosses one texel row (an upright quad): only the pixels on its runs of ink
    // are touched, and an opaque texel shown untinted is copied.
    const int texelRow = static_cast<int>(t >> 16);
    const std::uint32_t* texels = picture.rowPixels(texelRow, shadedRow());
    for (const Picture::Run* r = picture.rowBegin(texelRow); r != picture.rowEnd(texelRow); ++r) {
      const auto [first, last] = stepsWithin(s, ds, to - from, static_cast<std::int64_t>(r->x) << 16,
                                             static_cast<std::int64_t>(r->x + r->length) << 16);
      std::int64_t at = s + first * ds;
      std::uint32_t* o = out + from;
      if (r->opaque && tinted.white) {
        for (std::int64_t k = first; k < last; ++k, at += ds) o[k] = texels[at >> 16];
      } else if (tinted.white) {
        for (std::int64_t k = first; k < last; ++k, at += ds) o[k] = over(o[k], texels[at >> 16]);
      } else {
        for (std::int64_t k = first; k < last; ++k, at += ds) o[k] = over(o[k], tinted(texels[at >> 16]));
      }
    }
    return;
  }
  // Turned: texel by texel. No test for a see-through texel: over() leaves the pixel as it
  // is, and a branch on the letter's shape would be guessed wrong often.
  auto s32 = static_cast<std::int32_t>(s), t32 = static_cast<std::int32_t>(t);
  const auto ds32 = static_cast<std::int32_t>(ds), dt32 = static_cast<std::int32_t>(dt);
  if (picture.shaded()) {
    for (int x = from; x < to; ++x, s32 += ds32, t32 += dt32) {
      const std::uint32_t p = picture.at(s32 >> 16, t32 >> 16);
      out[x] = over(out[x], tinted.white ? p : tinted(p));
    }
    return;
  }
  const std::uint32_t* texels = picture.rowPixels(0, shadedRow());
  const int pitch = picture.width();
  for (int x = from; x < to; ++x, s32 += ds32, t32 += dt32) {
    const std::uint32_t p = texels[(t32 >> 16) * pitch + (s32 >> 16)];
    out[x] = over(out[x], tinted.white ? p : tinted(p));
  }
}

}  // namespace

void Target::clipTo(int x, int y, int w, int h) {
  x0 = std::max({0, x0, x});
  y0 = std::max({0, y0, y});
  x1 = std::min({width, x1, x + w});
  y1 = std::min({height, y1, y + h});
  if (x1 < x0) x1 = x0;
  if (y1 < y0) y1 = y0;
}

std::uint32_t premultiply(std::uint32_t v) {
  const std::uint32_t a = v >> 24;
  return a << 24 | mul255((v >> 16) & 0xff, a) << 16 | mul255((v >> 8) & 0xff, a) << 8 | mul255(v & 0xff, a);
}

Picture::Picture(const std::uint32_t* argb, int width, int height, int pitch)
    : _width(std::max(0, width)), _height(std::max(0, height)) {
  _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
  for (int y = 0; y < _height; ++y) {
    const std::uint32_t* in = argb + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint32_t* out = _pixels.data() + static_cast<std::ptrdiff_t>(y) * _width;
    for (int x = 0; x < _width; ++x) out[x] = premultiply(in[x]);
  }
  index();
}

Picture::Picture(std::vector<std::uint32_t>&& premultiplied, int width, int height)
    : _width(std::max(0, width)), _height(std::max(0, height)), _pixels(std::move(premultiplied)) {
  _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
  index();
  shadeIfOneColour();
}

Picture::Picture(std::vector<std::uint8_t>&& opacity, std::vector<std::uint32_t>&& shades, int width, int height)
    : _width(std::max(0, width)), _height(std::max(0, height)), _opacity(std::move(opacity)),
      _shades(std::move(shades)) {
  _opacity.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
  _shades.resize(256);
  index();
}

void Picture::shadeIfOneColour() {
  // Only where it pays: a small picture keeps its pixels as they are.
  constexpr std::size_t kShadedFrom = 256 * 256;
  if (_pixels.size() < kShadedFrom) return;
  std::vector<std::uint32_t> shades(256, 0);
  std::vector<bool> seen(256, false);
  for (const std::uint32_t p : _pixels) {
    const std::uint32_t a = p >> 24;
    if (!seen[a]) {
      seen[a] = true;
      shades[a] = p;
    } else if (shades[a] != p) {
      return;  // two colours at one opacity
    }
  }
  _opacity.resize(_pixels.size());
  for (std::size_t i = 0; i < _pixels.size(); ++i) _opacity[i] = static_cast<std::uint8_t>(_pixels[i] >> 24);
  _shades = std::move(shades);
  std::vector<std::uint32_t>().swap(_pixels);
}

const std::uint32_t* Picture::rowPixels(int y, std::vector<std::uint32_t>& scratch) const {
  const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
  if (_shades.empty()) return _pixels.data() + start;
  if (scratch.size() < static_cast<std::size_t>(_width)) scratch.resize(static_cast<std::size_t>(_width));
  const std::uint8_t* in = _opacity.data() + start;
  for (const Run* r = rowBegin(y); r != rowEnd(y); ++r)
    for (int x = r->x; x < r->x + r->length; ++x) scratch[static_cast<std::size_t>(x)] = _shades[in[x]];
  return scratch.data();
}

void Picture::index() {
  _runs.clear();
  _rowRuns.clear();
  _rowRuns.reserve(static_cast<std::size_t>(_height) + 1);
  inkLeft = _width, inkTop = _height, inkRight = inkBottom = 0;
  for (int y = 0; y < _height; ++y) {
    _rowRuns.push_back(static_cast<std::uint32_t>(_runs.size()));
    const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
    const auto alpha = [&](int x) -> std::uint32_t {
      return _shades.empty() ? _pixels[start + static_cast<std::size_t>(x)] >> 24
                             : _opacity[start + static_cast<std::size_t>(x)];
    };
    for (int x = 0; x < _width;) {
      const std::uint32_t a = alpha(x);
      if (a == 0) {
        ++x;
        continue;
      }
      // A run of pixels of one kind: all opaque, or all partly see-through.
      const bool opaque = a == 255;
      Run run{x, 0, opaque};
      while (x < _width && alpha(x) != 0 && (alpha(x) == 255) == opaque) ++x;
      run.length = x - run.x;
      _runs.push_back(run);
      inkLeft = std::min(inkLeft, run.x);
      inkRight = std::max(inkRight, x);
      inkTop = std::min(inkTop, y);
      inkBottom = y + 1;
    }
  }
  _rowRuns.push_back(static_cast<std::uint32_t>(_runs.size()));
  if (inkRight <= inkLeft || inkBottom <= inkTop) inkLeft = inkTop = inkRight = inkBottom = 0;
}

std::vector<Tap> resampleTaps(int from, int to) {
  std::vector<Tap> out(static_cast<std::size_t>(std::max(0, to)));
  const double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    Tap& t = out[static_cast<std::size_t>(i)];
    if (scale <= 1) {
      const double c = std::clamp((i + 0.5) * scale - 0.5, 0.0, from - 1.0);
      t.first = static_cast<int>(c);
      const auto f = static_cast<float>(c - t.first);
      t.weights = t.first + 1 < from ? std::vector<float>{1 - f, f} : std::vector<float>{1};
      continue;
    }
    const double a = i * scale, b = (i + 1) * scale;
    t.first = static_cast<int>(a);
    for (int k = t.first; k < from && k < b; ++k)
      t.weights.push_back(static_cast<float>((std::min<double>(k + 1, b) - std::max<double>(k, a)) / scale));
  }
  return out;
}

Picture Picture::resized(int width, int height) const {
  Picture out;
  out._width = std::max(1, width);
  out._height = std::max(1, height);
  if (_width == 0 || _height == 0) {
    out._pixels.assign(static_cast<std::size_t>(out._width) * static_cast<std::size_t>(out._height), 0);
    out.index();
    return out;
  }
  // Premultiplied channels resample without see-through pixels bleeding their colour.
  const std::vector<Tap> across = resampleTaps(_width, out._width);
  const std::vector<Tap> down = resampleTaps(_height, out._height);
  std::vector<float> rows(static_cast<std::size_t>(out._width) * static_cast<std::size_t>(_height) * 4, 0.0f);
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < out._width; ++x) {
      float* o = &rows[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out._width) + static_cast<std::size_t>(x)) * 4];
      const Tap& tap = across[static_cast<std::size_t>(x)];
      const std::vector<float>& w = tap.weights;
      for (std::size_t k = 0; k < w.size(); ++k) {
        const std::uint32_t p = at(tap.first + static_cast<int>(k), y);
        for (int c = 0; c < 4; ++c) o[c] += static_cast<float>((p >> (24 - 8 * c)) & 0xff) * w[k];
      }
    }
  out._pixels.resize(static_cast<std::size_t>(out._width) * static_cast<std::size_t>(out._height));
  for (int y = 0; y < out._height; ++y)
    for (int x = 0; x < out._width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      const Tap& tap = down[static_cast<std::size_t>(y)];
      const std::vector<float>& w = tap.weights;
      for (std::size_t k = 0; k < w.size(); ++k) {
        const int sy = tap.first + static_cast<int>(k);
        const float* in = &rows[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(out._width) + static_cast<std::size_t>(x)) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += in[c] * w[k];
      }
      std::uint32_t v = 0;
      const auto a = static_cast<std::uint32_t>(std::clamp(acc[0] + 0.5f, 0.0f, 255.0f));
      v = a << 24;
      for (int c = 1; c < 4; ++c)  // a premultiplied channel never exceeds the alpha
        v |= std::min(a, static_cast<std::uint32_t>(std::clamp(acc[c] + 0.5f, 0.0f, 255.0f))) << (24 - 8 * c);
      out._pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out._width) + static_cast<std::size_t>(x)] = v;
    }
  out.index();
  return out;
}

std::size_t Picture::bytes() const {
  return _pixels.size() * sizeof(std::uint32_t) + _opacity.size() + _shades.size() * sizeof(std::uint32_t) +
         _runs.size() * sizeof(Run) + _rowRuns.size() * sizeof(std::uint32_t);
}

void copy(Target& target, const Picture& picture, int x, int y, std::uint8_t alpha) {
  if (alpha == 0) return;
  const int top = std::max(y, target.y0), bottom = std::min(y + picture.height(), target.y1);
  const int left = target.x0 - x, right = target.x1 - x;  // picture columns inside the clip
  for (int py = top - y; py < bottom - y; ++py) {
    std::uint32_t* out = row(target, y + py) + x;
    const std::uint32_t* in = picture.rowPixels(py, shadedRow());
    for (const Picture::Run* r = picture.rowBegin(py); r != picture.rowEnd(py); ++r) {
      const int from = std::max(r->x, left), to = std::min(r->x + r->length, right);
      if (from >= to) continue;
      if (alpha == 255 && r->opaque) {
        std::memcpy(out + from, in + from, static_cast<std::size_t>(to - from) * sizeof(std::uint32_t));
      } else if (alpha == 255) {
        for (int i = from; i < to; ++i) out[i] = over(out[i], in[i]);
      } else {
        for (int i = from; i < to; ++i) out[i] = over(out[i], scaled(in[i], alpha));
      }
    }
  }
}

void copyAcross(Target& target, const Picture& column, int x, int y, int width, std::uint8_t alpha) {
  if (alpha == 0) return;
  const int top = std::max(y, target.y0), bottom = std::min(y + column.height(), target.y1);
  const int from = std::max(x, target.x0), to = std::min(x + width, target.x1);
  if (from >= to) return;
  for (int py = top - y; py < bottom - y; ++py) {
    if (column.rowBegin(py) == column.rowEnd(py)) continue;  // fully transparent
    std::uint32_t* out = row(target, y + py);
    const std::uint32_t in = column.at(0, py);
    if (alpha == 255 && column.rowBegin(py)->opaque) {
      std::fill(out + from, out + to, in);
    } else {
      const std::uint32_t s = alpha == 255 ? in : scaled(in, alpha);
      for (int i = from; i < to; ++i) out[i] = over(out[i], s);
    }
  }
}

bool mapOnQuad(Target& target, const Picture& picture, const Vec2 corners[4], Rgba tint) {
  const Vec2 tl = corners[0], u = corners[1] - corners[0], v = corners[3] - corners[0];
  // A corner at no place, or far past any screen, draws nothing (and overflows nothing).
  constexpr float kFar = 1.0e7f;
  for (int c = 0; c < 4; ++c)
    if (!(std::abs(corners[c].x) < kFar) || !(std::abs(corners[c].y) < kFar)) return true;
  const Vec2 off = corners[0] + corners[2] - corners[1] - corners[3];
  if (std::abs(off.x) > 0.01f || std::abs(off.y) > 0.01f) return false;
  const double det = static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
  const int w = picture.width(), h = picture.height();
  if (std::abs(det) < 1e-9 || picture.inkRight == 0 || tint.a == 0) return true;
  // Texel coordinates (texels from the picture's top-left) of a target point p:
  // s = ((p - tl) x v) / det x w, t = (u x (p - tl)) / det x h.
  const double dsdx = v.y / det * w, dsdy = -v.x / det * w;
  const double dtdx = -u.y / det * h, dtdy = u.x / det * h;
  float minY = tl.y, maxY = tl.y, minX = tl.x, maxX = tl.x;
  for (int c = 1; c < 4; ++c) {
    minX = std::min(minX, corners[c].x), maxX = std::max(maxX, corners[c].x);
    minY = std::min(minY, corners[c].y), maxY = std::max(maxY, corners[c].y);
  }
  const int top = std::max(target.y0, static_cast<int>(std::floor(minY)));
  const int bottom = std::min(target.y1, static_cast<int>(std::ceil(maxY)) + 1);
  const int quadLeft = static_cast<int>(std::floor(minX));
  const int clipLeft = std::max(target.x0, quadLeft);
  const int clipRight = std::min(target.x1, static_cast<int>(std::ceil(maxX)) + 1);
  const Tinter tinted(tint);
  constexpr double kOne = 65536.0;
  for (int y = top; y < bottom; ++y) {
    const double cy = y + 0.5 - tl.y, cx = 0.5 - tl.x;  // the centre of pixel (0, y)
    const double s0 = cx * dsdx + cy * dsdy, t0 = cx * dtdx + cy * dtdy;
    // 16.16 fixed point, stepped from the quad's left edge whatever the clip, so that a part
    // of the picture drawn alone lands on the texels the whole drawing does; texel
    // coordinates stay far below 2^15.
    const auto ds = static_cast<std::int64_t>(dsdx * kOne), dt = static_cast<std::int64_t>(dtdx * kOne);
    const auto sLeft = static_cast<std::int64_t>(std::floor((s0 + quadLeft * dsdx) * kOne)) +
                       (clipLeft - quadLeft) * ds;
    const auto tLeft = static_cast<std::int64_t>(std::floor((t0 + quadLeft * dtdx) * kOne)) +
                       (clipLeft - quadLeft) * dt;
    // The pixels whose texel lies in the picture's ink box, exactly as the steps land.
    const std::int64_t n = clipRight - clipLeft;
    const auto [sFirst, sLast] = stepsWithin(sLeft, ds, n, std::int64_t{picture.inkLeft} << 16,
                                             std::int64_t{picture.inkRight} << 16);
    const auto [tFirst, tLast] = stepsWithin(tLeft, dt, n, std::int64_t{picture.inkTop} << 16,
                                             std::int64_t{picture.inkBottom} << 16);
    const std::int64_t first = std::max(sFirst, tFirst), last = std::min(sLast, tLast);
    if (first >= last) continue;
    const int from = clipLeft + static_cast<int>(first), to = clipLeft + static_cast<int>(last);
    const std::int64_t s = sLeft + first * ds, t = tLeft + first * dt;
    mapRow(row(target, y), from, to, s, t, ds, dt, picture, tinted);
  }
  return true;
}

void fillTriangle(Target& target, const int xs[3], const int ys[3], Rgba color) {
  if (color.a == 0) return;
  const int p[3][2] = {{xs[0] * 2, ys[0] * 2}, {xs[1] * 2, ys[1] * 2}, {xs[2] * 2, ys[2] * 2}};
  const long long area = cross(p[0], p[1], p[2][0], p[2][1]);
  if (area == 0) return;
  const bool clockwise = area > 0;
  const long long sign = clockwise ? 1 : -1;
  const int bias[3] = {topLeft(p[1], p[2], clockwise) ? 0 : -1,
                       topLeft(p[2], p[0], clockwise) ? 0 : -1,
                       topLeft(p[0], p[1], clockwise) ? 0 : -1};
  // Pixels [min, max) of the corners on each axis, as SDL bounds them.
  const int left = std::max(target.x0, std::min({xs[0], xs[1], xs[2]}));
  const int right = std::min(target.x1, std::max({xs[0], xs[1], xs[2]}));
  const int top = std::max(target.y0, std::min({ys[0], ys[1], ys[2]}));
  const int bottom = std::min(target.y1, std::max({ys[0], ys[1], ys[2]}));
  if (left >= right || top >= bottom) return;
  // Each edge function's change for one pixel to the right.
  const long long step[3] = {sign * 2 * (p[1][1] - p[2][1]), sign * 2 * (p[2][1] - p[0][1]),
                             sign * 2 * (p[0][1] - p[1][1])};
  const std::uint32_t s = premultiplied(color);
  const std::uint32_t keep = 255 - color.a;
  for (int y = top; y < bottom; ++y) {
    const long long cx = 2LL * left + 1, cy = 2LL * y + 1;
    const long long e[3] = {sign * cross(p[1], p[2], cx, cy), sign * cross(p[2], p[0], cx, cy),
                            sign * cross(p[0], p[1], cx, cy)};
    // The row's stretch inside all three edges, e + k x step + bias >= 0 for pixel left + k.
    long long first = 0, last = right - left;  // [first, last)
    for (int i = 0; i < 3; ++i) {
      if (step[i] > 0) first = std::max(first, static_cast<long long>(ceilDiv(-bias[i] - e[i], step[i])));
      if (step[i] < 0) last = std::min(last, static_cast<long long>(floorDiv(e[i] + bias[i], -step[i])) + 1);
      if (step[i] == 0 && e[i] + bias[i] < 0) last = first;
    }
    if (first >= last) continue;
    std::uint32_t* out = row(target, y) + left;
    if (keep == 0) {
      std::fill(out + first, out + last, s);
    } else {
      for (long long x = first; x < last; ++x) out[x] = s + scaled(out[x], keep);
    }
  }
}

void fillRect(Target& target, int x, int y, int w, int h, Rgba color) {
  if (color.a == 0) return;
  const int left = std::max(target.x0, x), right = std::min(target.x1, x + w);
  const int top = std::max(target.y0, y), bottom = std::min(target.y1, y + h);
  if (left >= right || top >= bottom) return;
  const std::uint32_t s = premultiplied(color);
  const std::uint32_t keep = 255 - color.a;
  for (int yy = top; yy < bottom; ++yy) {
    std::uint32_t* out = row(target, yy);
    if (keep == 0) {
      std::fill(out + left, out + right, s);
    } else {
      for (int xx = left; xx < right; ++xx) out[xx] = s + scaled(out[xx], keep);
    }
  }
}

namespace {

// Between the four pixels round (fx, fy): `above` is the row of y0 = (int) fy, `below` the
// row after it (or the same row at the bottom); `w` pixels a row.
std::uint32_t bilinear(const std::uint32_t* above, const std::uint32_t* below, int w, float fx, float fy) {
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, w - 1);
  const std::uint32_t wx = static_cast<std::uint32_t>((fx - static_cast<float>(x0)) * 256);
  const std::uint32_t wy = static_cast<std::uint32_t>((fy - static_cast<float>(y0)) * 256);
  const std::uint32_t a = above[x0], b = above[x1], c = below[x0], d = below[x1];
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t top = ((a >> shift) & 255) * (256 - wx) + ((b >> shift) & 255) * wx;
    const std::uint32_t low = ((c >> shift) & 255) * (256 - wx) + ((d >> shift) & 255) * wx;
    out |= (((top * (256 - wy) + low * wy) >> 16) & 255) << shift;
  }
  return out;
}

}  // namespace

// The area is warped in place, row by row. A row reads the rows between itself and the
// middle (a bulge) or beyond it (a pinch), never far from where the warp's bump sends it.
// So the rows go from the outside in (a bulge) or the inside out (a pinch), and a row is
// copied aside before it is written only while a row still to come reads it: a few rows
// are held, not the whole area.
void warp(Target& target, int x, int y, int w, int h, const LensWarp& lens,
          std::vector<std::uint32_t>& scratch) {
  // The whole area, clipped to the pixels there are (not to the clip: the lens moves
  // what was drawn, it draws nothing new).
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(target.width, x + w), bottom = std::min(target.height, y + h);
  if (left >= right || top >= bottom || lens.k == 0) return;
  const int cw = right - left, ch = bottom - top;
  // Pixel centres in the area's own coordinates, [-1, 1] across and down.
  const float sx = 2.0f / static_cast<float>(w), sy = 2.0f / static_cast<float>(h);
  const float halfW = static_cast<float>(w) / 2, halfH = static_cast<float>(h) / 2;
  // Source pixel = (n x factor + 1) x half + origin, relative to the area's clipped corner.
  const float ox = static_cast<float>(x - left) + halfW, oy = static_cast<float>(y - top) + halfH;
  const float nx0 = (static_cast<float>(left - x) + 0.5f) * sx - 1;
  const float nxLast = nx0 + static_cast<float>(cw - 1) * sx;
  const auto rowY = [&](int r) { return (static_cast<float>(top + r - y) + 0.5f) * sy - 1; };
  const auto sourceY = [&](float yHalf, const LensWarp::Row& along, float nx) {
    return std::clamp(yHalf * along.factor(nx) + oy - 0.5f, 0.0f, static_cast<float>(ch - 1));
  };
  // The rows each row reads: the factor is c0 + c1 x^2, so its extremes along a row lie at
  // the column nearest the middle and at the ends; one row more on each side covers the
  // rounding of the steps and the second row of the bilinear sample.
  std::vector<int> lo(static_cast<std::size_t>(ch)), hi(static_cast<std::size_t>(ch));
  const float nxMid = std::clamp(0.0f, std::min(nx0, nxLast), std::max(nx0, nxLast));
  for (int r = 0; r < ch; ++r) {
    const float ny = rowY(r);
    const LensWarp::Row along = lens.row(ny);
    const float yHalf = ny * halfH;
    float a = sourceY(yHalf, along, nx0), b = a;
    for (const float nx : {nxLast, nxMid}) {
      const float f = sourceY(yHalf, along, nx);
      a = std::min(a, f), b = std::max(b, f);
    }
    lo[static_cast<std::size_t>(r)] = std::max(0, std::min(r, static_cast<int>(a)) - 1);
    hi[static_cast<std::size_t>(r)] = std::min(ch - 1, std::max(r, static_cast<int>(b)) + 2);
  }
  // Outside in for a bulge, inside out for a pinch, by distance from the area's middle row.
  std::vector<int> order(static_cast<std::size_t>(ch));
  for (int r = 0; r < ch; ++r) order[static_cast<std::size_t>(r)] = r;
  const float middle = oy - 0.5f;
  const auto distance = [&](int r) { return std::abs(static_cast<float>(r) - middle); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return lens.k > 0 ? distance(a) > distance(b) : distance(a) < distance(b);
  });
  // The last step at which each row is read.
  std::vector<int> lastRead(static_cast<std::size_t>(ch), -1);
  for (int step = 0; step < ch; ++step) {
    const auto r = static_cast<std::size_t>(order[static_cast<std::size_t>(step)]);
    for (int j = lo[r]; j <= hi[r]; ++j) lastRead[static_cast<std::size_t>(j)] = step;
  }
  // Rows copied aside: slots of cw pixels in `scratch`; slotOf[row] = -1 when not held.
  std::vector<int> slotOf(static_cast<std::size_t>(ch), -1), freeSlots, held;
  int slots = 0;
  std::vector<const std::uint32_t*> source(static_cast<std::size_t>(ch));  // row j as it was
  for (int step = 0; step < ch; ++step) {
    const int r = order[static_cast<std::size_t>(step)];
    // Rows no longer read give their slots back.
    std::erase_if(held, [&](int j) {
      if (lastRead[static_cast<std::size_t>(j)] >= step) return false;
      freeSlots.push_back(std::exchange(slotOf[static_cast<std::size_t>(j)], -1));
      return true;
    });
    if (lastRead[static_cast<std::size_t>(r)] >= step) {  // read by itself or a row to come
      int slot = 0;
      if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
      } else {
        slot = slots++;
        scratch.resize(static_cast<std::size_t>(slots) * static_cast<std::size_t>(cw));
      }
      std::memcpy(scratch.data() + static_cast<std::ptrdiff_t>(slot) * cw, row(target, top + r) + left,
                  static_cast<std::size_t>(cw) * sizeof(std::uint32_t));
      slotOf[static_cast<std::size_t>(r)] = slot;
      held.push_back(r);
    }
    for (int j = lo[static_cast<std::size_t>(r)]; j <= hi[static_cast<std::size_t>(r)]; ++j) {
      const int slot = slotOf[static_cast<std::size_t>(j)];
      source[static_cast<std::size_t>(j)] = slot >= 0 ? scratch.data() + static_cast<std::ptrdiff_t>(slot) * cw
                                                      : row(target, top + j) + left;
    }
    std::uint32_t* out = row(target, top + r);
    const float ny = rowY(r);
    const LensWarp::Row along = lens.row(ny);
    const float yHalf = ny * halfH;
    float nx = nx0;
    for (int px = 0; px < cw; ++px, nx += sx) {
      const float factor = along.factor(nx);
      // Sampled between pixels (bilinear): the warped edges stay smooth, not stepped.
      const float fx = std::clamp(nx * factor * halfW + ox - 0.5f, 0.0f, static_cast<float>(cw - 1));
      const float fy = std::clamp(yHalf * factor + oy - 0.5f, 0.0f, static_cast<float>(ch - 1));
      const int y0 = static_cast<int>(fy);
      out[left + px] = bilinear(source[static_cast<std::size_t>(y0)],
                                source[static_cast<std::size_t>(std::min(y0 + 1, ch - 1))], cw, fx, fy);
    }
  }
}

}  // namespace engine::soft
