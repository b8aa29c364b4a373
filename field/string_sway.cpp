#include "field/string_sway.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderers.h"

namespace letterloft {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// Radians the free end lags the knot.
constexpr float kEndLag = 1.2f;

// The wave's angular speed (radians per second of scaled time) for a period.
[[nodiscard]] double angularSpeed(float period) { return kTurn / period; }

}  // namespace

// The one update of every string (see string_sway.h).
class StringSwayPass final : public engine::Component {
 public:
  static void make() {
    if (!_pass) _pass = &engine::createGameObject("StringSway").addComponent<StringSwayPass>();
  }
  static void join(StringSway& s) { _strings.push_back(&s); }
  static void leave(StringSway& s) { std::erase(_strings, &s); }
  // Seconds of scaled time the passes have run.
  [[nodiscard]] static double clock() { return _clock; }
  static void reset() {
    _strings.clear();
    _pass = nullptr;
    _clock = 0;
  }

 protected:
  void update() override;
  void onDestroy() override {
    if (_pass == this) _pass = nullptr;
  }

 private:
  static void rezero(StringSway& s);
  static inline std::vector<StringSway*> _strings;
  static inline StringSwayPass* _pass = nullptr;
  static inline double _clock = 0;
};

ENGINE_STATIC_RESET(StringSway) { StringSwayPass::reset(); }

// A string's angle is the shared one plus its own offset: the sum's cosine and sine give
// each point's swing at its lag, sin(angle - lag).
void StringSwayPass::update() {
  const float dt = engine::Time::deltaTime();
  _clock += dt;
  float wavePeriod = 0, waveCos = 1, waveSin = 0;  // the shared angle, for one period
  for (StringSway* s : _strings) {
    if (!s->_live) {
      s->_since += dt;  // its wave stands still
      s->_zeroStale = true;
      continue;
    }
    if (s->period != wavePeriod) {
      wavePeriod = s->period;
      const double angle = std::remainder(angularSpeed(wavePeriod) * _clock, kTurn);
      waveCos = static_cast<float>(std::cos(angle));
      waveSin = static_cast<float>(std::sin(angle));
    }
    if (s->_zeroStale || s->_zeroPeriod != s->period) rezero(*s);
    const float c = waveCos * s->_zeroCos - waveSin * s->_zeroSin;
    const float sn = waveSin * s->_zeroCos + waveCos * s->_zeroSin;
    engine::Vec3* points = s->line->points.data() + 1;
    const std::size_t n = s->_points.size();
    for (std::size_t i = 0; i < n; ++i) {
      const StringSway::Point& p = s->_points[i];
      points[i].x = p.restX + s->amplitude * p.reach * (sn * p.lagCos - c * p.lagSin);
    }
  }
}

void StringSwayPass::rezero(StringSway& s) {
  const double zero = std::remainder(s._phase - angularSpeed(s.period) * s._since, kTurn);
  s._zeroCos = static_cast<float>(std::cos(zero));
  s._zeroSin = static_cast<float>(std::sin(zero));
  s._zeroPeriod = s.period;
  s._zeroStale = false;
}

void StringSway::awake() { StringSwayPass::make(); }

void StringSway::start() {
  if (!line || line->points.size() < 2) return;
  const float top = line->points.front().y, length = top - line->points.back().y;
  if (!(length > 0)) return;
  for (std::size_t i = 1; i < line->points.size(); ++i) {
    const engine::Vec3& rest = line->points[i];
    const float along = (top - rest.y) / length;  // 0 at the knot, 1 at the end
    _points.push_back({rest.x, along * along, std::cos(along * kEndLag), std::sin(along * kEndLag)});
  }
  _phase = transform().position().x * 1.7f;
  _since = StringSwayPass::clock();
  StringSwayPass::join(*this);
}

void StringSway::onDestroy() { StringSwayPass::leave(*this); }

}  // namespace letterloft
