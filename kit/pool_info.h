#pragma once
// Marker on every copy that ObjectPoolManager makes: the key the copy belongs to.
#include <string>

#include "engine/core/component.h"

namespace kit {

class PoolInfo final : public engine::Component {
 public:
  std::string poolKey;
};

}  // namespace kit
