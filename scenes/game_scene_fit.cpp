#include <cmath>
#include <string>

#include "scenes/scene_hooks.h"
#include "scenes/scene_parts.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "field/color_controller.h"
#include "game/power_colors.h"
#include "kit/color_manager.h"
#include "language/interface_texts.h"
#include "ui/animation_controller.h"
#include "ui/balloon_splash.h"
#include "ui/banner_bg.h"
#include "ui/camera_controller.h"
#include "ui/development_helper.h"
#include "ui/fps_controller.h"
#include "ui/popup_controller.h"
#include "ui/safe_area.h"
#include "ui/toggle_listener.h"
#include "ui/ui_controller.h"

namespace letterloft::scene {

namespace {

// Canvas units.
// The banner backdrop hangs below the interface panel, over the banner band and the
// bottom inset; taller than any band (d x 55 px is under 400 units even at 640 dpi), the
// rest lies off screen.
constexpr float kBackdropHeight = 600;
// The developer strip along the right edge of the field.
constexpr engine::Vec2 kDevPanel{150, 780};
constexpr float kColorToggle = 96;
constexpr engine::Vec2 kDevButton{130, 84};

const engine::Color kBackdrop{0.16f, 0.2f, 0.3f, 1};
const engine::Color kFade{0.05f, 0.07f, 0.12f, 0};
const engine::Color kDevPanelColor{1, 1, 1, 0.9f};
const engine::Color kToggleOff{0.62f, 0.64f, 0.7f, 1};

constexpr float kPi = 3.14159265f;
constexpr int kSplashBalloons = 16;
// Canvas units of a splash balloon's body, a little taller than wide.
constexpr engine::Vec2 kSplashBody{96, 118};

// Fixed spread of the splash (no draws from the game's random generator, so a seeded run
// plays on the same after a game over): angle offset in degrees, reach, delay in seconds,
// size.
struct Jitter {
  float angle, reach, delay, size;
};
constexpr Jitter kJitter[kSplashBalloons] = {
    {4, 1.00f, 0.00f, 1.10f},  {-7, 0.82f, 0.05f, 0.90f}, {9, 1.12f, 0.02f, 1.00f},
    {-3, 0.90f, 0.09f, 0.85f}, {6, 1.05f, 0.01f, 1.15f},  {-9, 0.78f, 0.07f, 0.95f},
    {2, 1.15f, 0.04f, 1.05f},  {-5, 0.88f, 0.11f, 0.80f}, {8, 0.95f, 0.03f, 1.10f},
    {-6, 1.08f, 0.06f, 0.90f}, {3, 0.80f, 0.10f, 1.00f},  {-8, 1.02f, 0.02f, 1.20f},
    {7, 0.92f, 0.08f, 0.85f},  {-2, 1.10f, 0.00f, 1.00f}, {5, 0.85f, 0.12f, 0.95f},
    {-4, 0.98f, 0.05f, 1.05f},
};

engine::Image& shape(engine::GameObject& on, engine::Color c, engine::ImageShape s) {
  auto& img = on.addComponent<engine::Image>();
  img.color = c;
  img.shape = s;
  img.raycastTarget = false;  // decoration: presses reach the buttons
  return img;
}

// A splash balloon: body, a shine at its upper left, a knot and a string.
engine::GameObject& splashBalloon(engine::Transform& parent, int index, engine::Color color) {
  auto& b =
      element("SplashBalloon " + std::to_string(index), parent, {0.5f, 0.5f}, {0, 0}, kSplashBody);
  b.addComponent<engine::CanvasGroup>();
  shape(element("String", b.transform(), {0.5f, 0}, {0, -30}, {4, 64}), {1, 1, 1, 0.7f},
        engine::ImageShape::Rect);
  balloonArt(b, color);
  b.setActive(false);
  return b;
}

// The "BalloonSplash" state of a game-over screen: balloons in the four balloon colours
// burst out from behind the title. The container is the screen's first child, so the
// balloons draw over its shade and card and under its texts and buttons.
void buildBalloonSplash(engine::GameObject& screen, AnimationController& controller) {
  auto& container = stretch("BalloonSplash", screen.transform());
  container.transform().setAsFirstSibling();
  // The screen's card stays under the balloons.
  for (auto& child : screen.children())
    if (child->name == "Card") child->transform().setAsFirstSibling();
  auto& splash = container.addComponent<BalloonSplash>();
  const auto palette = ColorController::DefaultColors();
  for (int i = 0; i < kSplashBalloons; ++i) {
    const Jitter& j = kJitter[i];
    const float angle = (90 + 360.0f * i / kSplashBalloons + j.angle) * kPi / 180;
    BalloonSplash::Piece p;
    p.balloon = &splashBalloon(container.transform(), i, palette.at(kPowerColors[static_cast<std::size_t>(i) % kPowerColors.size()].color));
    p.direction = {std::cos(angle), std::sin(angle)};
    // The screen is portrait: balloons fly farther up and down than sideways.
    p.distance = 430 * j.reach * (1 + 0.35f * std::abs(p.direction.y));
    p.delay = j.delay;
    p.size = j.size;
    splash.pieces.push_back(p);
  }
  controller.addState(UIController::kSplashState, splash.state());
}

// The backdrop behind the banner ad: hung from the bottom edge of the interface panel,
// it moves up to the canvas once the panel is fitted (BannerBG) and draws above all.
void buildBannerBackdrop(engine::Transform& safePanel) {
  auto& bg = engine::createRectObject("BannerBG", &safePanel);
  auto* rt = bg.rectTransform();
  rt->setAnchors({0, 0}, {1, 0});
  rt->setPivot({0.5f, 1});
  rt->setSizeDelta({0, kBackdropHeight});
  rt->setAnchoredPosition({0, 0});
  shape(bg, kBackdrop, engine::ImageShape::Rect);
  bg.addComponent<BannerBG>();
}

// A screen's shade reaches past the top of the safe area (a notch or status bar), so the
// strip above the interface panel darkens with the screen instead of showing the sky.
void bleedShadeUp(engine::GameObject& screen) {
  const engine::Image* shade = screen.getComponent<engine::Image>();
  if (!shade) return;
  auto& bleed = engine::createRectObject("ShadeAbove", &screen.transform());
  auto* rt = bleed.rectTransform();
  rt->setAnchors({0, 1}, {1, 1});
  rt->setPivot({0.5f, 0});
  rt->setSizeDelta({0, kBackdropHeight});
  rt->setAnchoredPosition({0, 0});
  bleed.transform().setAsFirstSibling();
  bleed.addComponent<engine::Image>().color = shade->color;  // takes presses like the shade
}

// The popup host: a fade over the whole canvas (not only the safe area) with the holder
// inside it, so content draws above the fade.
void buildPopupHost(engine::Transform& canvas) {
  auto& fadeObject = stretch("PopupFade", canvas);
  auto& fade = fadeObject.addComponent<engine::Image>();
  fade.color = kFade;
  fade.raycastTarget = false;  // only while a popup is open
  fadeObject.addComponent<engine::Button>();
  auto& holder = stretch("PopupHolder", fadeObject.transform());
  auto& host = engine::createGameObject("PopupController").addComponent<PopupController>();
  host.fade = &fade;
  host.holder = &holder;
}

engine::Toggle& colorToggle(engine::Transform& parent, BallonColor color, float y) {
  const engine::Color c = powerColor(color).colour;
  auto& go = element(powerColor(color).toggle, parent, {0.5f, 1}, {0, y},
                     {kColorToggle, kColorToggle});
  auto& ring = go.addComponent<engine::Image>();
  ring.shape = engine::ImageShape::Circle;
  ring.color = {c.r, c.g, c.b, 0.3f};
  auto& check = element("Check", go.transform(), {0.5f, 0.5f}, {0, 0}, {70, 70});
  auto& dot = shape(check, c, engine::ImageShape::Circle);
  auto& toggle = go.addComponent<engine::Toggle>();
  toggle.graphic = &dot;
  go.addComponent<ToggleListener>().color = color;
  return toggle;
}

engine::Toggle& modeToggle(engine::Transform& parent, float y) {
  auto& go = element("ModeToggle", parent, {0.5f, 1}, {0, y}, kDevButton);
  panel(go, kToggleOff, kDevButton.y / 2);
  auto& on = panel(stretch("On", go.transform()), kGreen, kDevButton.y / 2);
  on.raycastTarget = false;
  // A white label in a dark ring: it reads on the toggle both off (grey) and on (green).
  auto& text = label(stretch("Label", go.transform()), Text("endless"), 30, engine::Color::white);
  text.outline = 0.08f;
  text.outlineColor = ColorController::kDarkText;
  auto& toggle = go.addComponent<engine::Toggle>();
  toggle.graphic = &on;
  return toggle;
}

// The developer strip: a colour toggle per balloon colour, the endless-mode toggle and
// the win button. Drawn above the screens, so a developer can use it at any time.
void buildDeveloperPanel(engine::Transform& safePanel) {
  auto& strip =
      element("DeveloperPanel", safePanel, {1, 0.5f}, {-kDevPanel.x / 2 - 16, 0}, kDevPanel);
  panel(strip, kDevPanelColor, 28);
  float y = -70;
  for (const PowerColor& p : kPowerColors) {
    colorToggle(strip.transform(), p.color, y);
    y -= 120;
  }
  auto& helper = strip.addComponent<DevelopmentHelper>();
  helper.mode = &modeToggle(strip.transform(), y - 10);
  engine::Ref<DevelopmentHelper> ref(&helper);
  button(
      "DevWinButton", strip.transform(), {0.5f, 1}, {0, y - 130}, kDevButton, "Kazan", kGreen,
      [ref] {
        if (ref) ref->findWord();
      },
      1.0f);
}

}  // namespace

void buildScreenFitting(const FieldParts&, UiParts& ui) {
  // SafeArea (made by buildUi on the "SafeArea" panel) finds the canvas scaler on its
  // parent; the camera's band comes from the same density rules.
  if (engine::GameObject* cam = engine::findObject("Main Camera", true))
    cam->addComponent<CameraController>().mainCam = cam->getComponent<engine::Camera>();
  engine::GameObject& safePanel = ui.safeArea->gameObject();
  buildBannerBackdrop(safePanel.transform());
  // The screens' finish: the shade above the safe area, the splash of each game-over screen.
  for (engine::GameObject* s :
       {ui.startScreen, ui.winScreen, ui.gameOverNormal, ui.gameOverEndless})
    bleedShadeUp(*s);
  buildBalloonSplash(*ui.gameOverNormal, *ui.splashNormal);
  buildBalloonSplash(*ui.gameOverEndless, *ui.splashEndless);
}

void buildDeveloperParts(const FieldParts&, const UiParts& ui) {
  engine::createGameObject("FPSController").addComponent<FPSController>();
  // The popup host's fade runs on the colour transitions' host (one per scene).
  if (!engine::findObject("ColorManager", true))
    engine::createGameObject("ColorManager").addComponent<kit::ColorManager>();
  engine::GameObject& safePanel = ui.safeArea->gameObject();
  if (engine::GameObject* canvas = safePanel.parentObject()) buildPopupHost(canvas->transform());
  if (DevelopmentHelper::DeveloperMode) buildDeveloperPanel(safePanel.transform());
}

}  // namespace letterloft::scene
