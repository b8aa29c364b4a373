#pragma once
// A keyed pool of reusable objects, one per marker type (ObjectPoolManager and ObjectPool
// are two). Each key names a template; Get hands out a parked copy (oldest first) or makes
// a new one, and Deactivate parks a copy again instead of destroying it. Copies carry a
// `Marker` with their key, so a pool never takes another pool's copies.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "kit/list_extensions.h"
#include "kit/object_info.h"
#include "kit/pool_tables.h"

namespace kit {

template <class Marker>
class KeyedPool {
 public:
  // A host component, declared for callers; no operation uses it.
  static inline engine::Ref<engine::Component> monoInstance;

  // Replaces both tables, then registers every entry in order. A key given twice throws
  // ArgumentError (the entries before it stay registered).
  static void Initialize(const std::vector<ObjectInfo>& templateObjectInfos) { _tables.initialize(templateObjectInfos); }
  // Creates the tables if missing, then registers one entry.
  static void Initialize(const ObjectInfo& info) { _tables.initialize(info); }

  // An active copy; ArgumentError "No object type <key> is found in object pool." for a
  // key never registered.
  static engine::GameObject& Get(const std::string& templateKey) { return _tables.get(templateKey, {}, mark); }
  // Under `parent`, keeping its world position.
  static engine::GameObject& Get(const std::string& templateKey, engine::Transform& parent) {
    return _tables.get(templateKey, {&parent, std::nullopt, {}}, mark);
  }
  static engine::GameObject& Get(const std::string& templateKey, engine::Vec3 position, engine::Quat rotation) {
    return _tables.get(templateKey, {nullptr, position, rotation}, mark);
  }
  static engine::GameObject& Get(const std::string& templateKey, engine::Vec3 position, engine::Quat rotation,
                                 engine::Transform& parent) {
    return _tables.get(templateKey, {&parent, position, rotation}, mark);
  }
  // Parks `objectToInstantiate` under a registered key (it gets no marker).
  static void InsertToPool(engine::GameObject& objectToInstantiate, const std::string& templateKey) {
    _tables.insertToPool(objectToInstantiate, templateKey);
  }
  // Parks (deactivates) a copy of this pool; destroys any other object with a warning.
  static void Deactivate(engine::GameObject& target) {
    const Marker* info = target.getComponent<Marker>();
    _tables.deactivate(target, info ? &info->poolKey : nullptr);
  }

  template <class T>
  static T Pop(std::vector<T>& list, std::size_t index) {
    return ListExtensions::Pop(list, index);
  }
  template <class T>
  static void MoveTo(std::vector<T>& list, std::vector<T>& targetList) {
    ListExtensions::MoveTo(list, targetList);
  }

  // Empties the tables and drops the host (the engine's static reset between scenes and tests).
  static void Reset() {
    _tables.reset();
    monoInstance.reset();
  }

 private:
  static void mark(engine::GameObject& copy, const std::string& key) { copy.addComponent<Marker>().poolKey = key; }
  static inline detail::PoolTables _tables;
};

}  // namespace kit
