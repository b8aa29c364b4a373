#pragma once
// Access to lists and arrays: last, counted from the end, random (with the engine's
// generator). Every access checks its index and throws std::out_of_range on an empty or
// too short list.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "kit/argument_error.h"

namespace kit {

class ArrayExtentions {
 public:
  template <class C>
  [[nodiscard]] static auto& GetLast(C& list) {
    return at(list, std::size(list) == 0 ? 0 : std::size(list) - 1);
  }
  // The element `index` places before the last one.
  template <class C>
  [[nodiscard]] static auto& GetReverse(C& list, std::size_t index) {
    const std::size_t n = std::size(list);
    return at(list, index < n ? n - 1 - index : n);
  }
  // The element at an index drawn from [0, Count) (lists and arrays alike).
  template <class C>
  [[nodiscard]] static auto& GetRandom(C& list) {
    return at(list, drawIndex(std::size(list)));
  }
  // A random element not equal to `exclude` (every element equal to it is skipped).
  // ArgumentError when every element equals it.
  template <class C, class T>
  [[nodiscard]] static auto& GetRandom(C& list, const T& exclude) {
    const std::size_t n = std::size(list);
    const auto first = std::begin(list);
    const auto excluded = std::find(first, std::end(list), exclude);
    if (excluded != std::end(list) &&
        std::all_of(first, std::end(list), [&](const auto& v) { return v == exclude; })) {
      throw ArgumentError("GetRandom: every element of the list equals the excluded value");
    }
    while (true) {
      const std::size_t i = drawIndex(n);
      auto& item = at(list, i);
      if (excluded == std::end(list) || std::find(first, std::end(list), item) != excluded)
        return item;
    }
  }
  // Clears the list; given no list, does nothing.
  template <class T>
  static void Fresh(std::vector<T>* list) {
    if (list) list->clear();
  }
  // Logs the object's type name, " - ", and whether it is empty (True / False).
  template <class T>
  static void LogNull(const T* obj) {
    engine::Debug::Log(typeName(obj ? typeid(*obj) : typeid(T)) + " - " + (obj ? "False" : "True"));
  }

 private:
  // The unqualified, demangled name ("Balloon", not "N10letterloft7BalloonE").
  [[nodiscard]] static std::string typeName(const std::type_info& type);
  [[nodiscard]] static std::size_t drawIndex(std::size_t count) {
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
  }
  template <class C>
  [[nodiscard]] static auto& at(C& list, std::size_t i) {
    if (i >= std::size(list))
      throw std::out_of_range("ArrayExtentions: index past the end of the list");
    return *(std::begin(list) + static_cast<std::ptrdiff_t>(i));
  }
};

}  // namespace kit
