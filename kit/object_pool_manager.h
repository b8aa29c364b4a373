#pragma once
// A keyed pool of reusable objects. Each key names a template; Get hands out a parked
// copy (oldest first) or makes a new one, and Deactivate parks a copy again instead of
// destroying it. Copies carry a PoolInfo with their key.
//
// ObjectPool (object_pool.h) has the same interface with its own tables and marker; an
// object made by one is not recognised by the other.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "kit/list_extensions.h"
#include "kit/object_info.h"

namespace kit {

class ObjectPoolManager {
 public:
  // A host component, declared for callers; no operation uses it.
  static engine::Ref<engine::Component> monoInstance;

  // Replaces both tables, then registers every entry in order. A key given twice throws
  // ArgumentError (the entries before it stay registered).
  static void Initialize(const std::vector<ObjectInfo>& templateObjectInfos);
  // Creates the tables if missing, then registers one entry.
  static void Initialize(const ObjectInfo& info);

  // An active copy; ArgumentError "No object type <key> is found in object pool." for a
  // key never registered.
  static engine::GameObject& Get(const std::string& templateKey);
  // Under `parent`, keeping its world position.
  static engine::GameObject& Get(const std::string& templateKey, engine::Transform& parent);
  static engine::GameObject& Get(const std::string& templateKey, engine::Vec3 position,
                                 engine::Quat rotation);
  static engine::GameObject& Get(const std::string& templateKey, engine::Vec3 position,
                                 engine::Quat rotation, engine::Transform& parent);
  // Parks `objectToInstantiate` under a registered key (it gets no PoolInfo).
  static void InsertToPool(engine::GameObject& objectToInstantiate, const std::string& templateKey);
  // Parks (deactivates) a copy of this pool; destroys any other object with a warning.
  static void Deactivate(engine::GameObject& target);

  template <class T>
  static T Pop(std::vector<T>& list, std::size_t index) {
    return ListExtensions::Pop(list, index);
  }
  template <class T>
  static void MoveTo(std::vector<T>& list, std::vector<T>& targetList) {
    ListExtensions::MoveTo(list, targetList);
  }
};

}  // namespace kit
