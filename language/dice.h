#pragma once
// A weighted bag of items of one type, kept as a flat list of entries: an item added with
// weight w stands in the list w times, and a roll picks one entry uniformly. Used for word
// lengths, letter kinds and letters.
#include <climits>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace letterloft {

template <typename T>
class Dice {
 public:
  // An integer draw in [min, max), max excluded: the engine's generator in the game
  // (pass [](int a, int b) { return engine::Random::Range(a, b); }), a fixed sequence in tests.
  using IntRange = std::function<int(int min, int max)>;

  explicit Dice(IntRange range) : _range(std::move(range)) {}

  // Appends the item weight times; a weight of 0 or less adds nothing.
  void add(const T& item, int weight) {
    if (weight <= 0) return;
    if (static_cast<std::size_t>(weight) > static_cast<std::size_t>(INT_MAX) - _entries.size()) {
      throw std::length_error("Dice: more than INT_MAX entries");
    }
    _entries.insert(_entries.end(), static_cast<std::size_t>(weight), item);
  }

  // One entry, drawn uniformly; the bag stays as it is. Rolling an empty bag is a
  // programming error, as is a range function that answers outside [0, size).
  [[nodiscard]] T roll() const {
    if (_entries.empty()) throw std::logic_error("Dice::roll on an empty bag");
    const int size = static_cast<int>(_entries.size());
    const int index = _range(0, size);
    if (index < 0 || index >= size) {
      throw std::logic_error("Dice::roll: the range function gave " + std::to_string(index) +
                             " outside [0, " + std::to_string(size) + ")");
    }
    return _entries[static_cast<std::size_t>(index)];
  }

  void clear() { _entries.clear(); }
  [[nodiscard]] bool empty() const { return _entries.empty(); }
  [[nodiscard]] std::size_t size() const { return _entries.size(); }
  [[nodiscard]] const std::vector<T>& entries() const { return _entries; }

 private:
  IntRange _range;
  std::vector<T> _entries;
};

}  // namespace letterloft
