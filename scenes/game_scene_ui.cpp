#include "scenes/game_scene.h"

#include "scenes/scene_parts.h"
#include "scenes/screens.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "field/color_controller.h"
#include "game/power_colors.h"
#include "kit/scale_button.h"
#include "language/interface_texts.h"
#include "language/language_controller.h"
#include "ui/animation_controller.h"
#include "ui/click_listener.h"
#include "ui/confetti.h"
#include "ui/pause_controller.h"
#include "field/color_controller.h"
#include "language/interface_texts.h"
#include "ui/safe_area.h"

namespace letterloft::scene {

namespace {

// Canvas units (1080 x 1920; 96 to a world unit).
// The bottom band holds the word bar's tiles, below the meter row (game_scene_powerups.cpp)
// that also holds the remove-letter button.
constexpr float kBottomBand = kWordBarHeight;
// How far the top bar reaches above the safe area: more than any notch or status bar.
constexpr float kTopBleed = 600;
// The top band above the ceiling: (10 - 8.3) x 96.
constexpr float kTopBand = (10.0f - kCeilingY) * kCanvasUnitsPerWorldUnit;
// The tiles fill 88 % of the holder's width over six slots (seven for a seven-letter word
// or the skip button): the whole width gives tiles of 152 units (130 at seven slots), at
// least 48 dp on a 420 dpi phone however long the word.
constexpr float kWordHolderWidth = kCanvasWidth - 40;
constexpr float kWordHolderHeight = 160;
// Screen buttons: large, thumb-sized pills.
constexpr engine::Vec2 kScreenButton{620, 160};
// Presses within a second of the last one are ignored (double taps on a screen button).
constexpr float kButtonGuard = 1.0f;

const engine::Color kScreenShade{0.1f, 0.14f, 0.24f, 0.82f};
// The card under a screen's title and buttons: white titles read on it at 14:1 or more.
// Opaque, in the colour it had when a twentieth of the shade showed through it: nothing
// under it needs drawing through it.
const engine::Color kCard{0.072f, 0.093f, 0.174f, 1};
constexpr float kCardWidth = 940;
// The remove button's red: its white label reads at 5:1.
const engine::Color kRed{0.78f, 0.2f, 0.22f, 1};
// The pause button: a round press area of at least 48 dp on every screen shape (140
// canvas units are 53 dp on a 1080-pixel-wide phone at 420 dpi), with two light bars.
constexpr float kPauseButtonSize = 140;
const engine::Color kPauseButton{0.26f, 0.32f, 0.47f, 1};
// The pause screen's switches and buttons.
constexpr engine::Vec2 kSwitchButton{620, 130};

// The handlers live on the ClickListener, made after the interface; a press looks it up.
template <void (ClickListener::*Handler)()>
void click() {
  if (ClickListener::Instance) (ClickListener::Instance->*Handler)();
}

// The same for the pause, made after the interface too.
template <void (PauseController::*Handler)()>
void pauseClick() {
  if (PauseController::Instance) (PauseController::Instance->*Handler)();
}

engine::Image& decor(engine::GameObject& on, engine::Color c, float corner = 0) {
  auto& img = panel(on, c, corner);
  img.raycastTarget = false;  // decoration: presses pass to the field
  return img;
}

// A band anchored along the top or bottom edge of its parent.
engine::GameObject& band(const char* name, engine::Transform& parent, bool top, float height) {
  auto& go = engine::createRectObject(name, &parent);
  auto* rt = go.rectTransform();
  const float y = top ? 1.0f : 0.0f;
  rt->setAnchors({0, y}, {1, y});
  rt->setPivot({0.5f, y});
  rt->setSizeDelta({0, height});
  rt->setAnchoredPosition({0, 0});
  return go;
}

void buildTopBar(engine::Transform& root, UiParts& ui) {
  auto& bar = band("TopBar", root, true, kTopBand);
  // The background reaches down to the world's ceiling (BarToCeiling, wired by the game
  // scene), so bar and ceiling meet in one edge where the balloons stop, on every screen.
  auto& back = band("Background", bar.transform(), true, kTopBand);
  decor(back, kBand);
  ui.topBarBackground = &back;
  // Up past the top of the safe area (a notch, a status bar), outside the camera's view.
  auto& above = engine::createRectObject("TopBarAbove", &bar.transform());
  above.rectTransform()->setAnchors({0, 1}, {1, 1});
  above.rectTransform()->setPivot({0.5f, 0});
  above.rectTransform()->setSizeDelta({0, kTopBleed});
  above.rectTransform()->setAnchoredPosition({0, 0});
  decor(above, kBand);
  auto& level = element("Level", bar.transform(), {0, 0.5f}, {120, 0}, {200, 140});
  label(element("Caption", level.transform(), {0.5f, 0.5f}, {0, 35}, {200, 50}), Text("level"), 40,
        engine::Color::white);
  ui.levelDisplay =
      &label(element("LevelDisplay", level.transform(), {0.5f, 0.5f}, {0, -25}, {200, 70}), "1", 64,
             engine::Color::white);
  ui.level = &level;

  // The bar's track, fill, sliding balloon and numbered markers are authored with the
  // progress bar (game_scene_score.cpp), inside this area.
  // A little left of the middle, leaving the right end to the count and the pause button.
  ui.progressBar =
      &element("ProgressBar", bar.transform(), {0.5f, 0.5f}, {-60, 0}, {560, kTopBand});

  // The words done, "found/planned": beside the progress bar in the normal mode, and still
  // there in the endless mode, where the bar is hidden and the count is a plain number of
  // words.
  ui.wordCount = &label(element("WordCount", bar.transform(), {1, 0.5f}, {-240, 0}, {150, 100}),
                        "0/3", 60, engine::Color::white);

  // At the right end, under the thumb of a right hand.
  const float pauseX = -20 - kPauseButtonSize / 2;
  auto& pause = button("PauseButton", bar.transform(), {1, 0.5f}, {pauseX, 0},
                       {kPauseButtonSize, kPauseButtonSize}, "", kPauseButton,
                       pauseClick<&PauseController::pause>, 0);
  for (float x : {-16.0f, 16.0f})
    decor(element("Bar", pause.transform(), {0.5f, 0.5f}, {x, 0}, {18, 56}), engine::Color::white,
          4);
  ui.pauseButton = &pause.gameObject();
}

// The word bar along the bottom: the tiles' holder across its width. The remove-letter
// button sits at the right end of the meter row above it (a 48 dp target).
void buildWordBar(engine::Transform& root, UiParts& ui) {
  auto& bar = band("WordBar", root, false, kBottomBand);
  decor(bar, kBand);
  auto& holder = element("WordHolder", bar.transform(), {0.5f, 0.5f}, {0, 0},
                         {kWordHolderWidth, kWordHolderHeight});
  auto& letters = stretch("LetterHolder", holder.transform());
  auto& layout = letters.addComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 12;  // a visible gap between tiles
  layout.childAlignCenter = true;
  ui.wordBar = &bar;
  ui.wordHolder = holder.rectTransform();
  ui.letterHolder = letters.rectTransform();

  // At the right end of the meter row (laid out over the middle 1080 units, as the tiles
  // are), lifted into it from the bar's top edge.
  button("RemoveLetterButton", bar.transform(), {0.5f, 1},
         {kCanvasWidth / 2 - kMeterRowMargin - kRemoveButton.x / 2, kMeterRowHeight / 2}, kRemoveButton,
         Text("remove"), kRed, click<&ClickListener::onRemoveLetterClicked>, 0);
}

engine::GameObject& screen(const char* name, engine::Transform& root, bool active) {
  auto& s = stretch(name, root);
  // A shade that takes presses, so nothing on the field is hit while a screen shows.
  panel(s, kScreenShade);
  s.setActive(active);
  return s;
}

// Screen texts carry a dark ring: the game-over splash flies its balloons behind them, and
// white alone on an orange balloon would not read.
engine::Text& heading(engine::GameObject& screen, const char* name, const std::string& text,
                      float y, float size) {
  auto& t = label(element(name, screen.transform(), {0.5f, 0.5f}, {0, y}, {1000, size * 1.4f}),
                  text, size, engine::Color::white);
  t.outline = 0.06f;
  t.outlineColor = {kCard.r, kCard.g, kCard.b, 1};
  return t;
}

// A rounded card from `top` down to `bottom` (canvas units from the screen's centre), under
// everything the screen holds.
void card(engine::GameObject& screen, float top, float bottom) {
  auto& c = element("Card", screen.transform(), {0.5f, 0.5f}, {0, (top + bottom) / 2},
                    {kCardWidth, top - bottom});
  decor(c, kCard, 56);
  c.transform().setAsFirstSibling();
}

// The start screen's logo: a bunch of balloons, one of each colour, over the title.
void logoBalloons(engine::GameObject& screen, float y) {
  const auto colors = ColorController::DefaultColors();
  // Upright: a picture turned in the plane is drawn without smoothing by software renderers.
  for (BallonColor c : colorsInLogoOrder()) {
    const engine::Vec2 at = powerColor(c).logoPlace;
    auto& b = element("LogoBalloon", screen.transform(), {0.5f, 0.5f}, {at.x, y + at.y}, {96, 119});
    balloonArt(b, colors.at(c));
  }
}

void buildStartScreen(engine::Transform& root, UiParts& ui) {
  auto& s = screen(screenName(Screen::Start), root, true);
  ui.startGroup = &s.addComponent<engine::CanvasGroup>();
  card(s, 660, -400);
  logoBalloons(s, 560);
  heading(s, "Title", "Letterloft", 420, 130);
  ui.menuHeader = &heading(s, "Header", Text("level"), 170, 64);
  ui.menuAmount = &heading(s, "Amount", "1", 60, 110);
  button("PlayButton", s.transform(), {0.5f, 0.5f}, {0, -260}, kScreenButton, Text("play"), kGreen,
         click<&ClickListener::onPlayClicked>, kButtonGuard);
  // The language switch under the card: the language's own name; a press goes to the next.
  button("LanguageButton", s.transform(), {0.5f, 0.5f}, {0, -500}, {560, 110},
         Text("language") + ": " + LanguageController::SelectedInfo().name, kOrange,
         click<&ClickListener::onLanguageClicked>, kButtonGuard);
  ui.startScreen = &s;
}

// A switch: a pill whose colour and label say on or off (the controller sets both).
void pauseSwitch(engine::GameObject& s, const char* name, float y, void (*onClick)(),
                 engine::Image*& background, engine::Text*& text) {
  auto& b =
      button(name, s.transform(), {0.5f, 0.5f}, {0, y}, kSwitchButton, "", kGreen, onClick, 0);
  background = b.gameObject().getComponent<engine::Image>();
  for (auto& child : b.gameObject().children())
    if (child->name == "Label") text = child->getComponent<engine::Text>();
}

// Over everything in play; its shade takes every press while it shows.
void buildPauseScreen(engine::Transform& root, UiParts& ui) {
  auto& s = screen(screenName(Screen::Pause), root, false);
  card(s, 560, -560);
  heading(s, "Title", Text("pause.title"), 420, 96);
  pauseSwitch(s, "SoundSwitch", 200, pauseClick<&PauseController::toggleSound>, ui.soundSwitch,
              ui.soundLabel);
  pauseSwitch(s, "VibrationSwitch", 30, pauseClick<&PauseController::toggleVibration>,
              ui.vibrationSwitch, ui.vibrationLabel);
  button("ResumeButton", s.transform(), {0.5f, 0.5f}, {0, -200}, kScreenButton, Text("pause.resume"), kGreen,
         pauseClick<&PauseController::resume>, 0);
  ui.quitButton = &button("QuitButton", s.transform(), {0.5f, 0.5f}, {0, -400}, kSwitchButton,
                          Text("pause.quit"), kRed, pauseClick<&PauseController::quit>, 0)
                       .gameObject();
  ui.pauseScreen = &s;
}

void buildWinScreen(engine::Transform& root, UiParts& ui) {
  auto& s = screen(screenName(Screen::Win), root, false);
  card(s, 500, -400);
  auto& confetti = stretch("Confetti", s.transform()).addComponent<Confetti>();
  for (const auto& [key, c] : ColorController::DefaultColors()) confetti.colors.push_back(c);
  confetti.colors.push_back({1.0f, 0.85f, 0.3f, 1});
  heading(s, "Title", Text("win.title"), 380, 110);
  heading(s, "Caption", Text("level"), 170, 64);
  ui.levelText = &heading(s, "LevelText", "1", 60, 110);
  heading(s, "Done", Text("win.done"), -40, 56);
  button("NextLevelButton", s.transform(), {0.5f, 0.5f}, {0, -260}, kScreenButton, Text("win.next"),
         kGreen, click<&ClickListener::onNextLevelClicked>, kButtonGuard);
  ui.winScreen = &s;
}

// One game-over screen: the rewarded try-again and the plain restart share a place; the
// screens show one of them.
engine::GameObject& buildGameOver(const char* name, engine::Transform& root,
                                  const std::string& caption, AnimationController*& splash,
                                  engine::GameObject*& adRestart,
                                  engine::GameObject*& noAdRestart) {
  auto& s = screen(name, root, false);
  splash = &s.addComponent<AnimationController>();
  card(s, 500, -340);
  heading(s, "Title", Text("over.title"), 380, 110);
  heading(s, "Caption", caption, 200, 60);
  adRestart = &button("TryAgainButton", s.transform(), {0.5f, 0.5f}, {0, -200}, kScreenButton,
                      Text("over.try-again"), kOrange, click<&ClickListener::onTryAgainClicked>,
                      kButtonGuard)
                   .gameObject();
  // The video mark: this button plays an advert first.
  auto& mark = element("VideoMark", adRestart->transform(), {0, 0.5f}, {62, 0}, {72, 50});
  decor(mark, ColorController::TextColorOn(kOrange)).art = "video";
  for (auto& child : adRestart->children())
    if (child->name == "Label") child->rectTransform()->setAnchoredPosition({40, 0});
  noAdRestart =
      &button("RestartButton", s.transform(), {0.5f, 0.5f}, {0, -200}, kScreenButton,
              Text("over.restart"), kGreen, click<&ClickListener::onRestartClicked>, kButtonGuard)
           .gameObject();
  adRestart->setActive(false);
  return s;
}

}  // namespace

UiParts buildUi() {
  UiParts ui;
  auto& canvas = buildCanvas();
  // The panel that screen fitting anchors to the safe area (the whole screen until then).
  auto& safe = stretch("SafeArea", canvas.transform());
  ui.safeArea = &safe.addComponent<SafeArea>();
  buildTopBar(safe.transform(), ui);
  buildWordBar(safe.transform(), ui);
  // Screens last: later siblings draw on top and take presses first.
  ui.gameOverNormal = &buildGameOver(screenName(Screen::GameOverNormal), safe.transform(), Text("over.normal"),
                                     ui.splashNormal, ui.normalAdRestart, ui.normalNoAdRestart);
  ui.gameOverEndless = &buildGameOver(screenName(Screen::GameOverEndless), safe.transform(), Text("over.endless"),
                                      ui.splashEndless, ui.endlessAdRestart, ui.endlessNoAdRestart);
  buildWinScreen(safe.transform(), ui);
  buildStartScreen(safe.transform(), ui);
  buildPauseScreen(safe.transform(), ui);
  return ui;
}

}  // namespace letterloft::scene
