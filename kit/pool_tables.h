#pragma once
// The tables behind a keyed object pool (ObjectPoolManager and ObjectPool each own one):
// key -> template and key -> parked copies, oldest first. The marker component that
// tells a pool's copies apart is the pool's own, so the two pools never take each
// other's copies.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "kit/object_info.h"

namespace kit::detail {

// Where Get puts the copy: nothing (the template's own place for a new copy, where it
// was for a parked one), under a parent keeping the world position, and/or at a world
// position and rotation.
struct Placement {
  engine::Transform* parent = nullptr;
  std::optional<engine::Vec3> position;
  engine::Quat rotation;
};

class PoolTables {
 public:
  // Adds the pool's marker (with its key) to a new copy.
  using Mark = std::function<void(engine::GameObject&, const std::string&)>;

  void initialize(const std::vector<ObjectInfo>& infos);
  void initialize(const ObjectInfo& info);
  engine::GameObject& get(const std::string& key, const Placement& placement, const Mark& mark);
  void insertToPool(engine::GameObject& obj, const std::string& key);
  // `poolKey` is the copy's marker key, or null for an object the pool did not make.
  void deactivate(engine::GameObject& target, const std::string* poolKey);
  void reset();

 private:
  void registerEntry(const ObjectInfo& info);
  using Parked = std::vector<engine::Ref<engine::GameObject>>;
  std::unique_ptr<std::map<std::string, engine::Template>> _templateDictionary;
  std::unique_ptr<std::map<std::string, Parked>> _objectPools;
};

}  // namespace kit::detail
