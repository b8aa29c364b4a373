// The scoring parts of the "Game" scene: the level progress bar inside the top bar's
// "ProgressBar" element (normal mode), and the score board (endless mode): the running
// score where the level indicator sits, the high score in the middle of the top bar,
// the final score on the endless game-over screen, and the floating point labels.
//
// Canvas units throughout (1080 x 1920 reference, 96 to a world unit).
#include "scenes/scene_hooks.h"
#include "scenes/scene_parts.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "field/color_controller.h"
#include "language/interface_texts.h"
#include "score/counter.h"
#include "score/progress_bar.h"
#include "score/score_board.h"
#include "ui/safe_area.h"

namespace letterloft::scene {

namespace {

// The progress track runs between its end points, a little below the middle of the top
// bar; the sliding balloon floats above it.
constexpr float kTrackHalfWidth = 240;
constexpr float kTrackY = -28;
constexpr float kTrackHeight = 30;
constexpr float kMarkerSize = 64;
constexpr engine::Vec2 kBalloonSize{52, 64};
constexpr float kBalloonY = 38;

// The score panels: as large as the level indicator they replace, opaque so that
// nothing under them shows through.
constexpr engine::Vec2 kScorePanel{232, 148};
constexpr engine::Vec2 kHighScorePanel{300, 148};

const engine::Color kTrack{1, 1, 1, 0.25f};
const engine::Color kPanel{0.27f, 0.35f, 0.53f, 1};
const engine::Color kGold{1.0f, 0.84f, 0.32f, 1};
const engine::Color kMarkerBalloon{0.96f, 0.36f, 0.42f, 1};
const engine::Color kShadow{0.1f, 0.14f, 0.24f, 0.5f};

engine::Image& decor(engine::GameObject& on, engine::Color c, engine::ImageShape shape,
                     float corner = 0) {
  auto& img = panel(on, c, corner);
  img.shape = shape;
  img.raycastTarget = false;  // decoration: presses pass to the field
  return img;
}

engine::GameObject& point(const char* name, engine::Transform& parent, float x) {
  return element(name, parent, {0.5f, 0.5f}, {x, kTrackY}, {0, 0});
}

// One numbered marker: a disc in the passive colour with its number in dark ink, which
// reads on both of the marker's colours (white would not, on either).
engine::GameObject& counterTemplate() {
  auto& marker = engine::createRectObject("Counter");
  marker.rectTransform()->setSizeDelta({kMarkerSize, kMarkerSize});
  decor(marker, Counter::kPassiveColor, engine::ImageShape::Circle);
  label(stretch("Number", marker.transform()), "1", 38, ColorController::kDarkText);
  marker.addComponent<Counter>();
  return marker;
}

// The sliding marker: a small balloon on a string, with the point the markers compare
// against at its middle.
engine::GameObject& slidingBalloon(engine::Transform& parent) {
  auto& holder =
      element("ProgressBalloon", parent, {0.5f, 0.5f}, {-kTrackHalfWidth, kBalloonY}, kBalloonSize);
  auto& string = element("String", holder.transform(), {0.5f, 0}, {0, -20}, {4, 40});
  decor(string, engine::Color::white, engine::ImageShape::Rect);
  balloonArt(holder, kMarkerBalloon);
  element("Center", holder.transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  return holder;
}

engine::AnimationCurve shrinkCurve() {
  // Holds most of its size, then shrinks ever faster: the label reads before it goes.
  return engine::AnimationCurve{{0, 0, 0, 0}, {1, 1, 2.2f, 0}};
}

// A "+N" label: white in a dark ring (the balloons' letters' ring) over a soft shadow,
// legible on the sky and on every balloon.
engine::GameObject& pointLabel() {
  auto& root = engine::createRectObject("Point");
  root.rectTransform()->setSizeDelta({220, 110});
  auto& shadow = element("Shadow", root.transform(), {0.5f, 0.5f}, {4, -5}, {220, 110});
  label(shadow, "+1", 76, kShadow);
  auto& text = label(stretch("Text", root.transform()), "+1", 76, engine::Color::white);
  text.outline = 0.06f;
  text.outlineColor = ColorController::kDarkText;
  return root;
}

// A caption over a large number, centred in `panelObject`.
engine::Text& captionedNumber(engine::GameObject& panelObject, const char* name,
                              const std::string& caption, engine::Color captionColor, float width) {
  label(element("Caption", panelObject.transform(), {0.5f, 0.5f}, {0, 36}, {width, 50}), caption,
        38, captionColor);
  return label(element(name, panelObject.transform(), {0.5f, 0.5f}, {0, -24}, {width, 76}), "0", 66,
               engine::Color::white);
}

// The point labels' two layers: both cover the safe area, so an anchored position means
// the same place in each. The overlay sits above the bars and under the screens.
void pointCanvases(ScoreBoard& board, const UiParts& ui) {
  engine::Transform& safe = ui.safeArea->transform();
  auto& camera = stretch("PointCanvas", safe);
  auto& overlay = stretch("PointOverlay", safe);
  if (ui.gameOverNormal) {
    const int screens = ui.gameOverNormal->transform().getSiblingIndex();
    camera.transform().setSiblingIndex(screens);
    overlay.transform().setSiblingIndex(screens + 1);
  }
  board.cameraCanvas = &camera.transform();
  board.overlayCanvas = &overlay.transform();
}

}  // namespace

ProgressBar& buildProgressBar(const FieldParts&, const UiParts& ui) {
  auto& progress = engine::createGameObject("ProgressBarController").addComponent<ProgressBar>();
  progress.progressBar = ui.progressBar;
  engine::Transform& root = ui.progressBar->transform();

  auto& track =
      element("Track", root, {0.5f, 0.5f}, {0, kTrackY}, {2 * kTrackHalfWidth, kTrackHeight});
  decor(track, kTrack, engine::ImageShape::RoundedRect, kTrackHeight / 2);
  auto& fill = decor(stretch("Fill", track.transform()), Counter::kActiveColor,
                     engine::ImageShape::RoundedRect, kTrackHeight / 2);
  fill.filled = true;
  fill.fillAmount = 0;
  progress.bar = &fill;

  progress.startPoint = &point("StartPoint", root, -kTrackHalfWidth).transform();
  progress.endPoint = &point("EndPoint", root, kTrackHalfWidth).transform();
  // The balloon's string passes behind the markers.
  auto& balloon = slidingBalloon(root);
  progress.balloon = &balloon.transform();
  progress.center = balloon.transform().find("Center");
  progress.numberHolder = &stretch("Numbers", root).transform();
  progress.counterTemplate = counterTemplate;
  return progress;
}

void buildScoreBoard(const FieldParts&, const UiParts& ui) {
  auto& board = engine::createGameObject("ScoreBoard").addComponent<ScoreBoard>();
  engine::Transform& topBar = *ui.level->transform().parent();

  // Drawn after the level indicator, at its place: it covers it until the screens
  // remove the indicator at the first endless game.
  auto& score = element("ScorePanel", topBar, {0, 0.5f}, {130, 0}, kScorePanel);
  decor(score, kPanel, engine::ImageShape::RoundedRect, 28);
  board.display =
      &captionedNumber(score, "ScoreDisplay", Text("score"), engine::Color::white, kScorePanel.x);
  score.setActive(false);
  board.scoreBoard = &score;

  auto& high = element("HighScorePanel", topBar, {0.5f, 0.5f}, {0, 0}, kHighScorePanel);
  decor(high, kPanel, engine::ImageShape::RoundedRect, 28);
  board.highScoreDisplay =
      &captionedNumber(high, "HighScoreDisplay", Text("high-score"), kGold, kHighScorePanel.x);
  board.highScore = &high;

  if (ui.gameOverEndless)
    board.endScore = &label(
        element("EndScore", ui.gameOverEndless->transform(), {0.5f, 0.5f}, {0, 40}, {1000, 200}),
        "0", 150, engine::Color::white);

  pointCanvases(board, ui);
  board.pointTemplate = pointLabel;
  board.shrink = shrinkCurve();
}

}  // namespace letterloft::scene
