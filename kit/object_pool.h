#pragma once
// The pool package's own keyed object pool: the same interface and behaviour as
// ObjectPoolManager (kit/keyed_pool.h), with its own tables and its own marker
// (pool::PoolInfo), so objects made by one pool are strangers to the other.
#include <string>

#include "engine/core/component.h"
#include "kit/keyed_pool.h"

namespace kit::pool {

// Marker on every copy that ObjectPool makes.
class PoolInfo final : public engine::Component {
 public:
  std::string poolKey;
};

class ObjectPool : public KeyedPool<PoolInfo> {};

}  // namespace kit::pool

namespace kit {
using pool::ObjectPool;
}  // namespace kit
