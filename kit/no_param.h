#pragma once
// A parameterless callback that may hold several handlers, called in the order added.
// Tweens, delayed calls and colour transitions carry one by value, so copying it copies
// the handler list (the handlers themselves are shared like any std::function copy).
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace kit {

class NoParam {
 public:
  using Handler = std::function<void()>;

  NoParam() = default;
  NoParam(std::nullptr_t) {}
  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, NoParam> &&
           !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> && std::invocable<F&>)
      NoParam(F&& handler) {
    add(std::forward<F>(handler));
  }

  // An empty std::function adds nothing, so "is set" stays meaningful.
  NoParam& add(Handler handler) {
    if (handler) _handlers.push_back(std::move(handler));
    return *this;
  }
  NoParam& operator+=(Handler handler) { return add(std::move(handler)); }
  NoParam& operator+=(const NoParam& other) {
    _handlers.insert(_handlers.end(), other._handlers.begin(), other._handlers.end());
    return *this;
  }
  void clear() { _handlers.clear(); }

  [[nodiscard]] bool isSet() const { return !_handlers.empty(); }
  explicit operator bool() const { return isSet(); }
  [[nodiscard]] std::size_t size() const { return _handlers.size(); }

  // Calls a snapshot, so a handler that adds or clears handlers affects the next call only.
  void invoke() const {
    if (_handlers.empty()) return;
    const auto snapshot = _handlers;
    for (const auto& h : snapshot) h();
  }
  void operator()() const { invoke(); }

 private:
  std::vector<Handler> _handlers;
};

}  // namespace kit
