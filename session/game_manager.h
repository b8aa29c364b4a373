#pragma once
// The game session: one play session of the game scene, from a new game to a win or a
// game over. It makes the level plan, keeps the playing flag, and puts the board, the
// screens and the rest of the game through their steps in a fixed order; everyone else
// learns of those moments through the four session events.
//
// All delayed steps go through kit::Moves::executeWithDelay and count real time, so they
// keep their length while the game's time is slowed or stopped. A step that belongs to the
// game in play (the next word, a wrong word's clear, the win) is scheduled through
// ScheduleStep: a loss, a win or another game drops it before it runs. A game is decided
// once: after its last word it is won, and a red-line touch no longer counts; after a loss
// nothing of it goes on but the end-of-game bursts.
#include <array>
#include <cstdint>
#include <functional>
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
  // True from a new game or resume until the level's last word (the win is then decided)
  // or a game over.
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
  // win. Only while playing: a finished game takes no further word.
  void sectionCompleted();
  // Ends the level as won: once per game, whether it comes from the last word or from the
  // developer button; a game already lost or won is left as it is.
  void gameWin();
  // Ends the game as lost, only while it is being played.
  void gameOver();
  // Runs `step` after `delay` seconds of real time, unless the game in play when it was
  // scheduled has ended, or another has started, by then. Without a session (a scene built
  // without one) the step simply runs after the delay.
  static void ScheduleStep(std::function<void()> step, float delay);
  // The three lengths of the stored level's band (the last band past the table).
  [[nodiscard]] std::array<int, 3> getWordLengths() const;
  // Moves the ceiling down by the part of the field that the unsafe top band covers.
  void arrangeTop();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // Drops every step scheduled so far.
  void endSteps() { ++_steps; }
  void startPlaying();

  // Counts the games' starts and ends; a scheduled step runs only if it is unchanged.
  std::uint64_t _steps = 0;
  // The last word is found and the win is due (IsPlaying is already false).
  bool _winPending = false;
};

}  // namespace letterloft
