/*
 * Makes the game objects that hold the progress bar and the score board. Only the progress bar
 * takes anything from the UI parts.
 */
#include "app/scene_hooks.h"
#include "engine/core/game_object.h"
#include "score/progress_bar.h"
#include "score/score_board.h"

namespace letterloft::scene {

ProgressBar& buildProgressBar(const FieldParts&, const UiParts& ui) {
  auto& progress = engine::createGameObject("ProgressBarController").addComponent<ProgressBar>();
  progress.progressBar = ui.progressBar;
  // Refers to the component just added, its bar already set.
  return progress;
}

void buildScoreBoard(const FieldParts&, const UiParts&) {
  engine::createGameObject("ScoreBoard").addComponent<ScoreBoard>();
}

}  // namespace letterloft::scene
