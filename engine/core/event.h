#pragma once
// Multicast callback. Handlers run in the order they were added; a handler may add or
// remove handlers (or clear the event) while it runs, and the change applies from the
// next call.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken add(Handler h) {
    EventToken t = ++_nextToken;
    _handlers.push_back({t, std::move(h)});
    return t;
  }
  EventToken operator+=(Handler h) { return add(std::move(h)); }
  void remove(EventToken t) {
    std::erase_if(_handlers, [t](const Entry& e) { return e.token == t; });
  }
  void clear() { _handlers.clear(); }
  [[nodiscard]] bool empty() const { return _handlers.empty(); }
  [[nodiscard]] std::size_t size() const { return _handlers.size(); }

  // Calls a snapshot of the handlers, so changes made by a handler wait for the next call.
  void invoke(Args... args) const {
    if (_handlers.empty()) return;
    auto snapshot = _handlers;
    for (auto& e : snapshot) e.fn(args...);
  }
  void operator()(Args... args) const { invoke(args...); }

 private:
  struct Entry {
    EventToken token;
    Handler fn;
  };
  std::vector<Entry> _handlers;
  EventToken _nextToken = 0;
};

}  // namespace engine
