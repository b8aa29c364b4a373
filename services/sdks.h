#pragma once
// The SDKs behind the managers: the ad-mediation SDK, the back end (its app part, remote
// configuration and analytics) and the social-network SDK. The start-up of a run chooses
// them once (the desktop and browser runs hand in the simulated ones,
// services/simulated/simulated_sdks.h) before the first scene; the managers, the screens
// and the players reach them only here, through their interfaces.
//
// The choice holds for the process: creating an Engine does not undo it (each SDK resets
// its own state with the Engine). Asking for an SDK before any was chosen is a start-up
// fault: it throws std::logic_error naming the SDK.
namespace letterloft {

class AdSdk;
class AnalyticsSdk;
class BackendSdk;
class RemoteConfigSdk;
class SocialNetworkSdk;

class Sdks {
 public:
  Sdks() = delete;

  // What a run chooses: one of each, living as long as the process.
  struct Choice {
    AdSdk* ads = nullptr;
    BackendSdk* backend = nullptr;
    RemoteConfigSdk* remoteConfig = nullptr;
    AnalyticsSdk* analytics = nullptr;
    SocialNetworkSdk* social = nullptr;
  };

  static void use(const Choice& choice);

  [[nodiscard]] static AdSdk& ads();
  [[nodiscard]] static BackendSdk& backend();
  [[nodiscard]] static RemoteConfigSdk& remoteConfig();
  [[nodiscard]] static AnalyticsSdk& analytics();
  [[nodiscard]] static SocialNetworkSdk& social();
};

}  // namespace letterloft
