#include <array>
#include <string>

#include "scenes/scene_hooks.h"
#include "scenes/scene_parts.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/post_process.h"
#include "field/color_controller.h"
#include "game/power_colors.h"
#include "kit/post_process_controller.h"
#include "kit/scale_button.h"
#include "language/interface_texts.h"
#include "powerups/power_up.h"
#include "powerups/power_up_controller.h"
#include "powerups/tip.h"
#include "ui/safe_area.h"

namespace letterloft::scene {

namespace {

// Canvas units (1080 x 1920).
// The meters sit in a row on the word bar's top edge, over the thorn's base plate and
// below its spikes: in reach of the thumb, clear of the field. The remove-letter button
// (game_scene_ui.cpp) takes the row's right end.
constexpr float kStripHeight = kMeterRowHeight;
// The field's part of the safe panel: below the top bar, above the meter row (canvas units).
constexpr float kFieldTopInset = (10.0f - kCeilingY) * kCanvasUnitsPerWorldUnit;
constexpr float kFieldBottomInset = kWordBarHeight + kMeterRowHeight;
// The press area of one meter: the row's height (48 dp at 420 dpi), side by side with no
// gap, so a press anywhere on the row left of the remove button opens a tip.
constexpr float kMeterGap = 8;  // before the remove button
constexpr engine::Vec2 kMeterHit{
    (kCanvasWidth - 2 * kMeterRowMargin - kRemoveButton.x - kMeterGap) / 4, kMeterRowHeight};
// In each: the colour's badge with its mark, and the fill bar beside it.
constexpr float kBadge = 68;
constexpr float kBadgeMark = 46;
constexpr engine::Vec2 kMeterBar{112, 28};
constexpr float kBadgeX = -kMeterHit.x / 2 + 10 + kBadge / 2;
constexpr float kBarX = kBadgeX + kBadge / 2 + 10 + kMeterBar.x / 2;
// The announcement panel, half of it above the screen's middle; the resume button under it.
constexpr engine::Vec2 kPanelSize{1000, 260};
constexpr float kPanelY = 160;
constexpr engine::Vec2 kResumeSize{420, 140};
constexpr float kResumeY = kPanelY - kPanelSize.y / 2 - 40 - kResumeSize.y / 2;
// The tip: a panel from the left edge, just above the meters.
constexpr engine::Vec2 kTipSize{1010, 150};
constexpr float kTipY = kWordBarHeight + kStripHeight + 24;
constexpr float kTipMark = 72;
// The skip button's label at full size (about a tile).
constexpr float kSkipLabelSize = 115;

const engine::Color kTrack{1, 1, 1, 0.22f};
const engine::Color kNoHit{0, 0, 0, 0};

// A glyph's spin when its balloon turns into a score balloon (1 s): it shrinks to 60 %
// halfway round, so the turn reads as a flip, and comes back to full size.
engine::AnimationCurve glyphSpin() { return {{0, 1, 0, 0}, {0.5f, 0.6f, 0, 0}, {1, 1, 0, 0}}; }

// The announcement slide over its 2 s: starts and ends beyond the screen's edges (values
// past 0..1 carry the panel from x 1120 to -1120), rushes in, lingers in the middle
// (where a first announcement waits at half time) and rushes out.
engine::AnimationCurve slideCurve() {
  return {{0, -0.62f, 0, 4.2f}, {0.5f, 0.5f, 0.25f, 0.25f}, {1, 1.62f, 4.2f, 0}};
}

// The resume button's pop-in: past full size at 70 %, then settles.
engine::AnimationCurve popInCurve() { return {{0, 0, 0, 3}, {0.7f, 1.12f, 0, 0}, {1, 1, 0, 0}}; }

// The lens pulse (0.7 s): a quick bulge that fades out.
engine::AnimationCurve lensPulse() { return {{0, 0, 0, 5}, {0.25f, 0.55f, 0, 0}, {1, 0, 0, 0}}; }

engine::Image& decor(engine::GameObject& on, engine::Color c, float corner = 0) {
  auto& img = panel(on, c, corner);
  img.raycastTarget = false;
  return img;
}

// One meter: a press area with the colour's badge (its mark on the colour, as on the
// balloons), a track and a fill bar of its colour.
PowerUp& buildMeter(engine::Transform& strip, const PowerColor& look, float x, engine::Color c) {
  auto& go = element(look.button, strip, {0.5f, 0.5f}, {x, 0}, kMeterHit);
  panel(go, kNoHit);  // takes the press
  auto& badge = element("Badge", go.transform(), {0.5f, 0.5f}, {kBadgeX, 0}, {kBadge, kBadge});
  decor(badge, c).shape = engine::ImageShape::Circle;
  decor(element("Mark", badge.transform(), {0.5f, 0.5f}, {0, 0}, {kBadgeMark, kBadgeMark}),
        engine::Color::white)
      .art = ColorController::SymbolArt(look.color);
  auto& track = element("Track", go.transform(), {0.5f, 0.5f}, {kBarX, 0}, kMeterBar);
  decor(track, kTrack, kMeterBar.y / 2);
  auto& fill = decor(stretch("Fill", track.transform()), c, kMeterBar.y / 2);
  fill.filled = true;
  fill.fillAmount = 0;
  auto& meter = go.addComponent<PowerUp>();
  meter.color = look.color;
  meter.fill = &fill;
  auto& b = go.addComponent<kit::ScaleButton>();
  engine::Ref<PowerUp> ref(meter);
  b.onClick += clickSound;
  b.onClick += [ref] {
    if (ref) ref->onClick();
  };
  return meter;
}

engine::GameObject& buildStrip(const UiParts& ui) {
  auto& strip = engine::createRectObject("PowerUpMeters", &ui.wordBar->transform());
  auto* rt = strip.rectTransform();
  rt->setAnchors({0, 1}, {1, 1});
  rt->setPivot({0.5f, 0});
  rt->setSizeDelta({0, kStripHeight});
  rt->setAnchoredPosition({0, 0});
  decor(strip, kBand);
  return strip;
}

engine::GameObject& buildPanel(engine::Transform& overlay, const PowerColor& look, engine::Color c) {
  auto& p = element(std::string(look.button) + "Panel", overlay, {0.5f, 0.5f},
                    {2 * kCanvasWidth, kPanelY}, kPanelSize);
  decor(p, c, 48);
  const engine::Color ink = ColorController::TextColorOn(c);
  label(element("Title", p.transform(), {0.5f, 0.5f}, {0, 45}, {kPanelSize.x, 100}),
        Text(look.titleKey), 76, ink);
  label(element("Line", p.transform(), {0.5f, 0.5f}, {0, -60}, {kPanelSize.x, 60}), Text(look.lineKey),
        40, ink);
  p.setActive(false);
  return p;
}

// A soft glow in the power's colour round the field, between the top bar and the word bar
// (the interface keeps its colours); the slow-down drives its alpha.
engine::Image& buildEdgeGlow(engine::Transform& overlay) {
  auto& frame = stretch("EdgeGlow", overlay);
  auto& field = stretch("GlowField", frame.transform());
  auto* rt = field.rectTransform();
  rt->setSizeDelta({0, -(kFieldTopInset + kFieldBottomInset)});
  rt->setAnchoredPosition({0, (kFieldBottomInset - kFieldTopInset) / 2});
  auto& glow = decor(field, {0.53f, 0.15f, 1, 1});
  glow.art = "vignette";
  frame.setActive(false);
  return glow;
}

Tip& buildTip(engine::Transform& overlay) {
  auto& holder = element("Tip", overlay, {0, 0}, {-30, kTipY}, kTipSize);
  holder.rectTransform()->setPivot({1, 0});  // closed: beyond the left edge
  auto& tip = holder.addComponent<Tip>();
  tip.holder = holder.rectTransform();
  tip.background = &decor(holder, engine::Color::white, 36);
  // The power's mark at the left, the line beside it.
  tip.mark = &decor(element("Mark", holder.transform(), {0, 0.5f}, {40 + kTipMark / 2, 0},
                            {kTipMark, kTipMark}),
                    engine::Color::white);
  tip.descriptionText =
      &label(element("Description", holder.transform(), {0.5f, 0.5f}, {15 + kTipMark / 2, 0},
                     {kTipSize.x - 90 - kTipMark, kTipSize.y}),
             "", 44, engine::Color::white);
  return tip;
}

// Parked under the word bar until the orange power puts it into the row of tiles.
engine::GameObject& buildSkipButton(const UiParts& ui, engine::Color c) {
  auto& go = element("SkipButton", ui.wordBar->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel(go, c, 18);
  go.addComponent<kit::ScaleButton>();
  label(element("Label", go.transform(), {0.5f, 0.5f}, {0, 0}, {kSkipLabelSize, kSkipLabelSize}),
        Text("power.skip"), 46, ColorController::TextColorOn(c));
  go.setActive(false);
  return go;
}

// The pulse warps the field alone (the glow's rectangle, between the top bar and the
// meter row); the bars and the banner stay as they are.
void buildLensPulse(engine::GameObject& field) {
  engine::GameObject* camera = engine::findObject("Main Camera");
  if (!camera) return;
  auto& layer = camera->addComponent<engine::PostProcessLayer>();
  layer.setEnabled(false);  // on only while a pulse runs
  layer.profile->lensDistortion.area = engine::Ref<engine::GameObject>(&field);
  auto& lens = engine::createGameObject("PostProcessController").addComponent<kit::PostProcessController>();
  lens.postProcessLayer = &layer;
  lens.lensCurve = lensPulse();
}

// Drawn above the bars and below the screens: right after the word bar among the safe
// area's children.
engine::GameObject& buildOverlay(const UiParts& ui) {
  engine::Transform& root = ui.safeArea->gameObject().transform();
  auto& overlay = stretch("PowerUps", root);
  overlay.transform().setSiblingIndex(ui.wordBar->transform().getSiblingIndex() + 1);
  return overlay;
}

}  // namespace

void buildPowerUps(const FieldParts& field, const UiParts& ui) {
  const auto colors = ColorController::DefaultColors();
  auto& strip = buildStrip(ui);
  std::array<PowerUp*, kPowerColors.size()> meters{};
  const float left = -kCanvasWidth / 2 + kMeterRowMargin + kMeterHit.x / 2;
  for (std::size_t i = 0; i < kPowerColors.size(); ++i)
    meters[i] = &buildMeter(strip.transform(), kPowerColors[i], left + static_cast<float>(i) * kMeterHit.x,
                            colors.at(kPowerColors[i].color));
  // The remove-letter button shares the row: it draws over the row's background.
  for (auto& child : ui.wordBar->children())
    if (child->name == "RemoveLetterButton") child->transform().setAsLastSibling();

  auto& overlay = buildOverlay(ui);
  engine::Image& glow = buildEdgeGlow(overlay.transform());
  for (std::size_t i = 0; i < kPowerColors.size(); ++i)
    meters[i]->popup = &buildPanel(overlay.transform(), kPowerColors[i], colors.at(kPowerColors[i].color));
  auto& resume = button(
      "PowerUpResumeButton", overlay.transform(), {0.5f, 0.5f}, {0, kResumeY}, kResumeSize,
      Text("power.resume"), kGreen, [] {}, 0);
  buildTip(overlay.transform());
  auto& skip = buildSkipButton(ui, colors.at(BallonColor::Orange));
  buildLensPulse(glow.gameObject());

  auto& powers = engine::createGameObject("PowerUpController").addComponent<PowerUpController>();
  for (std::size_t i = 0; i < kPowerColors.size(); ++i) powers.powers[kPowerColors[i].color] = meters[i];
  powers.scaleEase = glyphSpin();
  powers.popup = slideCurve();
  powers.popin = popInCurve();
  powers.ceiling = field.ceiling;
  powers.edgeGlow = &glow;
  powers.wordHolder = ui.letterHolder;
  powers.skipButton = &skip;
  powers.resumeButton = &resume;
}

}  // namespace letterloft::scene
