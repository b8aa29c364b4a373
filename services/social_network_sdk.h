#pragma once
// The social-network SDK as its start-up component (SocialSDK) sees it: initialisation,
// app activation, and the SDK's own interface that may cover the game. Chosen once at
// start (Sdks). Main thread.
#include <functional>

namespace letterloft {

class SocialNetworkSdk {
 public:
  virtual ~SocialNetworkSdk() = default;

  using InitDelegate = std::function<void()>;
  // true: the game is shown again; false: the SDK's interface hides it.
  using HideUnityDelegate = std::function<void(bool isGameShown)>;

  [[nodiscard]] virtual bool IsInitialized() = 0;
  // Starts the initialisation; `onInitComplete` runs once it is over (initialised or not).
  // `onHideUnity` runs whenever the SDK's interface covers or uncovers the game.
  virtual void Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) = 0;
  // Reports one launch of the app.
  virtual void ActivateApp() = 0;
};

}  // namespace letterloft
