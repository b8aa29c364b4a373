#pragma once
// The scene component that hosts every tween and delayed call of the game. It keeps its
// own frame clock, DeltaTime, measured in real time and blind to the time scale, so
// animations and delayed steps go on while the game is paused or slowed. Only a tween's
// start delay counts scaled time.
//
// The game's pause holds it: while held, DeltaTime is 0, so every tween and delayed call
// stands still (a call for the next frame still runs) and goes on where it stopped once
// the hold ends. HeldSeconds lets code that reads the real clock itself leave the held
// time out.
//
// Destroying or deactivating the component drops every pending tween and delayed call
// without its callback.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/loop/routine.h"
#include "engine/loop/time.h"
#include "kit/no_param.h"
#include "kit/radial_move.h"

namespace kit {

class Move;

class Moves final : public engine::Component {
 public:
  // The host of all tweens: the last Moves to wake (null once it is destroyed).
  static Moves* instance;
  // Real seconds between the last two refreshes; 0 until the first one, and 0 while held.
  static float DeltaTime;

  static void setHeld(bool held);
  [[nodiscard]] static bool held() { return _held; }
  // Real seconds spent held so far (in this process), the running hold included.
  [[nodiscard]] static double HeldSeconds();
  // Real seconds since start-up less the held time: the clock of timers that count real
  // time themselves and must stand still while the game is paused.
  [[nodiscard]] static double UnheldTime() {
    return engine::Time::realtimeSinceStartup() - HeldSeconds();
  }
  // Not held, and no held time counted (a fresh process; run with every new Engine).
  static void resetHold();

  // Shared curves authored with the scene (popIn: a balloon's appearance). No code reads
  // slowDown.
  engine::AnimationCurve popIn;
  engine::AnimationCurve slowDown;

  // Calls `func` once, one frame later.
  engine::RoutineHandle executeWithDelay(NoParam func);
  // Calls `func` once after `delay` real seconds counted with DeltaTime; a delay of 0 or
  // less calls it before returning.
  engine::RoutineHandle executeWithDelay(NoParam func, float delay);
  // Runs the stepping with the flags and start values as the caller left them.
  engine::RoutineHandle startMove(std::shared_ptr<Move> move);
  // Runs a radial move on a copy of `m`.
  engine::RoutineHandle startRadial(RadialMove m);

  // Writes the flagged properties at progress `par` (unclamped); nothing once the
  // object is gone.
  static void moveTo(Move& move, float par);
  // Per-axis shaped interpolation with the move's axis curves.
  [[nodiscard]] static engine::Vec3 lerpCurved(engine::Vec3 start, engine::Vec3 end, float par,
                                               const Move& move);

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  // Kept in double: a float would quantise DeltaTime after a few hours of play.
  double _lastTime = 0;
  static bool _held;
  static double _heldBefore;  // seconds of the holds that ended
  static double _heldSince;   // real time at which the running hold began
};

}  // namespace kit
