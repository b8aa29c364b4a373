#pragma once
// The board coordinator: groups the pieces of the play field (spawner, thorn, word bar,
// progress bar) and gives the session its board-wide steps. It also owns the penalty and
// bonus that move the bottom of the field and the thorn together, and wires every balloon
// pop to the word bar.
//
// It must wake after the spawner (whose wake empties Balloon::OnBalloonPop): its own wake
// subscribes the word bar first and the spawner's list removal second, so a popped letter
// reaches the bar before the spawner forgets the balloon.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace letterloft {

class BalloonGenerator;
class Thorn;
class WordController;
class ProgressBar;

class BoardController final : public engine::Component {
 public:
  // Spawn heights at or above this (world y) are not raised further by a penalty.
  static constexpr float kRaiseLimit = -1.0f;

  static BoardController* Instance;

  // Scene references (authored).
  engine::Ref<BalloonGenerator> balloonGenerator;
  engine::Ref<Thorn> thorn;
  engine::Ref<WordController> wordController;
  // Held for the scene; not used by these steps.
  engine::Ref<ProgressBar> progressBar;

  // Every live balloon destroyed, spawn height restored, generation stopped, thorn back
  // at its start.
  void ResetBoard();
  // Builds the word bar for the current word, then starts generation.
  void GenerateBoard();
  // Game over: empties the word bar, stops generation and pops every balloon.
  void ClearBoard();
  // The remove-letter button; it does nothing while the bar takes no letter.
  void ClearSelectedLetter();
  // Penalty (+1 wrong word, +0.25 removed letter) or bonus (-1, red power): moves the
  // spawn height (never above -1 by a penalty, never below where it started) and runs
  // the thorn's raise routine by the same amount.
  void RaiseBottomLimit(float amount);
  // A word is done and the level goes on: generation pauses.
  void PrepareForNextWord();
  // The level's last word is done: generation stops, the success sound plays.
  void PrepareForNextLevel();
  // The next word may start: success sound, the old bar closes, and once it has closed
  // the new bar is built and generation restarts (unless the game has ended by then).
  void OnNextWordReady();

  // The spawn height recorded one frame after start (world y).
  [[nodiscard]] float startSpawnPoint() const { return _startSpawnPoint; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  float _startSpawnPoint = 0;
  engine::EventToken _addLetterToken = 0;
  engine::EventToken _removeToken = 0;
};

}  // namespace letterloft
