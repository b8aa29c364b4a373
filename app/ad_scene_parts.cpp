/*
 * Supplies an ad-services scene hook that builds nothing when called.
 */
#include "app/scene_hooks.h"

namespace letterloft::scene {

void buildAdServices() {}

}  // namespace letterloft::scene
