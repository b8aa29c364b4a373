#pragma once
// The game session: one play session of the game scene, from a new game to a win or a
// game over. It makes the level plan, keeps the playing flag, and puts the board, the
// screens and the rest of the game through their steps in a fixed order; everyone else
// learns of those moments through the four session events.
//
// All delayed steps go through kit::Moves::executeWithDelay and count real time, so they
// keep their length while the game's time is slowed or stopped. Scheduled steps are never
// cancelled by later ones.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/game.h"
#include "game/length_data.h"

namespace letterloft {

class SafeArea;
class ColorController;

class GameManager final : public engine::Component {
 public:
  // Seconds of real time from the last word of a level to the win, and from a game over
  // to its screen.
  static constexpr float kOutcomeDelay = 1.3f;
  // Seconds of real time from a found word to the next word's bar.
  static constexpr float kNextWordDelay = 0.5f;
  // Seconds after start before the top of the field is fitted to the safe area (the
  // screen fitting has settled by then).
  static constexpr float kArrangeTopDelay = 1.0f;

  static GameManager* Instance;
  // The current level plan; replaced at every new game and kept on resume.
  static std::unique_ptr<letterloft::Game> Game;
  // True from a new game or resume until a win or a game over.
  static bool IsPlaying;

  // Scene references (authored). The markers' vertical distance is the field's height;
  // `ceiling` is moved down once by arrangeTop.
  engine::Ref<SafeArea> safeArea;
  engine::Ref<engine::GameObject> top;
  engine::Ref<engine::GameObject> bottom;
  engine::Ref<engine::GameObject> ceiling;
  // Only held here; balloons read it.
  engine::Ref<ColorController> colorCont;
  // The level bands, in order (authored; the game's own table by default).
  std::vector<LengthData> lengthDatas = LengthData::DefaultBands();

  // Session events; subscribers append their handlers when they start.
  engine::Event<> onNewGame;
  engine::Event<> onGameOver;
  engine::Event<> onGameWin;
  engine::Event<> onResume;

  // Starts a game at the stored level.
  void newGame();
  void restart();
  void nextLevel();
  // Continues the same plan after a rewarded ad: same found words and word length, a
  // fresh board.
  void resume();
  // A word was found or skipped: advances the plan, then schedules the next word or the
  // win.
  void sectionCompleted();
  void gameWin();
  void gameOver();
  // The three lengths of the stored level's band (the last band past the table).
  [[nodiscard]] std::array<int, 3> getWordLengths() const;
  // Moves the ceiling down by the part of the field that the unsafe top band covers.
  void arrangeTop();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace letterloft
