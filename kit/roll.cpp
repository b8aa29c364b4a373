/*
 * Draws random numbers with some values left out, without redrawing: the range is shortened by the
 * width left out, one draw is made, and results at or past a gap are shifted up over it. The other
 * overloads convert or order their bounds and end in the two-bound Integer or Float, which call
 * the engine's generator.
 */
#include "kit/roll.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/random.h"

namespace kit {

namespace {
// Ceilings at both ends keep exactly the integers of [min, max): 0.5 to 3.2 becomes [1, 4), giving
// 1, 2 or 3.
int ceilInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace

// The float members are declared first and so initialised first, which the integer bounds rely on.
Roll::Range::Range(float a, float b)
    : minFloat(std::min(a, b)),
      maxFloat(std::max(a, b)),
      minInt(ceilInt(minFloat)),
      maxInt(ceilInt(maxFloat)) {}

Roll::Range::Range(int a, int b)
    : minFloat(static_cast<float>(std::min(a, b))),
      maxFloat(static_cast<float>(std::max(a, b))),
      minInt(std::min(a, b)),
      maxInt(std::max(a, b)) {}

int Roll::Integer(int min, int max) { return engine::Random::Range(min, max); }

int Roll::Integer(float min, float max) { return Integer(ceilInt(min), ceilInt(max)); }

int Roll::Integer(const Range& range) { return Integer(range.minInt, range.maxInt); }

// Draw from one value fewer and step over the exception.
int Roll::Integer(int min, int max, int exception) {
  if (min > max) std::swap(min, max);
  if (exception < min || exception >= max) return Integer(min, max);
  // For [0, 5) without 2 the draw is 0 to 3: 0 and 1 stay, 2 becomes 3 and 3 becomes 4.
  const int r = Integer(min, max - 1);
  return r >= exception ? r + 1 : r;
}

int Roll::Integer(float min, float max, int exception) {
  return Integer(ceilInt(min), ceilInt(max), exception);
}

int Roll::Integer(const Range& range, int exception) {
  return Integer(range.minInt, range.maxInt, exception);
}

// Draw from as many fewer values as there are distinct exceptions in range, then step
// over each exception (ascending) at or below the draw.
int Roll::Integer(const Range& range, std::span<const int> exceptions) {
  // The set counts a repeated exception once and yields them ascending. For [0, 6) without 1 and
  // 2, a draw of 1 steps to 2 and then to 3; in descending order it would stop at 2.
  std::set<int> kept;
  for (int e : exceptions)
    if (e >= range.minInt && e < range.maxInt) kept.insert(e);
  int r = Integer(range.minInt, range.maxInt - static_cast<int>(kept.size()));
  for (int e : kept)
    if (e <= r) ++r;
  return r;
}

int Roll::Integer(const Range& range, std::vector<int>& exceptions) {
  std::erase_if(exceptions, [&](int e) { return e < range.minInt || e >= range.maxInt; });
  // The explicit span picks the other overload; passing the vector would call this one again.
  return Integer(range, std::span<const int>(exceptions));
}

// Only a true empty exclusion [x, x) with x inside the range takes the width of 1: an
// exclusion that merely touches the range (or lies outside it) excludes nothing.
int Roll::Integer(int min, int max, int exceptionMin, int exceptionMax) {
  const int a = std::max(min, exceptionMin);
  const int b = std::min(max, exceptionMax);
  if (b - a == max - min) return min;
  const bool emptyInside =
      exceptionMin == exceptionMax && exceptionMin >= min && exceptionMin < max;
  if (b < a || (a == b && !emptyInside)) return Integer(min, max);
  // [0, 10) without [3, 5) gives w = 2 and a draw from [0, 8): 2 stays, 3 becomes 5 and 7 becomes
  // 9.
  const int w = a == b ? 1 : b - a;
  const int r = Integer(min, max - w);
  return r < exceptionMin ? r : r + w;
}

int Roll::Integer(int min, int max, const Range& exception) {
  // The four-integer overload expects min <= max and does not order them.
  if (min > max) std::swap(min, max);
  return Integer(min, max, exception.minInt, exception.maxInt);
}

int Roll::Integer(const Range& range, const Range& exception) {
  return Integer(range.minInt, range.maxInt, exception.minInt, exception.maxInt);
}

float Roll::Float(int min, int max) { return static_cast<float>(Integer(min, max)); }

float Roll::Float(float min, float max) { return engine::Random::Range(min, max); }

float Roll::Float(const Range& range) { return Float(range.minFloat, range.maxFloat); }

float Roll::Float(float min, float max, float exceptionMin, float exceptionMax) {
  const float a = std::max(min, exceptionMin);
  const float b = std::min(max, exceptionMax);
  const float w = b - a;
  // No positive float is smaller than denorm_min, so this holds only when both widths are equal.
  if (std::abs(w - (max - min)) < std::numeric_limits<float>::denorm_min()) return min;
  if (b < a) return Float(min, max);
  const float r = Float(min, max - w);
  return r < exceptionMin ? r : r + w;
}

float Roll::Float(float min, float max, const Range& exception) {
  if (min > max) std::swap(min, max);
  return Float(min, max, exception.minFloat, exception.maxFloat);
}

float Roll::Float(const Range& range, const Range& exception) {
  return Float(range.minFloat, range.maxFloat, exception.minFloat, exception.maxFloat);
}

}  // namespace kit
