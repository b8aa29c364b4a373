#pragma once
// Base of everything that lives in the scene tree, and the weak reference to it.
#include <memory>

namespace engine {

class Object {
 public:
  // Shared with every Ref to the object; `alive` turns false when the object is destroyed
  // (at the end of the frame in which destroy was asked for).
  struct Anchor {
    bool alive = true;
  };

  Object() : _anchor(std::make_shared<Anchor>()) {}
  virtual ~Object() { _anchor->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] const std::shared_ptr<Anchor>& anchor() const { return _anchor; }

 protected:
  void markDead() { _anchor->alive = false; }

 private:
  std::shared_ptr<Anchor> _anchor;
};

// Weak reference: reads as empty once the object is destroyed. Code that asks "is the
// object gone" holds one of these instead of a raw pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : _ptr(p), _anchor(p ? p->anchor() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : _ptr(o.get()), _anchor(o.get() ? o.get()->anchor() : nullptr) {}

  [[nodiscard]] T* get() const { return _anchor && _anchor->alive ? _ptr : nullptr; }
  [[nodiscard]] bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() {
    _ptr = nullptr;
    _anchor.reset();
  }
  // Identity comparison (a dead reference still compares by the object it named).
  [[nodiscard]] bool operator==(const Ref& o) const { return _ptr == o._ptr && alive() == o.alive(); }
  [[nodiscard]] bool operator==(const T* p) const { return get() == p; }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<Object::Anchor> _anchor;
};

}  // namespace engine
