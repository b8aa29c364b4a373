#include "scenes/game_scene.h"

#include "scenes/scene_hooks.h"
#include "scenes/scene_parts.h"
#include "score/progress_bar.h"
#include "scenes/scenes.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/curve.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/physics/physics_world.h"
#include "field/balloon_generator.h"
#include "field/balloon_template.h"
#include "field/color_controller.h"
#include "field/layers.h"
#include "field/thorn.h"
#include "field/touch_controller.h"
#include "game/asset_dirs.h"
#include "session/board_controller.h"
#include "session/game_manager.h"
#include "kit/color_manager.h"
#include "kit/moves.h"
#include "ui/animation_controller.h"
#include "ui/back_button_controller.h"
#include "ui/click_listener.h"
#include "ui/pause_controller.h"
#include "ui/safe_area.h"
#include "ui/sound_manager.h"
#include "ui/ui_controller.h"
#include "word/word_controller.h"
#include "word/word_feedback.h"
#include "ui/bar_to_ceiling.h"
#include "word/word_letter.h"

namespace letterloft {

namespace {

const engine::Color kTile{1, 1, 1, 0.95f};

// A balloon's appearance (0.5 s): a quick swell past full size, then a settle, so it
// seems to inflate rather than scale.
engine::AnimationCurve balloonPopIn() {
  return {{0, 0, 0, 3.2f}, {0.6f, 1.12f, 0, 0}, {1, 1, 0, 0}};
}

// One tile of the word bar. The bar sets its size; the letter's text fills it.
engine::GameObject& letterTile() {
  auto& tile = engine::createRectObject("Letter");
  auto& bg = tile.addComponent<engine::Image>();
  bg.shape = engine::ImageShape::RoundedRect;
  bg.cornerRadius = 18;
  bg.color = kTile;
  bg.raycastTarget = false;
  auto& letter = tile.addComponent<WordLetter>();
  letter.bg = &bg;
  // Opening: up to 110 % at 70 % of the time, then settle; a landing letter bounces
  // the tile out and back once.
  letter.popIn = engine::AnimationCurve{{0, 0, 0, 2.5f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}};
  letter.bouncing = engine::AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  scene::stretch("Center", tile.transform());
  auto& text = scene::stretch("Text", tile.transform()).addComponent<engine::Text>();
  // Capitals 61 units high (Andika's are 0.725 em): 40 % of a six-slot tile (152 units),
  // 47 % of a seven-slot one.
  text.fontSize = 84;
  text.color = scene::kInk;
  letter.display = &text;
  return tile;
}

// Where popped letters fly: over the whole safe area, above the bars (the word bar and the
// meters) and under the screens, which come after it.
engine::RectTransform* letterFlightLayer(const scene::UiParts& ui) {
  auto& layer = scene::stretch("LetterFlight", ui.safeArea->transform());
  if (ui.gameOverNormal)
    layer.transform().setSiblingIndex(ui.gameOverNormal->transform().getSiblingIndex());
  return layer.rectTransform();
}

template <class T>
T& component(const char* objectName) {
  return engine::createGameObject(objectName).addComponent<T>();
}

}  // namespace

// Components wake in creation order: the tween host first (others schedule on it from
// their start), the session before the screens read the mode it sets, and the spawner
// before the board coordinator, whose wake subscribes to the pop event that the
// spawner's wake empties.
// The balloons' red-line detectors meet the red line and nothing else; without this, every
// pair of neighbours in the pile makes three more contacts that Box2D checks each step.
void setCollisionMatrix() {
  auto& physics = engine::Engine::current().physics();
  for (int layer = 0; layer < 32; ++layer)
    physics.setLayerCollision(Layers::BalloonTrigger, layer, layer == Layers::RedLine);
}

void buildGameScene() {
  setCollisionMatrix();
  scene::buildCamera();
  auto& moves = component<kit::Moves>("Moves");
  moves.popIn = balloonPopIn();
  // The host of colour transitions and fades (the word bar's wrong-word flash, the
  // tutorial hand, the slow-down glow).
  component<kit::ColorManager>("ColorManager");

  const scene::FieldParts field = scene::buildField();
  scene::UiParts ui = scene::buildUi();
  scene::buildScreenFitting(field, ui);

  auto& colors = component<ColorController>("ColorController");
  // Red, orange, purple and blue (the power-up colours), apart from each other and from
  // the sky; the template's glyph and string shaders tint from these.
  colors.materialDict = ColorController::DefaultColors();
  engine::createGameObject("SoundManager").addComponent<SoundManager>(AssetDirs::assets() / "sounds");

  auto& session = component<GameManager>("GameManager");
  session.safeArea = ui.safeArea;
  session.top = field.top;
  session.bottom = field.bottom;
  session.ceiling = field.ceiling;
  auto& barEdge = ui.topBarBackground->addComponent<BarToCeiling>();
  barEdge.ceiling = &field.ceiling->transform();
  barEdge.ceilingHalfHeight = (10.0f - scene::kCeilingY) / 2;
  session.colorCont = &colors;
  // The level bands: GameManager's own table (level 0 plays three 3-letter words, the
  // words grow band by band to 7 letters).
  session.lengthDatas = LengthData::DefaultBands();

  component<TouchController>("TouchController");

  auto& spawner = component<BalloonGenerator>("BalloonGenerator");
  spawner.left = field.left;
  spawner.right = field.right;
  spawner.minus8 = field.spawnMarker;
  spawner.balloonTemplate = makeBalloonTemplate();

  auto& thorn = field.thorn->addComponent<Thorn>();
  thorn.thornTransform = field.thornLine;
  thorn.redLine = field.redLine;

  auto& word = ui.wordBar->addComponent<WordController>();
  word.wordCount = ui.wordCount;
  word.wordHolder = ui.wordHolder;
  // Tiles of at least 48 dp at seven slots on a 420 dpi phone (game_scene_ui.cpp).
  word.tileShare = 0.88f;
  word.letterHolder = ui.letterHolder;
  word.letterTemplate = letterTile;
  word.flightLayer = letterFlightLayer(ui);
  ui.wordBar->addComponent<WordFeedback>().holder = ui.letterHolder;
  // A flight's height follows p^2 (x moves linearly): a parabola that drops ever faster
  // into its tile. It stays in 0..1, since the same curve shapes the glyph's y scale.
  word.parabola = engine::AnimationCurve{{0, 0, 0, 0}, {1, 1, 2, 2}};

  auto& progress = scene::buildProgressBar(field, ui);

  auto& board = component<BoardController>("BoardController");
  board.balloonGenerator = &spawner;
  board.thorn = &thorn;
  board.wordController = &word;
  board.progressBar = &progress;

  scene::buildScoreBoard(field, ui);
  scene::buildPowerUps(field, ui);
  scene::buildTutorials(field, ui);

  auto& screens = component<UIController>("UIController");
  screens.startScreen = ui.startScreen;
  screens.canvasGroup = ui.startGroup;
  screens.menuHighScoreHeader = ui.menuHeader;
  screens.menuHighScoreAmount = ui.menuAmount;
  screens.level = ui.level;
  screens.levelDisplay = ui.levelDisplay;
  screens.winScreen = ui.winScreen;
  screens.levelText = ui.levelText;
  screens.gameOverNormal = ui.gameOverNormal;
  screens.gameOverEndless = ui.gameOverEndless;
  screens.splashNormal = ui.splashNormal;
  screens.splashEndless = ui.splashEndless;
  screens.normalAdRestart = ui.normalAdRestart;
  screens.normalNoAdRestart = ui.normalNoAdRestart;
  screens.endlessAdRestart = ui.endlessAdRestart;
  screens.endlessNoAdRestart = ui.endlessNoAdRestart;

  component<ClickListener>("ClickListener");
  auto& pause = component<PauseController>("PauseController");
  pause.pauseScreen = ui.pauseScreen;
  pause.soundSwitch = ui.soundSwitch;
  pause.soundLabel = ui.soundLabel;
  pause.vibrationSwitch = ui.vibrationSwitch;
  pause.vibrationLabel = ui.vibrationLabel;
  pause.quitButton = ui.quitButton;
  // The back key's one action; the screens install it (none yet).
  component<BackButtonController>("BackButtonController");
  scene::buildDeveloperParts(field, ui);
  scene::buildGameServices(field, ui);
}

}  // namespace letterloft
