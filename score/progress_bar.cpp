#include "score/progress_bar.h"

#include "engine/core/static_reset.h"
#include "game/game_config.h"

namespace letterloft {

ProgressBar* ProgressBar::Instance = nullptr;

ENGINE_STATIC_RESET(ProgressBar) { ProgressBar::Instance = nullptr; }

void ProgressBar::awake() { Instance = this; }

void ProgressBar::start() {
  if (progressBar) progressBar->setActive(GameConfig::Mode == GameType::Normal);
}

void ProgressBar::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace letterloft
