#pragma once
// Which position a tween animates: world, local or the layout rectangle's anchored one.
// Scale and the other rectangle values are animated under every move type.
#include <cstdint>

namespace kit {

enum class MoveType : std::int32_t { NONE = 0, WORLD = 1, LOCAL = 2, ANCHORED = 3 };

}  // namespace kit
