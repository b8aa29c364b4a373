#pragma once
// A node of the scene tree: name, active flag, layer, transform, ordered children and
// components. Objects are owned by their parent (or by the scene for roots); hold a
// Ref<GameObject> to refer to one that may be destroyed.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

class GameObject final : public Object {
 public:
  // Use engine::createGameObject / createRectObject / instantiate instead.
  GameObject(std::string name, bool rect);
  ~GameObject() override;

  std::string name;
  int layer = 0;
  std::string tag;

  [[nodiscard]] bool activeSelf() const { return _activeSelf; }
  [[nodiscard]] bool activeInHierarchy() const { return _activeInHierarchy; }
  void setActive(bool active);
  // Whether destroy() was asked for (the object goes at the end of the frame).
  [[nodiscard]] bool destroyPending() const { return _destroyPending; }

  [[nodiscard]] Transform& transform() const { return *_transform; }
  [[nodiscard]] RectTransform* rectTransform() const { return _transform->asRect(); }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  [[nodiscard]] T* getComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : _children)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  [[nodiscard]] T* getComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
      if (auto* t = g->getComponent<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  [[nodiscard]] GameObject* parentObject() const { return _parent; }
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
  // Survives scene loads (only for root objects; a child follows its root).
  [[nodiscard]] bool persistent() const { return _persistent; }

 private:
  friend class Transform;
  friend class Engine;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto& ch : _children) ch->template collectInChildren<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> c);
  void refreshActiveInHierarchy(bool parentActive);

  std::unique_ptr<Transform> _transform;
  std::vector<std::unique_ptr<Component>> _components;
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  bool _persistent = false;
};

template <class T>
T* Component::getComponent() const {
  return _gameObject->getComponent<T>();
}

// Object creation and destruction (need a current Engine).
GameObject& createGameObject(std::string name, Transform* parent = nullptr);
// An interface object: its transform is a RectTransform.
GameObject& createRectObject(std::string name, Transform* parent = nullptr);
// Destroyed at the end of the frame: onDestroy runs, children go too, Refs read empty.
void destroy(GameObject& object);
void destroy(Component& component);
// Keeps a root object (and its subtree) alive across scene loads.
void dontDestroyOnLoad(GameObject& object);
// First active object with that name anywhere in the scene (depth first), or nullptr.
[[nodiscard]] GameObject* findObject(const std::string& name, bool includeInactive = false);

}  // namespace engine
