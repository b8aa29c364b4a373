#pragma once
// The parts of the "Game" scene, built in three steps (game_scene_field.cpp: the world;
// game_scene_ui.cpp: the canvas; game_scene.cpp: the game's components, created in wake
// order and wired to the parts).
//
// World layout (the camera sees y -10..10 and x -5.625..5.625 of a 9:16 picture):
//   y  8.3 .. 10     top bar: level, progress bar, words done (canvas); the ceiling's
//                    lower face at 8.3
//   y -7.1 .. 8.3    the field: balloons pop in at y -6.4, rise and pile up under the
//                    ceiling; walls just outside the picture keep them in view
//   y -6.35          the thorn's tips and red line (it rises 1 unit per wrong word)
//   y -10 .. -6.7    the meter row with the remove-letter button, and the word bar under
//                    it (canvas; on a 1080 x 1920 phone at 420 dpi, the tallest of them)
#include "engine/core/math.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace letterloft {

class AnimationController;
class SafeArea;

namespace scene {

// World units.
// Spawn x is drawn in [-5, 5] on a 9:16 screen (narrower on a narrower screen).
inline constexpr float kFieldHalfWidth = 5.0f;
inline constexpr float kCeilingY = 8.3f;        // the ceiling's lower face
// The spike tips and the red line: a third of a unit above the meter row on the phone
// whose bottom bars reach highest into the world (1080 x 1920 at 420 dpi).
inline constexpr float kThornTipY = -6.35f;
// Balloons appear this far above the red line: a full-size balloon (radius 0.855 x 0.77 =
// 0.66, 0.74 at the top of its pop-in swell) then clears it while it grows in and rises.
inline constexpr float kSpawnAboveThorn = 0.9f;

// Canvas units (1080 x 1920 reference, one unit a pixel on a 1080-wide phone). The bottom
// of the interface: the word bar's tiles along the bottom edge, and above it the meter row,
// whose meters and remove-letter button are 48 dp targets even at 420 dpi (126 pixels).
inline constexpr float kWordBarHeight = 176;
inline constexpr float kMeterRowHeight = 128;
inline constexpr float kMeterRowMargin = 16;  // from the screen's sides
inline constexpr engine::Vec2 kRemoveButton{176, 128};

struct FieldParts {
  engine::GameObject* ceiling = nullptr;
  engine::GameObject* top = nullptr;
  engine::GameObject* bottom = nullptr;
  engine::GameObject* left = nullptr;
  engine::GameObject* right = nullptr;
  engine::GameObject* spawnMarker = nullptr;  // the spawner's `minus8`
  engine::GameObject* thorn = nullptr;
  engine::Transform* thornLine = nullptr;
  engine::SpriteRenderer* redLine = nullptr;
};

struct UiParts {
  SafeArea* safeArea = nullptr;
  // The top bar's background, stretched down to the field's ceiling.
  engine::GameObject* topBarBackground = nullptr;
  // Word bar.
  engine::GameObject* wordBar = nullptr;
  engine::RectTransform* wordHolder = nullptr;
  engine::RectTransform* letterHolder = nullptr;
  engine::Text* wordCount = nullptr;
  // Top bar.
  engine::GameObject* level = nullptr;
  engine::Text* levelDisplay = nullptr;
  engine::GameObject* progressBar = nullptr;
  engine::GameObject* pauseButton = nullptr;
  // Screens.
  engine::GameObject* startScreen = nullptr;
  engine::CanvasGroup* startGroup = nullptr;
  engine::Text* menuHeader = nullptr;
  engine::Text* menuAmount = nullptr;
  engine::GameObject* winScreen = nullptr;
  engine::Text* levelText = nullptr;
  engine::GameObject* gameOverNormal = nullptr;
  engine::GameObject* gameOverEndless = nullptr;
  AnimationController* splashNormal = nullptr;
  AnimationController* splashEndless = nullptr;
  engine::GameObject* normalAdRestart = nullptr;
  engine::GameObject* normalNoAdRestart = nullptr;
  engine::GameObject* endlessAdRestart = nullptr;
  engine::GameObject* endlessNoAdRestart = nullptr;
  // The pause screen and its two switches (background and label each).
  engine::GameObject* pauseScreen = nullptr;
  engine::GameObject* quitButton = nullptr;
  engine::Image* soundSwitch = nullptr;
  engine::Text* soundLabel = nullptr;
  engine::Image* vibrationSwitch = nullptr;
  engine::Text* vibrationLabel = nullptr;
};

FieldParts buildField();
UiParts buildUi();

}  // namespace scene

}  // namespace letterloft
