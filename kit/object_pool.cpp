/*
 * Hooks ObjectPool::Reset into the engine's static reset, which empties the pool's tables.
 */
#include "kit/object_pool.h"

#include "engine/core/static_reset.h"

namespace kit::pool {

ENGINE_STATIC_RESET(KitObjectPool) { ObjectPool::Reset(); }

}  // namespace kit::pool
