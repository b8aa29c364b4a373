#pragma once
// Pop and move-all for lists (std::vector).
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kit {

class ListExtensions {
 public:
  // Removes the element at `index` and returns it; std::out_of_range past the end.
  template <class T>
  static T Pop(std::vector<T>& list, std::size_t index) {
    if (index >= list.size())
      throw std::out_of_range("ListExtensions::Pop: index past the end of the list");
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
  }
  // Appends all of `list` to `targetList` in order, then clears `list`.
  template <class T>
  static void MoveTo(std::vector<T>& list, std::vector<T>& targetList) {
    if (&list == &targetList) return;
    for (auto& item : list) targetList.push_back(std::move(item));
    list.clear();
  }
};

}  // namespace kit
