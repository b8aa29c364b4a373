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
//   y -7.1           the thorn's tips and red line (it rises 1 unit per wrong word)
//   y -10 .. -7.9    the word bar and the remove-letter button (canvas)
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
inline constexpr float kThornTipY = -7.1f;      // the spike tips and the red line
// Balloons appear this far above the red line: a full-size balloon (radius 0.6 x 0.77 =
// 0.46) then clears it by a quarter unit while it grows in and starts to rise.
inline constexpr float kSpawnAboveThorn = 0.7f;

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
  engine::Image* soundSwitch = nullptr;
  engine::Text* soundLabel = nullptr;
  engine::Image* vibrationSwitch = nullptr;
  engine::Text* vibrationLabel = nullptr;
};

FieldParts buildField();
UiParts buildUi();

}  // namespace scene

}  // namespace letterloft
