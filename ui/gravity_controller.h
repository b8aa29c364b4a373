#pragma once
// A marker component with no behaviour, kept so scenes that carry it still build.
#include "engine/core/component.h"

namespace letterloft {

class GravityController final : public engine::Component {};

}  // namespace letterloft
