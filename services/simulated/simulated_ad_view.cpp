/*
 * Draws the test ads: a banner and two full-screen overlays under one root object that outlives
 * scene changes. They are all built hidden, and each sync then shows, hides, sizes and labels them
 * from what SimulatedAdSdk answers, so the view holds no ad state of its own. Control runs both
 * ways: the view's update drives the SDK's tick, which delivers due events and ends by syncing the
 * view, while presses on the ads call back into the SDK.
 */
#include "services/simulated/simulated_ad_view.h"

#include <cmath>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/screen.h"
#include "language/interface_texts.h"
#include "language/language_controller.h"
#include "services/simulated/simulated_ad_sdk.h"

namespace letterloft {

namespace {

// Opaque: a full-screen ad hides the game, as a real one does.
const engine::Color kBackdrop{0.08f, 0.09f, 0.13f, 1};
const engine::Color kBannerColor{0.13f, 0.15f, 0.2f, 1};
const engine::Color kMuted{0.75f, 0.78f, 0.85f, 1};
const engine::Color kCloseInk{0.1f, 0.12f, 0.18f, 1};

// With equal anchors the size is the rectangle's own; with anchors from {0, 0} to {1, 1} it is
// added to the parent's, so a zero size fills the parent.
engine::GameObject& rect(const std::string& name, engine::GameObject& parent,
                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pos,
                         engine::Vec2 size) {
  auto& go = engine::createRectObject(name, &parent.transform());
  engine::RectTransform* rt = go.rectTransform();
  rt->setAnchors(anchorMin, anchorMax);
  rt->setAnchoredPosition(pos);
  rt->setSizeDelta(size);
  return go;
}

engine::Text& text(engine::GameObject& on, const std::string& s, float size, engine::Color color) {
  auto& t = on.addComponent<engine::Text>();
  t.text = s;
  t.fontSize = size;
  t.color = color;
  return t;
}

// A press anywhere on `o` reaches `onClick`.
void pressable(engine::GameObject& o, void (*onClick)()) {
  o.addComponent<engine::Button>().onClick += [onClick] { onClick(); };
}

// The texts of the view with the keys they show: the view lives across scenes, so it sets
// them again when the language changes.
using KeyedTexts = std::vector<std::pair<engine::Ref<engine::Text>, std::string>>;

// Builds one overlay and adds its translated texts to keyed, so that sync can write them again in
// another language. The backdrop itself takes the presses that count as clicks on the ad.
engine::GameObject& fullScreenAd(const std::string& name, engine::GameObject& root,
                                 const std::string& titleKey, KeyedTexts& keyed) {
  auto& ad = rect(name, root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  ad.addComponent<engine::Image>().color = kBackdrop;
  pressable(ad, &SimulatedAdSdk::clickAd);
  keyed.emplace_back(&text(rect("Title", ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {1000, 140}),
                           Text(titleKey), 84, engine::Color::white),
                     titleKey);
  keyed.emplace_back(&text(rect("Note", ad, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1000, 80}),
                           Text("ad.simulated"), 40, kMuted),
                     "ad.simulated");
  auto& close = rect("AdCloseButton", ad, {1, 1}, {1, 1}, {-170, -120}, {280, 120});
  auto& img = close.addComponent<engine::Image>();
  img.shape = engine::ImageShape::RoundedRect;
  // Half the button's height of 120, which makes its ends full half circles.
  img.cornerRadius = 60;
  pressable(close, &SimulatedAdSdk::closeAd);
  keyed.emplace_back(
      &text(rect("Label", close, {0, 0}, {1, 1}, {0, 0}, {0, 0}), Text("ad.close"), 50, kCloseInk),
      "ad.close");
  ad.setActive(false);
  return ad;
}

}  // namespace

SimulatedAdView& SimulatedAdView::create() {
  auto& root = engine::createRectObject("SimulatedAdSdk");
  engine::dontDestroyOnLoad(root);
  auto& canvas = root.addComponent<engine::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortingOrder = kSortingOrder;

  // The size is only a start value: syncBanner sets the real one whenever a banner is on screen.
  auto& banner = rect("TestBanner", root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {320, 50});
  // The pivot is the middle of the bottom edge, so the position set in syncBanner is that of the
  // edge, and a taller banner grows upwards.
  banner.rectTransform()->setPivot({0.5f, 0});
  banner.addComponent<engine::Image>().color = kBannerColor;
  pressable(banner, &SimulatedAdSdk::clickAd);
  auto& bannerLabel =
      text(rect("Label", banner, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", 20, engine::Color::white);
  banner.setActive(false);

  KeyedTexts keyed;
  auto& interstitial = fullScreenAd("TestInterstitial", root, "ad.interstitial", keyed);
  auto& rewarded = fullScreenAd("TestRewarded", root, "ad.rewarded", keyed);
  // Not among the keyed texts: sync writes it anew on each run while the rewarded ad shows, so it
  // follows the language by itself.
  auto& countdown =
      text(rect("Countdown", rewarded, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {1000, 100}), "", 60,
           engine::Color::white);

  auto& view = root.addComponent<SimulatedAdView>();
  view._canvas = &canvas;
  view._banner = &banner;
  view._bannerLabel = &bannerLabel;
  view._interstitial = &interstitial;
  view._rewarded = &rewarded;
  view._countdown = &countdown;
  view._keyedTexts = std::move(keyed);
  // The texts above were just made in this language, so the first sync need not write them again.
  view._textsLanguage = LanguageController::SelectedInfo().code;
  return view;
}

void SimulatedAdView::update() { SimulatedAdSdk::tick(); }

// Does nothing for an empty reference, and touches the object only on a real change, because sync
// runs every frame.
void SimulatedAdView::setShown(engine::Ref<engine::GameObject>& o, bool shown) {
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

// Runs after each tick and also from within every schedule call, so it must only read the SDK's
// state: scheduling an event from here would call it again without end.
void SimulatedAdView::sync() {
  if (LanguageController::SelectedInfo().code != _textsLanguage) {  // switched on the start screen
    _textsLanguage = LanguageController::SelectedInfo().code;
    for (auto& [label, key] : _keyedTexts)
      if (label) label->text = Text(key);
    // Forgets the labelled size so that syncBanner, which must come after this, writes the
    // banner's label in the new language even though the size is the same.
    _labelledSize = {0, 0};
  }
  syncBanner();
  const AdShowing showing = SimulatedAdSdk::showing();
  setShown(_interstitial, showing == AdShowing::Interstitial);
  setShown(_rewarded, showing == AdShowing::Rewarded);
  if (showing == AdShowing::Rewarded && _countdown) {
    // Rounded up, so 4.2 seconds left show as 5 and 0.2 as 1; zero is reached only when the
    // countdown is over and the other text takes its place.
    const int left = static_cast<int>(std::ceil(SimulatedAdSdk::rewardSecondsLeft()));
    _countdown->text = SimulatedAdSdk::rewardCountdownDone()
                           ? Text("ad.reward-earned")
                           : Text("ad.reward-in", {std::to_string(left)});
  }
}

// The banner's size in canvas units: density-independent units times the density are
// screen pixels, and the canvas shows scaleFactor pixels per unit.
void SimulatedAdView::syncBanner() {
  const std::optional<AdMaxSize> size = SimulatedAdSdk::anyBannerOnScreen();
  setShown(_banner, size.has_value());
  // With no banner on screen the old size and label stay as they are, hidden, and are reused if
  // the same size comes back.
  if (!size || !_banner || !_canvas) return;
  const float density = engine::Screen::dpi() / engine::Screen::kDefaultDpi;
  // With a density of 3 and a scaleFactor of 1.5 this is 2, so a 320x50 banner takes 640x100
  // canvas units and its label gets the font size 100 * 0.45 = 45.
  const float perUnit = density / _canvas->scaleFactor();
  engine::RectTransform* rt = _banner->rectTransform();
  rt->setSizeDelta({size->width * perUnit, size->height * perUnit});
  // The safe area is already in screen pixels, so it is divided by the scale factor alone, without
  // the density.
  rt->setAnchoredPosition({0, engine::Screen::safeArea().y / _canvas->scaleFactor()});
  if (_bannerLabel) {
    if (!(*size == _labelledSize)) {  // made again only when it changes: it runs every frame
      _bannerLabel->text =
          Text("ad.banner", {std::to_string(size->width), std::to_string(size->height)});
      _labelledSize = *size;
    }
    // Set on every run, unlike the text, because the scale can change while the banner's size
    // stays the same.
    _bannerLabel->fontSize = size->height * perUnit * 0.45f;
  }
}

}  // namespace letterloft
