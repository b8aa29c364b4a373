/*
 * Keeps a template and a list of parked copies for each key. get reuses the oldest parked copy
 * still alive or makes a new one, and deactivate or insertToPool puts copies back. registerEntry
 * fills both tables together, so a key found in one is in the other. initialize must come before
 * get, and after reset get throws for every key until the tables are filled again.
 */
#include "kit/pool_tables.h"

#include <algorithm>

#include "engine/core/log.h"
#include "kit/argument_error.h"

namespace kit::detail {

namespace {
void place(engine::GameObject& obj, const Placement& p) {
  engine::Transform& t = obj.transform();
  if (p.parent) t.setParent(p.parent, true);
  // The rotation counts only along with a position; one given alone is ignored.
  if (p.position) {
    t.setPosition(*p.position);
    t.setRotation(p.rotation);
  }
}
}  // namespace

// Starts over with empty tables, whereas the single-entry overload adds to those present. A
// repeated key throws after the entries before it are registered.
void PoolTables::initialize(const std::vector<ObjectInfo>& infos) {
  _templateDictionary = std::make_unique<std::map<std::string, engine::Template>>();
  _objectPools = std::make_unique<std::map<std::string, Parked>>();
  for (const ObjectInfo& info : infos) registerEntry(info);
}

void PoolTables::initialize(const ObjectInfo& info) {
  if (!_templateDictionary)
    _templateDictionary = std::make_unique<std::map<std::string, engine::Template>>();
  if (!_objectPools) _objectPools = std::make_unique<std::map<std::string, Parked>>();
  registerEntry(info);
}

void PoolTables::registerEntry(const ObjectInfo& info) {
  if (_templateDictionary->count(info.objectKey)) {
    throw ArgumentError("An item with the same key has already been added. Key: " + info.objectKey);
  }
  _templateDictionary->emplace(info.objectKey, info.objectTemplate);
  (*_objectPools)[info.objectKey] = {};
}

// Parked copies that were destroyed behind the pool's back are dropped, not handed out.
engine::GameObject& PoolTables::get(const std::string& key, const Placement& placement,
                                    const Mark& mark) {
  if (!_templateDictionary || !_templateDictionary->count(key)) {
    throw ArgumentError("No object type " + key + " is found in object pool.");
  }
  Parked& parked = (*_objectPools)[key];
  while (!parked.empty()) {
    // Copied before the erase, which would invalidate a reference to the element.
    engine::Ref<engine::GameObject> first = parked.front();
    parked.erase(parked.begin());
    if (engine::GameObject* obj = first.get()) {
      // Placed before it is switched on, so it does not become active at its old place.
      place(*obj, placement);
      obj->setActive(true);
      return *obj;
    }
  }
  engine::GameObject& copy = engine::instantiate(_templateDictionary->at(key));
  mark(copy, key);
  place(copy, placement);
  return copy;
}

// Unlike deactivate, this neither switches the object off nor looks for a duplicate, so both are
// left to the caller; an unknown key is ignored.
void PoolTables::insertToPool(engine::GameObject& obj, const std::string& key) {
  if (!_objectPools) return;
  auto it = _objectPools->find(key);
  if (it != _objectPools->end()) it->second.emplace_back(obj);
}

// A copy whose key is no longer registered (the pool was initialised again) is destroyed
// like a stranger. A copy parked twice is listed once, so it is never handed out twice.
void PoolTables::deactivate(engine::GameObject& target, const std::string* poolKey) {
  if (poolKey && _objectPools) {
    if (auto it = _objectPools->find(*poolKey); it != _objectPools->end()) {
      Parked& parked = it->second;
      const engine::Ref<engine::GameObject> ref(target);
      if (std::find(parked.begin(), parked.end(), ref) == parked.end()) parked.push_back(ref);
      target.setActive(false);
      return;
    }
  }
  engine::destroy(target);
  engine::Debug::LogWarning("No pool is initialized for this object type, destroying instead");
}

void PoolTables::reset() {
  _templateDictionary.reset();
  _objectPools.reset();
}

}  // namespace kit::detail
