#pragma once
// The simulated ad SDK's own screen: the host object that delivers its events (its update
// calls SimulatedAdSdk::tick) and draws its test ads on a canvas above the game's:
//
//   SimulatedAdSdk            canvas, sorting order kSortingOrder, survives scene loads
//     TestBanner              band at the bottom centre of the safe area while a banner is
//                             loaded, sized as the banner (density-independent units times
//                             the display density); a press clicks the banner
//     TestInterstitial        full screen, takes every press; a press clicks the ad
//       AdCloseButton         dismisses it
//     TestRewarded            full screen, takes every press, with the reward countdown
//       AdCloseButton         closes it (early: no reward)
//
// The SDK makes it on first use; nothing else needs to. It pauses nothing: the game's time
// scale is left as it is while an ad is on screen.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ad_sdk.h"
#include "services/ad_types.h"

namespace engine {
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace letterloft {

class SimulatedAdView final : public engine::Component {
 public:
  // Above every canvas of the game's scenes.
  static constexpr int kSortingOrder = AdSdk::kFullScreenSortingOrder;

  // Builds the host object with its canvas and test ads (all hidden), kept across scene
  // loads. Needs a current Engine.
  static SimulatedAdView& create();

  // Shows what the SDK has on screen now.
  void sync();

 protected:
  void update() override;

 private:
  void syncBanner();
  void setShown(engine::Ref<engine::GameObject>& o, bool shown);

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::GameObject> _banner, _interstitial, _rewarded;
  engine::Ref<engine::Text> _bannerLabel, _countdown;
  AdMaxSize _labelledSize{0, 0};  // the banner size its label names
  // The full-screen adverts' texts with their keys, and the language they are in.
  std::vector<std::pair<engine::Ref<engine::Text>, std::string>> _keyedTexts;
  std::string _textsLanguage;
};

}  // namespace letterloft
