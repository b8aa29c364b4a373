/*
 * Gives the pool package a static front over one private set of tables. Each Get overload packs
 * its arguments into a placement and passes it on with mark, the function that tags a copy with
 * its key. Deactivate reads that tag back to tell the tables which key the object belongs to.
 */
#include "kit/object_pool.h"

#include "engine/core/static_reset.h"
#include "kit/pool_tables.h"

namespace kit::pool {

namespace {
detail::PoolTables g_tables;

// PoolInfo here resolves to pool::PoolInfo, which is what keeps these copies distinct from those
// of ObjectPoolManager.
void mark(engine::GameObject& copy, const std::string& key) {
  copy.addComponent<PoolInfo>().poolKey = key;
}
}  // namespace

engine::Ref<engine::Component> ObjectPool::monoInstance;

ENGINE_STATIC_RESET(KitObjectPool) {
  g_tables.reset();
  ObjectPool::monoInstance.reset();
}

void ObjectPool::Initialize(const std::vector<ObjectInfo>& templateObjectInfos) {
  g_tables.initialize(templateObjectInfos);
}

void ObjectPool::Initialize(const ObjectInfo& info) { g_tables.initialize(info); }

engine::GameObject& ObjectPool::Get(const std::string& templateKey) {
  return g_tables.get(templateKey, {}, mark);
}

engine::GameObject& ObjectPool::Get(const std::string& templateKey, engine::Transform& parent) {
  // The position is nullopt rather than zero, so "no position given" stays distinct from a request
  // for the origin.
  return g_tables.get(templateKey, {&parent, std::nullopt, {}}, mark);
}

engine::GameObject& ObjectPool::Get(const std::string& templateKey, engine::Vec3 position,
                                    engine::Quat rotation) {
  return g_tables.get(templateKey, {nullptr, position, rotation}, mark);
}

engine::GameObject& ObjectPool::Get(const std::string& templateKey, engine::Vec3 position,
                                    engine::Quat rotation, engine::Transform& parent) {
  return g_tables.get(templateKey, {&parent, position, rotation}, mark);
}

void ObjectPool::InsertToPool(engine::GameObject& objectToInstantiate,
                              const std::string& templateKey) {
  g_tables.insertToPool(objectToInstantiate, templateKey);
}

void ObjectPool::Deactivate(engine::GameObject& target) {
  const PoolInfo* info = target.getComponent<PoolInfo>();
  // A null key tells the tables that the object carries no marker from this pool.
  g_tables.deactivate(target, info ? &info->poolKey : nullptr);
}

}  // namespace kit::pool
