#pragma once
// The parts of the scenes that each subsystem authors in its own file, so the scene
// builders (scenes.cpp, game_scene.cpp) stay a list of steps in wake order.
//
//   game_scene_score.cpp     progress bar (normal mode) and score board (endless mode)
//   game_scene_powerups.cpp  the four meters, the announcement, the tip, the skip button
//   game_scene_tutorial.cpp  the tutorial panels and the hand
//   game_scene_fit.cpp       screen fitting, banner backdrop, popup host, developer toggles
//   ad_scene_parts.cpp       the ad manager (lives for the process)
//   service_scene_parts.cpp  analytics and the social SDK start-up
#include "scenes/game_scene.h"

namespace letterloft {

class ProgressBar;

namespace scene {

// Game scene, in this order (see buildGameScene).
// Screen fitting: after the canvas and camera exist, before any game component wakes.
void buildScreenFitting(const FieldParts& field, UiParts& ui);
// The progress bar is wired into the board coordinator, so it comes before it.
ProgressBar& buildProgressBar(const FieldParts& field, const UiParts& ui);
void buildScoreBoard(const FieldParts& field, const UiParts& ui);
void buildPowerUps(const FieldParts& field, const UiParts& ui);
void buildTutorials(const FieldParts& field, const UiParts& ui);
// After the screens: the developer toggles (only with --dev) and the popup host.
void buildDeveloperParts(const FieldParts& field, const UiParts& ui);
void buildGameServices(const FieldParts& field, const UiParts& ui);

// Loading scene: the process-long services.
void buildAdServices();

}  // namespace scene

}  // namespace letterloft
