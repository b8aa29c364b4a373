#pragma once
// Sways a balloon's string: the points of its line swing sideways about where they hang,
// more towards the free end, on a slow wave of scaled time (so a slowed game sways slowly
// and a paused one stands still). The phase comes from where the balloon was when the
// sway started, so neighbours do not swing in step; no random number is drawn.
//
// Every string sways in one pass a frame, in the update step, on a hidden object that the
// first string of a scene makes as it wakes. Strings of one period share the wave's angle
// and each keeps its own offset from it, so a frame costs one sine for them all and a few
// multiplications a point. A string whose object is inactive or whose component is off
// stands still, and sways on from where it stopped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class LineRenderer;
}

namespace letterloft {

class StringSway final : public engine::Component {
 public:
  engine::LineRenderer* line = nullptr;
  float amplitude = 0.08f;  // local units at the free end
  float period = 2.4f;      // seconds of scaled time per swing

 protected:
  void awake() override;
  void start() override;
  // Whether it sways this frame: active and enabled, told here so the pass need not ask
  // each string's object every frame.
  void onEnable() override { _live = true; }
  void onDisable() override { _live = false; }
  void onDestroy() override;

 private:
  friend class StringSwayPass;
  // A point below the knot: where it hangs, the square of how far down the string it is
  // (0 at the knot, 1 at the end: its share of the amplitude), and how far its swing lags
  // the knot's (the lag's cosine and sine; the lower part lags, so the string bends).
  struct Point {
    float restX, reach, lagCos, lagSin;
  };
  std::vector<Point> _points;
  float _phase = 0;   // radians: the wave's angle when the sway started
  double _since = 0;  // the pass's clock (seconds) at that angle, moved on by any stand-still
  // The wave's angle at the pass's clock zero (cosine and sine) for `_zeroPeriod`; made
  // again when the period changes or the string stood still.
  float _zeroCos = 1, _zeroSin = 0;
  float _zeroPeriod = 0;
  bool _zeroStale = true;
  bool _live = false;
};

}  // namespace letterloft
