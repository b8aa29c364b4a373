#pragma once
// One power-up meter: a fill bar that counts the letter balloons of its colour popped by
// the player. When the count reaches `max` the meter asks the effects component to
// announce its power; at the end of the announcement the power runs (activate), the
// count goes back to 0 and the meter bounces. A meter with a drain time (purple) then
// empties visibly over that many seconds of real time and ignores its colour meanwhile.
//
// The count is stored under the colour name + "power" ("Redpower") after every change
// (not during a drain): normal play carries it from game to game, every endless game
// starts from 0. Tapping the meter opens its explanation tip.
//
// States: charging -> announcing (full; touch is off) -> cooling (1 s after activation,
// use() refused) -> charging, with draining (decayTime > 0, use() refused) after cooling.
#include <string>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "game/game.h"
#include "kit/no_param.h"

namespace letterloft {

class Balloon;

class PowerUp final : public engine::Component {
 public:
  // Seconds of real time after an activation during which use() is refused.
  static constexpr float CoolDown = 1.0f;
  // Peak scale of the bounce, and the length of each half of it (seconds, real time).
  static constexpr float BounceScale = 1.2f;
  static constexpr float BounceTime = 0.1f;

  // Authored: the colour counted, the fill bar (fill amount = count / max) and the
  // announcement panel that the effects component slides across the screen.
  BallonColor color = BallonColor::Red;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::GameObject> popup;

  // Set by the effects component when it starts: the power itself, the drain time after
  // an activation (seconds of real time; 0 = none), the tip's explanation and the pops
  // needed.
  kit::NoParam powerMove;
  float decayTime = 0;
  std::string description;
  float max = 100;

  // GameManager::onNewGame: cancels a drain; normal play reloads the stored count,
  // endless play stores 0.
  void handleNewGame();
  // Balloon::OnBalloonPop: counts a letter balloon of this colour (not while draining);
  // when full, reports ready and tries use().
  void handleBalloonPop(Balloon& b);
  // Announces the power unless the meter is draining or cooling down.
  void use();
  // The end of the announcement: runs the power, starts the drain, bounces, empties the
  // count and cools down for CoolDown seconds.
  void activate();
  // The meter's button: opens the explanation tip.
  void onClick();
  // Fill amount = count / max.
  void updateDisplay();
  // The stored count (0 when absent) and its write.
  [[nodiscard]] float readAmount() const;
  void writeAmount();
  // For scene bindings and tools: set or add to the count and store it; the fill is not
  // refreshed.
  void setAmount(float a);
  void addAmount(float a);

  [[nodiscard]] float amount() const { return _amount; }
  [[nodiscard]] bool decaying() const { return _decaying; }
  // False during the cool-down after an activation.
  [[nodiscard]] bool usable() const { return _enabled; }
  // The stored key of this meter ("Redpower", ...).
  [[nodiscard]] std::string key() const;

 protected:
  void start() override;
  void onDestroy() override;

 private:
  // Runs the count from max down to 0 over decayTime seconds of real time.
  engine::Routine decay();
  void bounce();

  float _amount = 0;
  bool _decaying = false;
  bool _enabled = true;
  engine::RoutineHandle _decayRoutine;
  engine::EventToken _popToken = 0;
};

}  // namespace letterloft
