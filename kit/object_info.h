#pragma once
// One entry of an object pool: a key and the template that makes its copies.
#include <string>

#include "engine/loop/engine.h"

namespace kit {

struct ObjectInfo {
  std::string objectKey;
  engine::Template objectTemplate;
};

}  // namespace kit
