#pragma once
// The pool package's own keyed object pool: the same interface and behaviour as
// ObjectPoolManager, with its own tables and its own marker (pool::PoolInfo), so objects
// made by one pool are strangers to the other.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "kit/list_extensions.h"
#include "kit/object_info.h"

namespace kit::pool {

// Marker on every copy that ObjectPool makes.
class PoolInfo final : public engine::Component {
 public:
  std::string poolKey;
};

class ObjectPool {
 public:
  // A host component, declared for callers; no operation uses it.
  static engine::Ref<engine::Component> monoInstance;

  static void Initialize(const std::vector<ObjectInfo>& templateObjectInfos);
  static void Initialize(const ObjectInfo& info);
  static engine::GameObject& Get(const std::string& templateKey);
  static engine::GameObject& Get(const std::string& templateKey, engine::Transform& parent);
  static engine::GameObject& Get(const std::string& templateKey, engine::Vec3 position,
                                 engine::Quat rotation);
  static engine::GameObject& Get(const std::string& templateKey, engine::Vec3 position,
                                 engine::Quat rotation, engine::Transform& parent);
  static void InsertToPool(engine::GameObject& objectToInstantiate, const std::string& templateKey);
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

}  // namespace kit::pool

namespace kit {
using pool::ObjectPool;
}  // namespace kit
