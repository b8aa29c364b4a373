#pragma once
// One tween of one object: start and end values of its transform (and layout
// rectangle), a duration, a start delay in scaled time, curves and a completion callback.
// The stepping itself lives in Moves and runs on its real-time frame clock.
//
//   auto m = kit::Move::create(obj);
//   m->obj.endScale = {2, 2, 2};
//   m->animTime = 0.3f;
//   m->curve = kit::Moves::instance->popIn;
//   m->callback = [] { ... };
//   m->run();
//
// A Move is owned by shared_ptr: whoever creates it holds one, and its running routine
// holds another, so a fire-and-forget tween lives until its routine ends.
#include <functional>
#include <memory>

#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/loop/routine.h"
#include "kit/move_properties.h"
#include "kit/move_type.h"
#include "kit/no_param.h"

namespace kit {

class Move : public std::enable_shared_from_this<Move> {
 public:
  // A second shaping function type; nothing consumes it.
  using Curve = std::function<float(float)>;

  // Captures all of `o`'s current values as both start and end.
  explicit Move(engine::GameObject& o);
  [[nodiscard]] static std::shared_ptr<Move> create(engine::GameObject& o) {
    return std::make_shared<Move>(o);
  }

  // Per-axis shaping of world position, local position and scale (applied after `curve`).
  engine::AnimationCurve curveX, curveY, curveZ;
  // Shapes the overall progress; empty = linear.
  engine::AnimationCurve curve;
  ObjectProperties obj;
  RectProperties rect;
  MoveType moveType = MoveType::NONE;
  // Not consulted: moveType alone chooses between world and local position.
  bool local = false;
  // When true, run() re-reads the start values from the object.
  bool resetStartValues = true;
  float animTime = 0;  // seconds of real time
  float delay = 0;     // seconds of scaled time before the first step
  NoParam callback;
  // Carried for callers that set one; the stepping shapes progress with the curves only.
  engine::Ease ease = &Move::linearEase;
  // Which properties a step writes; run() recomputes them, Moves::startMove does not.
  bool worldPos = false, localPos = false, scale = false;
  bool anchPos = false, anchMin = false, anchMax = false, pivot = false, size = false;
  // While true the tween's clock stands still (it keeps writing the same progress).
  bool paused = false;

  // Sets the flags from start vs end values, refreshes the start values (when
  // resetStartValues), and starts the stepping on Moves::instance; the first step runs
  // before this returns. Throws std::logic_error when there is no Moves instance or the
  // Move is not owned by a shared_ptr.
  engine::RoutineHandle run();
  void start() { (void)run(); }
  // Ends the routine of the last run; the object keeps its last values, no callback.
  void stop();
  void pause() { paused = true; }
  void resume() { paused = false; }

  [[nodiscard]] static float linearEase(float par) { return par; }

 private:
  void computeFlags();
  void refreshStartValues();
  engine::RoutineHandle _action;
};

}  // namespace kit
