// The game scene's services: the analytics milestones (the per-game score record) and
// the social SDK's start-up, which reports the launch as an app activation. The social
// SDK's component survives scene loads; the copy a later "Game" scene makes removes
// itself after reporting that launch too.
#include "scenes/scene_hooks.h"
#include "engine/core/game_object.h"
#include "services/analytics.h"
#include "services/social_sdk.h"

namespace letterloft::scene {

void buildGameServices(const FieldParts&, const UiParts&) {
  engine::createGameObject("Analytics").addComponent<Analytics>();
  engine::createGameObject("SocialSDK").addComponent<SocialSDK>();
}

}  // namespace letterloft::scene
