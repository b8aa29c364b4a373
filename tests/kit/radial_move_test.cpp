// Radial moves and the table trigonometry behind them.
#include "kit/radial_move.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/cheap_math.h"
#include "kit/vector_extentions.h"
#include "kit_fixture.h"

using namespace engine;
using kit::CheapMath;
using kit::RadialMove;
using kit::RotationDirection;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTurn = 6.2831855f;
// One table step, a full turn divided by 10000; it serves as the error allowance for lookups.
constexpr float kStep = 6.2831855e-4f;

class RadialMoveTest : public kit_test::KitTest {
 protected:
  GameObject& anchor = createGameObject("anchor");
  GameObject& obj = createGameObject("obj");
};

}  // namespace

TEST(CheapMathTest, TablesHoldAFullTurnWithTheLastEntryAtZeroAndOne) {
  Engine engine;
  CheapMath::Init();
  ASSERT_EQ(CheapMath::sinArray.size(), 10000u);
  EXPECT_FLOAT_EQ(CheapMath::step, kTurn / 10000);
  // Compared exactly, because the last entry is pinned. Following the spacing from entry 0, it
  // would sit one step short of the full turn and its sine would be about -0.00063.
  EXPECT_EQ(CheapMath::sinArray.back(), 0.0f);
  EXPECT_EQ(CheapMath::cosArray.back(), 1.0f);
  EXPECT_EQ(CheapMath::sinArray[0], 0.0f);
  EXPECT_EQ(CheapMath::cosArray[0], 1.0f);
}

TEST(CheapMathTest, LookupsStayWithinOneStepAndWrapEveryTurnBothWays) {
  Engine engine;
  CheapMath::Init();
  const float angles[] = {0.0f, 0.3f, kPi / 2, 2.5f,  kPi,      4.0f,
                          6.0f, 7.0f, 20.0f,   -0.3f, -kPi / 2, -5.0f};
  for (float a : angles) {
    SCOPED_TRACE(a);
    // Sine and cosine never change faster than the angle does, so being off by up to one step in
    // the table costs at most one step in the result. The extra one percent covers rounding.
    EXPECT_NEAR(CheapMath::Sin(a), std::sin(a), kStep * 1.01f);
    EXPECT_NEAR(CheapMath::Cos(a), std::cos(a), kStep * 1.01f);
  }
  // Exact equality holds only if both angles select the same entry. 0.3 is about 477.46 steps, and
  // the 1e-6 nudge moves it by less than two thousandths of a step.
  EXPECT_EQ(CheapMath::Sin(kTurn + 0.3f), CheapMath::Sin(0.3f + 1e-6f));
}

TEST(CheapMathTest, TablesAreBuiltOnFirstUseAndRotateUsesExactTrigonometry) {
  Engine engine;  // resets the tables
  EXPECT_TRUE(CheapMath::sinArray.empty());
  // No Init call comes before this, so the lookup itself has to fill the empty tables.
  EXPECT_NEAR(CheapMath::Sin(kPi / 2), 1.0f, 1e-6);
  // A quarter turn takes x to z. The 5 in y does not survive: the result lies in the xz plane.
  const Vec3 r = CheapMath::Rotate({1, 5, 0}, kPi / 2);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_EQ(r.y, 0.0f);
  EXPECT_NEAR(r.z, 1, 1e-6);
}

TEST(VectorExtentionsTest, AnglesRunClockwiseFromPlusX) {
  Engine engine;
  const Vec2 down = kit::VectorExtentions::CreateVector2(2, kPi / 2);
  // x carries the table error times the length, up to 2 x 0.00063. y is at the extreme of the
  // sine, where a small angle error hardly shows, so its tolerance can be tighter.
  EXPECT_NEAR(down.x, 0, 2e-3);
  EXPECT_NEAR(down.y, -2, 1e-5);
  const Vec3 v = kit::VectorExtentions::CreateVector3(1, 0);
  EXPECT_EQ(v, (Vec3{1, 0, 0}));
}

