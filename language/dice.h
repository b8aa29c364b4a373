#pragma once
// A weighted bag of items of one type. It behaves as a flat list in which an item added
// with weight w stands w times, a roll picking one entry of that list uniformly; it stores
// each item once with the running total of the weights up to it, and a roll finds the
// item whose share holds the drawn entry by binary search. The same integer draws give
// the same items as the flat list would. Used for word lengths, letter kinds and letters.
#include <algorithm>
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

  // Adds the item with its weight (entries after all those added before); a weight of 0
  // or less adds nothing.
  void add(const T& item, int weight) {
    if (weight <= 0) return;
    if (weight > INT_MAX - total()) throw std::length_error("Dice: more than INT_MAX entries");
    _items.push_back(item);
    _ends.push_back(total() + weight);
  }

  // One entry, drawn uniformly over all the weight; the bag stays as it is. Rolling an
  // empty bag is a programming error, as is a range function that answers outside
  // [0, size).
  [[nodiscard]] const T& roll() const {
    if (_items.empty()) throw std::logic_error("Dice::roll on an empty bag");
    const int size = total();
    const int index = _range(0, size);
    if (index < 0 || index >= size) {
      throw std::logic_error("Dice::roll: the range function gave " + std::to_string(index) +
                             " outside [0, " + std::to_string(size) + ")");
    }
    // The first item whose share ends after the drawn entry.
    const auto it = std::upper_bound(_ends.begin(), _ends.end(), index);
    return _items[static_cast<std::size_t>(it - _ends.begin())];
  }

  void clear() {
    _items.clear();
    _ends.clear();
  }
  [[nodiscard]] bool empty() const { return _items.empty(); }
  // Entries in the bag: the sum of the weights.
  [[nodiscard]] std::size_t size() const { return static_cast<std::size_t>(total()); }
  // The items, once each, in the order added; and the running totals of their weights.
  [[nodiscard]] const std::vector<T>& items() const { return _items; }
  [[nodiscard]] const std::vector<int>& cumulativeWeights() const { return _ends; }

 private:
  [[nodiscard]] int total() const { return _ends.empty() ? 0 : _ends.back(); }

  IntRange _range;
  std::vector<T> _items;
  std::vector<int> _ends;  // _ends[i]: entries of items 0..i together
};

}  // namespace letterloft
