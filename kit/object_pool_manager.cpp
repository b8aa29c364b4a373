/*
 * Forwards a static, keyed pool interface to tables private to this source file. Requests for a
 * copy differ only in the parent, position and rotation they pass along, and all share the same
 * marking function. The key stored by that function is the link between handing a copy out and
 * parking it later, so code that changes or removes a copy's PoolInfo breaks its return.
 */
#include "kit/object_pool_manager.h"

#include "engine/core/static_reset.h"
#include "kit/pool_info.h"
#include "kit/pool_tables.h"

namespace kit {

namespace {
detail::PoolTables g_tables;

// Objects added through InsertToPool do not pass through here, since that call hands the tables no
// marking function.
void mark(engine::GameObject& copy, const std::string& key) {
  copy.addComponent<PoolInfo>().poolKey = key;
}
}  // namespace

engine::Ref<engine::Component> ObjectPoolManager::monoInstance;

// The tables are static and outlive any scene, so registered keys and parked copies must be
// dropped explicitly.
ENGINE_STATIC_RESET(KitObjectPoolManager) {
  g_tables.reset();
  ObjectPoolManager::monoInstance.reset();
}

void ObjectPoolManager::Initialize(const std::vector<ObjectInfo>& templateObjectInfos) {
  g_tables.initialize(templateObjectInfos);
}

void ObjectPoolManager::Initialize(const ObjectInfo& info) { g_tables.initialize(info); }

engine::GameObject& ObjectPoolManager::Get(const std::string& templateKey) {
  return g_tables.get(templateKey, {}, mark);
}

engine::GameObject& ObjectPoolManager::Get(const std::string& templateKey,
                                           engine::Transform& parent) {
  return g_tables.get(templateKey, {&parent, std::nullopt, {}}, mark);
}

engine::GameObject& ObjectPoolManager::Get(const std::string& templateKey, engine::Vec3 position,
                                           engine::Quat rotation) {
  return g_tables.get(templateKey, {nullptr, position, rotation}, mark);
}

engine::GameObject& ObjectPoolManager::Get(const std::string& templateKey, engine::Vec3 position,
                                           engine::Quat rotation, engine::Transform& parent) {
  return g_tables.get(templateKey, {&parent, position, rotation}, mark);
}

void ObjectPoolManager::InsertToPool(engine::GameObject& objectToInstantiate,
                                     const std::string& templateKey) {
  g_tables.insertToPool(objectToInstantiate, templateKey);
}

void ObjectPoolManager::Deactivate(engine::GameObject& target) {
  // The lookup is by type, so a copy from ObjectPool, which carries pool::PoolInfo, yields null
  // here and is treated as foreign.
  const PoolInfo* info = target.getComponent<PoolInfo>();
  g_tables.deactivate(target, info ? &info->poolKey : nullptr);
}

}  // namespace kit
