#pragma once
// The game's keyed object pool (kit/keyed_pool.h); its copies carry a kit::PoolInfo.
// ObjectPool (object_pool.h) is another with its own tables and marker; an object made by
// one is not recognised by the other.
#include "kit/keyed_pool.h"
#include "kit/pool_info.h"

namespace kit {

class ObjectPoolManager : public KeyedPool<PoolInfo> {};

}  // namespace kit