TEST_F(RadialMoveTest, SetDirectionUnwrapsTheEndAngleTheWayOfTheTurn) {
  struct Case {
    float start, end;
    RotationDirection d;
    float expectedEnd;
  };
  // Clockwise angles grow, so an end below the start gains a full turn: from 1.0 to 0.5 the end
  // becomes 6.78. Counter-clockwise angles fall, so from 0.5 to 1.0 the end becomes -5.28. An end
  // already on the right side stays as it is.
  const Case cases[] = {
      {1.0f, 0.5f, RotationDirection::Clockwise, 0.5f + kTurn},
      {0.5f, 1.0f, RotationDirection::Clockwise, 1.0f},
      {0.5f, 1.0f, RotationDirection::CounterClockwise, 1.0f - kTurn},
      {1.0f, 0.5f, RotationDirection::CounterClockwise, 0.5f},
  };
  for (const Case& c : cases) {
    RadialMove m(obj, anchor);
    m.startAngle = c.start;
    m.endAngle = c.end;
    m.setDirection(c.d);
    EXPECT_EQ(m.direction, c.d);
    EXPECT_FLOAT_EQ(m.endAngle, c.expectedEnd);
  }
  RadialMove m(obj, anchor);
  m.startAngle = 1.0f;
  m.endAngle = 0.5f;
  m.setDirection(RotationDirection::Clockwise);
  // 0.5 + 6.283 - 1.0: the long way round, not the half radian back.
  EXPECT_NEAR(m.endAngle - m.startAngle, 5.78f, 0.01f);
}

TEST_F(RadialMoveTest, UnchangedMoveKeepsTheObjectWhereItIs) {
  anchor.transform().setPosition({1, 1, 0});
  obj.transform().setPosition({1, 3, 0});  // above the anchor
  RadialMove m(obj, anchor);
  // Read right after construction: the move has already measured the distance from anchor to
  // object, 3 - 1. Start and end agree until a test changes one of them.
  EXPECT_FLOAT_EQ(m.startRange, 2);
  m.animTime = 0.2f;
  m.start();
  engine.runFor(0.3);
  EXPECT_NEAR(obj.transform().position().x, 1, 2e-3);
  EXPECT_NEAR(obj.transform().position().y, 3, 2e-3);
}

TEST_F(RadialMoveTest, MoveEndsOnTheEndPointOnEitherSideOfTheAnchor) {
  const Vec3 ends[] = {{0, 3, 0}, {0, -3, 0}, {-2, 1, 0}, {2, -1, 0}};
  for (Vec3 end : ends) {
    // The object must be back at the start before the move is constructed, since construction
    // reads its position.
    obj.transform().setPosition({3, 0, 0});
    RadialMove m(obj, anchor);
    m.setEnd(end);
    m.animTime = 0.2f;
    moves.startRadial(m);
    engine.runFor(0.3);
    // Packs both coordinates into one number to identify the case: (-2, 1) shows as -19.
    SCOPED_TRACE(end.x * 10 + end.y);
    EXPECT_NEAR(obj.transform().position().x, end.x, 3e-3);
    EXPECT_NEAR(obj.transform().position().y, end.y, 3e-3);
  }
}

TEST_F(RadialMoveTest, ClockwiseTurnPassesBelowTheAnchorFromPlusX) {
  obj.transform().setPosition({2, 0, 0});
  RadialMove m(obj, anchor);
  m.setEnd({-2, 0, 0});
  // The end has to be set first, because setDirection unwraps the end angle that is there at the
  // time of the call. For a half turn the direction alone decides which side is passed.
  m.setDirection(RotationDirection::Clockwise);
  m.animTime = 1;
  m.start();
  engine.runFor(0.5);
  EXPECT_LT(obj.transform().position().y, -1.5f);  // halfway: under the anchor
  EXPECT_NEAR(obj.transform().position().magnitude(), 2, 1e-3);
}

TEST_F(RadialMoveTest, RangeFollowsItsCurveAndTheStartDelayIsScaled) {
  obj.transform().setPosition({1, 0, 0});
  RadialMove m(obj, anchor);
  m.endRange = 3;
  m.animTime = 0.2f;
  m.delay = 0.1f;
  Time::setTimeScale(0);
  m.start();
  // A whole second with the time scale at 0 must use up none of the delay. Once the scale is 1,
  // the 0.4 s run below covers the 0.1 s delay and the 0.2 s move.
  engine.runFor(1);
  EXPECT_EQ(obj.transform().position().x, 1.0f);
  Time::setTimeScale(1);
  engine.runFor(0.4);
  EXPECT_NEAR(obj.transform().position().x, 3, 1e-5);
}
