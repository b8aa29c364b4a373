// The power-up tip: opening on a meter's tap, the automatic close, a tap on the open tip,
// taps during a slide, and a description too wide for one line.
#include "powerups/tip.h"

#include <gtest/gtest.h>

#include "field/color_controller.h"
#include "power_scene.h"

namespace powerups_test {
namespace {

class TipTest : public PowerScene {
 protected:
  void SetUp() override { buildPowers(); }

  void tap(BallonColor c) { meterOf(c).onClick(); }
  [[nodiscard]] engine::Color colorOf(BallonColor c) const { return colors->GetColor(c); }
  [[nodiscard]] float pivotX() const { return tip->holder->pivot().x; }
};

TEST_F(TipTest, ATapOpensTheMetersTextOnItsColourAndItClosesAfterFiveSeconds) {
  tap(BallonColor::Purple);
  EXPECT_EQ(tipText->text, "10 tane toplarsan zaman yavaşlar");
  EXPECT_EQ(tipBackground->color, colorOf(BallonColor::Purple));
  EXPECT_EQ(tip->state(), TipState::Opening);
  run(0.25);
  EXPECT_EQ(tip->state(), TipState::Opened);
  EXPECT_FLOAT_EQ(pivotX(), 0);
  run(4.7);
  EXPECT_EQ(tip->state(), TipState::Opened);
  run(0.1);
  EXPECT_EQ(tip->state(), TipState::Closing);
  run(0.25);
  EXPECT_EQ(tip->state(), TipState::Closed);
  EXPECT_FLOAT_EQ(pivotX(), 1);
}

TEST_F(TipTest, ATapOnTheOpenTipReopensItWithTheTappedMeter) {
  tap(BallonColor::Purple);
  run(1);
  tap(BallonColor::Blue);
  EXPECT_EQ(tip->state(), TipState::Closing);
  EXPECT_EQ(tipText->text, "10 tane toplarsan zaman yavaşlar");
  run(0.25);
  EXPECT_EQ(tip->state(), TipState::Closed);
  run(0.1);
  EXPECT_EQ(tip->state(), TipState::Opening);
  EXPECT_EQ(tipText->text, "14 tane toplarsan balonları temizleyip kendine yer açabilirsin");
  EXPECT_EQ(tipBackground->color, colorOf(BallonColor::Blue));
  // The first opening's close (5 s after it) is cancelled; the new one closes 5 s after
  // itself (at 6.3 s).
  run(4.5);
  EXPECT_EQ(tip->state(), TipState::Opened);
  run(0.6);
  EXPECT_NE(tip->state(), TipState::Opened);
}

TEST_F(TipTest, TapsDuringASlideAreIgnored) {
  tap(BallonColor::Red);
  run(0.1);
  tap(BallonColor::Blue);
  run(0.5);
  EXPECT_EQ(tip->state(), TipState::Opened);
  EXPECT_EQ(tipText->text, "10 tane toplarsan dikeni alçaltır");
  tap(BallonColor::Orange);  // closes
  run(0.1);
  tap(BallonColor::Blue);  // during the slide out
  run(0.5);
  EXPECT_EQ(tipText->text, "10 tane toplarsan takıldığın kelimeyi geçebilirsin");
}

TEST_F(TipTest, TheSameMeterTappedAgainClosesAndReopens) {
  tap(BallonColor::Red);
  run(0.3);
  tap(BallonColor::Red);
  EXPECT_EQ(tip->state(), TipState::Closing);
  run(0.35);
  EXPECT_EQ(tip->state(), TipState::Opening);
}

TEST_F(TipTest, AnOverlongDescriptionBreaksOnceNearItsMiddle) {
  tipText->gameObject().rectTransform()->setSizeDelta({600, 150});
  tap(BallonColor::Blue);
  EXPECT_EQ(tipText->text, "14 tane toplarsan balonları\ntemizleyip kendine yer açabilirsin");
}

}  // namespace
}  // namespace powerups_test
