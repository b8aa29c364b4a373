#pragma once
// Random integers and floats from ranges, optionally skipping one value, a set of values
// or a sub-interval; every allowed value stays equally likely. Integer ranges are
// [min, max) with max excluded; float ranges [min, max] with both ends included. Draws
// use the engine's generator.
#include <initializer_list>
#include <span>
#include <vector>

namespace kit {

class Roll {
 public:
  // Immutable bounds, ordered so that min <= max. From floats, the integer bounds are
  // their ceilings; from ints, all four come from the ints.
  struct Range {
    Range(float a, float b);
    Range(double a, double b) : Range(static_cast<float>(a), static_cast<float>(b)) {}
    Range(int a, int b);
    const float minFloat, maxFloat;
    const int minInt, maxInt;
  };

  [[nodiscard]] static int Integer(int min, int max);
  // [ceil(min), ceil(max)).
  [[nodiscard]] static int Integer(float min, float max);
  [[nodiscard]] static int Integer(const Range& range);
  // Any value of the range but `exception` (the bounds are ordered first).
  [[nodiscard]] static int Integer(int min, int max, int exception);
  [[nodiscard]] static int Integer(float min, float max, int exception);
  [[nodiscard]] static int Integer(const Range& range, int exception);
  // Any value of the range that is none of `exceptions`.
  [[nodiscard]] static int Integer(const Range& range, std::span<const int> exceptions);
  [[nodiscard]] static int Integer(const Range& range, std::initializer_list<int> exceptions) {
    return Integer(range, std::span<const int>(exceptions.begin(), exceptions.size()));
  }
  // The same; entries outside the range are removed from the caller's list.
  [[nodiscard]] static int Integer(const Range& range, std::vector<int>& exceptions);
  // Any value of [min, max) outside [exceptionMin, exceptionMax); an empty exclusion
  // [x, x) inside the range excludes x alone. An exclusion covering the whole range gives
  // min: do not ask for one.
  [[nodiscard]] static int Integer(int min, int max, int exceptionMin, int exceptionMax);
  [[nodiscard]] static int Integer(int min, int max, const Range& exception);
  [[nodiscard]] static int Integer(const Range& range, const Range& exception);

  // An integer of [min, max) as a float: Float(0, 1) with int arguments is always 0.
  [[nodiscard]] static float Float(int min, int max);
  [[nodiscard]] static float Float(float min, float max);
  [[nodiscard]] static float Float(const Range& range);
  // Any value of [min, max] outside [exceptionMin, exceptionMax).
  [[nodiscard]] static float Float(float min, float max, float exceptionMin, float exceptionMax);
  [[nodiscard]] static float Float(float min, float max, const Range& exception);
  [[nodiscard]] static float Float(const Range& range, const Range& exception);
};

}  // namespace kit
