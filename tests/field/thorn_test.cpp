// The thorn: raises and lowers in its parent's local units, overlapping raises, the reset,
// and the red line's warning pulse when the lowest touched balloon comes near.
#include "field/thorn.h"

#include <gtest/gtest.h>

#include "engine/loop/time.h"
#include "engine/render/renderers.h"
#include "field/balloon_generator.h"
#include "field_fixture.h"

using namespace letterloft;
using field_test::FieldTest;

namespace {

class ThornTest : public FieldTest {
 protected:
  // The spike line sits at local (3, -4, 1) under a parent scaled by 0.5, so its world y
  // is -2 and one step (50 local units) is 25 world units.
  ThornTest() {
    engine.buildDeferred([&] {
      auto& parent = engine::createGameObject("Field");
      parent.transform().setLocalScale({0.5f, 0.5f, 0.5f});
      auto& spikes = engine::createGameObject("Spikes", &parent.transform());
      spikes.transform().setLocalPosition({3, -4, 1});
      auto& line = engine::createGameObject("RedLine", &spikes.transform());
      auto& o = engine::createGameObject("Thorn");
      thorn = &o.addComponent<Thorn>();
      thorn->thornTransform = &spikes.transform();
      thorn->redLine = &line.addComponent<engine::SpriteRenderer>();
      thorn->redLine->color = engine::Color::white;
    });
    engine.frame();
  }

  float y() const { return thorn->thornTransform->localPosition().y; }
  float alpha() const { return thorn->redLine->color.a; }
  void raise(float amount) { host.startRoutine(thorn->RaiseThorn(amount)); }

  Thorn* thorn = nullptr;
  field_test::Host& host = engine::createGameObject("Board").addComponent<field_test::Host>();
};

struct RaiseCase {
  float startAbove;  // local units above the start point before the raise
  float amount;
  float endAbove;
};

TEST_F(ThornTest, RaiseMovesByFiftyLocalUnitsPerStepNeverBelowTheStart) {
  const RaiseCase cases[] = {{0, 1, 50}, {0, 0.25f, 12.5f}, {30, -1, 0}, {0, -1, 0}, {80, -1, 30}};
  for (const RaiseCase& c : cases) {
    thorn->Replace(-4 + c.startAbove);
    raise(c.amount);
    engine.frame();
    engine.runFor(0.25);
    const float mid = y() + 4;
    EXPECT_GT(std::abs(mid - c.startAbove), std::abs(c.endAbove - c.startAbove) * 0.4f - 1e-3f)
        << "half way by time, case amount " << c.amount;
    engine.runFor(0.3);
    EXPECT_FLOAT_EQ(y(), -4 + c.endAbove) << "amount " << c.amount << " from " << c.startAbove;
  }
  EXPECT_EQ(thorn->thornTransform->localPosition().x, 3.0f);
  EXPECT_EQ(thorn->thornTransform->localPosition().z, 1.0f);
}

TEST_F(ThornTest, OverlappingRaisesEndFromTheLaterStart) {
  raise(1);
  engine.runFor(0.2);
  const float secondStart = y();
  EXPECT_GT(secondStart, -4.0f);
  raise(1);
  engine.runFor(1);
  EXPECT_FLOAT_EQ(y(), secondStart + 50) << "the earlier raise's remainder is lost";
}

TEST_F(ThornTest, ResetPutsTheThornBackButARunningRaiseKeepsWriting) {
  raise(1);
  engine.runFor(0.2);
  thorn->ResetPosition();
  EXPECT_EQ(thorn->thornTransform->localPosition(), (engine::Vec3{3, -4, 1}));
  engine.runFor(0.5);
  EXPECT_FLOAT_EQ(y(), 46.0f);
  thorn->ResetPosition();
  EXPECT_FLOAT_EQ(y(), -4.0f);
}

TEST_F(ThornTest, NothingMovesWhileTimeStandsStill) {
  BalloonGenerator::ClosestBalloonPositionY = 1.0f;  // 3 units above the thorn
  engine.runFor(0.4);
  raise(1);
  engine::Time::setTimeScale(0);
  // The pulse writes the time it counted in the frame before the stop, then holds.
  engine.frame();
  const float shown = alpha();
  EXPECT_GT(shown, 0.0f);
  engine.runFor(2);
  EXPECT_FLOAT_EQ(y(), -4.0f);
  EXPECT_FLOAT_EQ(alpha(), shown);
  engine::Time::setTimeScale(1);
  engine.runFor(0.6);
  EXPECT_FLOAT_EQ(y(), 46.0f);
}

struct WarningCase {
  float closestY;  // world y of the lowest touched balloon (the thorn is at -2)
  bool pulses;
};

TEST_F(ThornTest, WarningPulsesWithinFourUnits) {
  const WarningCase cases[] = {
      {2.0f, true}, {2.01f, false}, {-1.0f, true}, {BalloonGenerator::NoBalloonY, false}};
  for (const WarningCase& c : cases) {
    BalloonGenerator::ClosestBalloonPositionY = BalloonGenerator::NoBalloonY;
    engine.runFor(2);  // any pulse in progress ends
    ASSERT_EQ(alpha(), 0.0f);
    BalloonGenerator::ClosestBalloonPositionY = c.closestY;
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
      engine.frame();
      highest = std::max(highest, alpha());
    }
    if (c.pulses)
      EXPECT_FLOAT_EQ(highest, 1.0f) << "closest at " << c.closestY;
    else
      EXPECT_EQ(highest, 0.0f) << "closest at " << c.closestY;
    EXPECT_EQ(thorn->redLine->color.r, 1.0f);
  }
}

TEST_F(ThornTest, PulseFadesInAndOutOverPointEightSecondsEachAndAlwaysFinishes) {
  BalloonGenerator::ClosestBalloonPositionY = 0;
  engine.runFor(0.4);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  BalloonGenerator::ClosestBalloonPositionY = BalloonGenerator::NoBalloonY;  // generation stopped
  engine.runFor(0.4);
  EXPECT_NEAR(alpha(), 1.0f, 0.05f) << "a pulse that has begun runs to its end";
  engine.runFor(0.4);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  engine.runFor(0.45);
  EXPECT_EQ(alpha(), 0.0f);
  engine.runFor(1);
  EXPECT_EQ(alpha(), 0.0f);
}

}  // namespace
