/*
 * Builds scene nodes and keeps their effective active state in step with their ancestors, while
 * creation, destruction and persistence are handed to the current Engine. Switching an object on
 * or off recomputes that state down the subtree and reports the changes to the engine. Lookup by
 * name walks the tree from the engine's roots, depth first.
 */
#include "engine/core/game_object.h"

#include "engine/loop/engine.h"

namespace engine {

GameObject::GameObject(std::string n, bool rect) : name(std::move(n)) {
  if (rect) _transform = std::make_unique<RectTransform>(*this);
  else _transform = std::make_unique<Transform>(*this);
}

GameObject::~GameObject() {
  // Children first, then our components; the engine has already run their hooks.
  _children.clear();
  _components.clear();
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // The back pointer is set before the engine hears of the component, so gameObject() already
  // works in anything that call runs.
  c->_gameObject = this;
  Component& ref = *c;
  _components.push_back(std::move(c));
  Engine::current().componentAdded(ref);
}

void GameObject::setActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  bool parentActive = _parent ? _parent->activeInHierarchy() : true;
  refreshActiveInHierarchy(parentActive);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && _activeSelf;
  // An unchanged node ends the walk, since its descendants depend only on it and their own flags:
  // a child switched off itself stays inactive when its parent is activated, and so does all below
  // it.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  Engine& e = Engine::current();
  // Deactivation goes bottom-up like destruction; activation top-down.
  if (now) e.objectActivated(*this);
  for (auto& ch : _children) ch->refreshActiveInHierarchy(now);
  if (!now) e.objectDeactivated(*this);
}

Transform& Component::transform() const { return _gameObject->transform(); }

GameObject& createGameObject(std::string name, Transform* parent) {
  return Engine::current().create(std::move(name), parent, false);
}
GameObject& createRectObject(std::string name, Transform* parent) {
  return Engine::current().create(std::move(name), parent, true);
}
void destroy(GameObject& o) { Engine::current().destroy(o); }
void destroy(Component& c) { Engine::current().destroy(c); }
void dontDestroyOnLoad(GameObject& o) { Engine::current().markPersistent(o); }

static GameObject* findIn(const GameObject& o, const std::string& name, bool includeInactive) {
  // Nothing under an inactive object can be active, so the whole branch is skipped.
  if (!includeInactive && !o.activeInHierarchy()) return nullptr;
  if (o.name == name && !o.destroyPending()) return const_cast<GameObject*>(&o);
  for (auto& ch : o.children())
    if (auto* f = findIn(*ch, name, includeInactive)) return f;
  return nullptr;
}

GameObject* findObject(const std::string& name, bool includeInactive) {
  for (auto& r : Engine::current().roots())
    if (auto* f = findIn(*r, name, includeInactive)) return f;
  return nullptr;
}

GameObject& instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
  return Engine::current().instantiate(t, parent, worldPositionStays);
}

}  // namespace engine
