/*
 * Brings the social SDK up when the component wakes: awake reports an activation at once if the
 * SDK is ready, and otherwise calls Init, whose completion returns through InitCallback and
 * reports it then.
 */
#include "services/social_sdk.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "services/sdks.h"
#include "services/social_network_sdk.h"

namespace letterloft {

SocialSDK* SocialSDK::instance = nullptr;

ENGINE_STATIC_RESET(SocialSDK) { SocialSDK::instance = nullptr; }

void SocialSDK::awake() {
  if (!instance) {
    instance = this;
    engine::dontDestroyOnLoad(gameObject());
  } else {
    engine::destroy(gameObject());
  }
  if (Sdks::social().IsInitialized())
    Sdks::social().ActivateApp();
  else
    Sdks::social().Init(&SocialSDK::InitCallback, &SocialSDK::OnHideGame);
}

void SocialSDK::onDestroy() {
  // A duplicate's destruction must leave the surviving copy's pointer in place.
  if (instance == this) instance = nullptr;
}

void SocialSDK::InitCallback() {
  if (Sdks::social().IsInitialized())
    Sdks::social().ActivateApp();
  else
    engine::Debug::LogWarning("Failed to initialize the social SDK");
}

void SocialSDK::OnHideGame(bool isGameShown) {
  engine::Time::setTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace letterloft
