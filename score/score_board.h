#pragma once
// The endless mode's score board: every popped balloon is worth its own score, every
// found word points that grow with its length, and the best score ever reached is
// stored (at every gain that beats it, not only at the end of a game). The running
// score pulses at every change; a "+N" label floats up from each popped balloon.
//
// In the normal (level) mode the score board does not exist: when it starts it destroys
// its panels and itself, so nothing is counted, no label floats and the high score is
// never written.
#include <array>
#include <memory>
#include <string>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/loop/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace kit {
class Move;
}

namespace letterloft {

class Balloon;

class ScoreBoard final : public engine::Component {
 public:
  static ScoreBoard* Instance;
  // Factor applied to every score gain; 1 when the component wakes.
  static float Multiplier;
  // Points for a found word of 3, 4, ... 9, 10+ letters (n*n - n + 1, n = length - 2).
  static constexpr std::array<int, 8> Scores{1, 3, 7, 13, 21, 31, 43, 57};
  // Seconds of real time of a point label's rise (and shrink), and its rise in canvas
  // units of the overlay.
  static constexpr float kPointTime = 0.7f;
  static constexpr float kPointRise = 200.0f;
  // The pulse: up to this scale and back, each half this many real seconds.
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseTime = 0.1f;

  // Scene references (authored). The canvases are scene-owned rectangles that live as
  // long as this component: a point label is placed in `cameraCanvas` at the balloon,
  // then moved to `overlayCanvas` (drawn over the field) at the same anchored position.
  engine::Transform* cameraCanvas = nullptr;
  engine::Transform* overlayCanvas = nullptr;
  // The score panel (shown in the endless mode) and the high-score panel.
  engine::Ref<engine::GameObject> scoreBoard;
  engine::Ref<engine::GameObject> highScore;
  // A floating point label; every Text in it shows the points.
  engine::Template pointTemplate;
  // The running score, the score on the end screen, the high score.
  engine::Ref<engine::Text> display;
  engine::Ref<engine::Text> endScore;
  engine::Ref<engine::Text> highScoreDisplay;
  // A point label's scale from 1 to 0 over its rise (empty: linear).
  engine::AnimationCurve shrink;

  // Stored "high_score", 0 when absent.
  [[nodiscard]] static int GetHighScore();
  static void SetHighScore(int s);
  // Stores `s` when it beats the stored high score; true when it did.
  static bool CheckHighScore(int s);

  // The score of the current game.
  [[nodiscard]] int score() const { return _score; }

  void init();
  void handleNewGame();
  void handleBallonPopped(Balloon& b);
  void handleWordFound(const std::u32string& word);
  void addScore(int s);
  void spawnPoint(Balloon& balloon);
  void updateDisplay();
  void updateHighScore();

  // "+" and Multiplier x points: "+1", "+1.5" (no fraction when whole).
  [[nodiscard]] static std::string pointText(int points);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void pulse();

  int _score = 0;
  engine::EventToken _popToken = 0;
  bool _subscribedToPops = false;
  // The running half of the pulse: a new change stops it, so two quick gains do not
  // fight over the display's scale.
  std::shared_ptr<kit::Move> _pulse;
};

}  // namespace letterloft
