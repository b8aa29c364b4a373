#include "session/board_controller.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/thorn.h"
#include "session/game_manager.h"
#include "kit/moves.h"
#include "ui/sound_manager.h"
#include "word/word_controller.h"

namespace letterloft {

namespace {

void playCorrectWord() {
  if (SoundManager::Instance) SoundManager::Instance->CorrectWord();
}

}  // namespace

BoardController* BoardController::Instance = nullptr;

ENGINE_STATIC_RESET(BoardController) { BoardController::Instance = nullptr; }

void BoardController::awake() {
  Instance = this;
  // The word bar takes the popped letter before the spawner forgets the balloon; every
  // later subscriber (meters, power-ups, score board, tutorials) runs after both.
  _addLetterToken = Balloon::OnBalloonPop.add([wc = wordController](Balloon& b) {
    if (wc) wc->addLetter(b);
  });
  _removeToken = Balloon::OnBalloonPop.add([bg = balloonGenerator](Balloon& b) {
    if (bg) bg->RemoveBalloonFromList(b);
  });
}

void BoardController::start() {
  // One frame later: the spawner has placed its spawn height by then.
  engine::Ref<BoardController> self(this);
  kit::Moves::instance->executeWithDelay([self] {
    if (self && self->balloonGenerator) self->_startSpawnPoint = self->balloonGenerator->startPositionY;
  });
}

void BoardController::onDestroy() {
  // The event is static and outlives the scene; the next spawner empties it anyway, but
  // no pop in between may reach a destroyed board.
  Balloon::OnBalloonPop.remove(_addLetterToken);
  Balloon::OnBalloonPop.remove(_removeToken);
  if (Instance == this) Instance = nullptr;
}

void BoardController::ResetBoard() {
  BalloonGenerator::ClosestBalloonPositionY = BalloonGenerator::NoBalloonY;
  balloonGenerator->ResetGeneration();
  thorn->ResetPosition();
}

void BoardController::GenerateBoard() {
  wordController->buildWord();
  balloonGenerator->StartGeneration();
}

void BoardController::ClearBoard() {
  wordController->resetWord();
  balloonGenerator->StopGeneration();
  startRoutine(balloonGenerator->popAllBalloons());
}

void BoardController::ClearSelectedLetter() { wordController->removeLetter(); }

void BoardController::RaiseBottomLimit(float amount) {
  float& y = balloonGenerator->startPositionY;
  if (y < kRaiseLimit) y += amount;
  y = std::max(y, _startSpawnPoint);
  startRoutine(thorn->RaiseThorn(amount));
}

void BoardController::PrepareForNextWord() { balloonGenerator->StopGeneration(); }

void BoardController::PrepareForNextLevel() {
  balloonGenerator->StopGeneration();
  playCorrectWord();
}

void BoardController::OnNextWordReady() {
  playCorrectWord();
  const float closeTime = wordController->closeWord();
  engine::Ref<BoardController> self(this);
  GameManager::ScheduleStep(
      [self] {
        if (self) self->GenerateBoard();
      },
      closeTime);
}

}  // namespace letterloft
