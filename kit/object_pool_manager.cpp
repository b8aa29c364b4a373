/*
 * Hooks the pool's Reset into the engine's static reset.
 */
#include "kit/object_pool_manager.h"

#include "engine/core/static_reset.h"

namespace kit {

ENGINE_STATIC_RESET(KitObjectPoolManager) { ObjectPoolManager::Reset(); }

}  // namespace kit
