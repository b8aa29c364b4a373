#include "scenes/scene_hooks.h"
#include "engine/core/game_object.h"
#include "game/asset_dirs.h"
#include "services/ad_settings.h"
#include "services/wexa_ad_manager.h"

namespace letterloft::scene {

// The ad manager lives for the process; it reads the remote values that the device holds
// active when it wakes, and starts the SDK at its start.
void buildAdServices() {
  auto& manager = engine::createGameObject("WexaAdManager").addComponent<WexaAdManager>();
  manager.settingsFile = AdSettings::defaultFile(AssetDirs::assets());
}

}  // namespace letterloft::scene
