// A balloon's string sways on the wave x = rest + amplitude * along^2 * sin(2 pi t / period
// + phase - 1.2 along), t being the seconds of scaled time it has swayed, whatever else
// sways beside it; a string that is switched off, inactive or under a stopped clock stands
// still and sways on from there.
#include "field/string_sway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderers.h"

using namespace letterloft;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kAmplitude = 0.09f;

struct SwayedString {
  engine::GameObject* balloon;
  engine::LineRenderer* line;
  StringSway* sway;
  std::vector<engine::Vec3> rest;
};

// A string like the balloon template's, on a balloon at x.
SwayedString makeString(float x, float period) {
  auto& balloon = engine::createGameObject("Balloon");
  balloon.transform().setPosition({x, 2, 0});
  auto& o = engine::createGameObject("String", &balloon.transform());
  auto& line = o.addComponent<engine::LineRenderer>();
  line.points = {{0, -0.5f, 0}, {0.04f, -0.885f, 0}, {-0.03f, -1.27f, 0}, {0.02f, -1.6f, 0}};
  auto& sway = o.addComponent<StringSway>();
  sway.line = &line;
  sway.amplitude = kAmplitude;
  sway.period = period;
  return {&balloon, &line, &sway, line.points};
}

// Where the points hang after `seconds` of swaying.
void expectSwayed(const SwayedString& s, double seconds) {
  const float top = s.rest.front().y, length = top - s.rest.back().y;
  const double phase = 1.7 * s.balloon->transform().position().x;
  for (std::size_t i = 0; i < s.rest.size(); ++i) {
    const double along = (top - s.rest[i].y) / length;
    const double angle = 2 * std::numbers::pi * seconds / s.sway->period + phase - 1.2 * along;
    EXPECT_NEAR(s.line->points[i].x, s.rest[i].x + kAmplitude * along * along * std::sin(angle),
                1e-5)
        << "point " << i;
    EXPECT_EQ(s.line->points[i].y, s.rest[i].y) << "point " << i;
  }
}

enum class StandStill { None, Disabled, Inactive, ClockStopped };

}  // namespace

TEST(StringSwayTest, FollowsItsWaveAndStandsStillWhileSwitchedOff) {
  struct Case {
    const char* what;
    StandStill how;
    int before, still, after;  // frames
  };
  const Case cases[] = {
      {"sways from its first frame", StandStill::None, 1, 0, 1},
      {"a long game", StandStill::None, 60000, 0, 1},
      {"component switched off", StandStill::Disabled, 90, 45, 70},
      {"object inactive", StandStill::Inactive, 30, 200, 10},
      {"time scale 0", StandStill::ClockStopped, 50, 80, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine e;
    // Neighbours on their own periods, one started later, sway their own waves.
    SwayedString s = makeString(1.5f, 2.4f);
    SwayedString other = makeString(-2.0f, 3.1f);
    e.runFrames(c.before);
    SwayedString late = makeString(0.7f, 2.4f);
    switch (c.how) {
      case StandStill::None: break;
      case StandStill::Disabled: s.sway->setEnabled(false); break;
      case StandStill::Inactive: s.line->gameObject().setActive(false); break;
      case StandStill::ClockStopped: engine::Time::setTimeScale(0); break;
    }
    e.runFrames(c.still);
    s.sway->setEnabled(true);
    s.line->gameObject().setActive(true);
    engine::Time::setTimeScale(1);
    e.runFrames(c.after);
    const bool clockStopped = c.how == StandStill::ClockStopped;
    expectSwayed(s, (c.before + c.after) * kFrame);
    expectSwayed(other, (c.before + (clockStopped ? 0 : c.still) + c.after) * kFrame);
    expectSwayed(late, ((clockStopped ? 0 : c.still) + c.after) * kFrame);
  }
}
