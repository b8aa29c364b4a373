// The letter glyph: the wobble's random segments, the settle to upright after a pop, the
// spin of a new score balloon, and how all three follow game time.
#include "field/letter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/random.h"
#include "engine/loop/time.h"
#include "engine/render/renderers.h"
#include "field_fixture.h"
#include "powerups/power_up_controller.h"

using namespace letterloft;
using field_test::FieldTest;

namespace {

// Follows glyph rotations frame by frame and checks them against the rules by which they are drawn
// and blended. LetterTest puts one glyph in the field fixture and reads its target, start and
// timing fields directly. LetterWobbleTest builds its own engine with several glyphs, then replays
// the same seeded random sequence through ReferenceGlyph and compares the two exactly. The order
// of random draws is therefore part of what is tested: a change that keeps the motion but draws in
// another order fails.
constexpr float kRadToDeg = 57.29578f;

// Euler angles (degrees) of a rotation made by Quat::euler (z, then x, then y).
engine::Vec3 eulerOf(const engine::Quat& q) {
  // The turned z axis is (sin y cos x, -sin x, cos y cos x), which gives x and y; the heights of
  // the other two axes give z. The cos x factor cancels while x stays within 90 degrees, and the
  // wobble stays within 30.
  const engine::Vec3 ex = q.rotate({1, 0, 0}), ey = q.rotate({0, 1, 0}), ez = q.rotate({0, 0, 1});
  return {std::asin(-ez.y) * kRadToDeg, std::atan2(ez.x, ez.z) * kRadToDeg,
          std::atan2(ex.y, ey.y) * kRadToDeg};
}

bool sameRotation(const engine::Quat& a, const engine::Quat& b, float tol = 1e-4f) {
  return std::abs(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) - 1) < tol;
}

class LetterTest : public FieldTest {
 protected:
  // The Mesh child with its renderer is made before Letter is added, so the glyph finds a complete
  // hierarchy from the start.
  LetterTest() {
    auto& o = engine::createGameObject("Letter");
    o.transform().setLocalScale({-1, 1, 1});
    auto& mesh = engine::createGameObject("Mesh", &o.transform());
    mesh.addComponent<engine::GlyphRenderer>();
    letter = &o.addComponent<Letter>();
  }
  engine::Transform& t() { return letter->transform(); }
  Letter* letter = nullptr;
};

TEST_F(LetterTest, WobbleTargetsAreWholeDegreesWithinRangeAndSegmentsLastOneAndAHalfToTwoSeconds) {
  std::set<int> xs;
  // Each angle has 60 possible values, so 400 draws miss a given end of the range only about once
  // in 800 runs.
  for (int i = 0; i < 400; ++i) {
    t().setLocalRotation({});
    letter->RandomizeRotation();
    EXPECT_GE(letter->motionTime, 1.5f);
    EXPECT_LE(letter->motionTime, 2.0f);
    const engine::Vec3 e = eulerOf(letter->targetRotation);
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_NEAR(a, std::round(a), 1e-2f);
      EXPECT_GE(std::round(a), -30);
      // The top is 29, not 30, because the integer Range leaves out its upper bound.
      EXPECT_LE(std::round(a), 29);
    }
    xs.insert(static_cast<int>(std::round(e.x)));
  }
  EXPECT_TRUE(xs.count(-30) && xs.count(29)) << "both ends of the range are drawn";
}

TEST_F(LetterTest, WobbleMovesTowardsTheTargetAndChainsSegments) {
  engine.frame();  // starts: a segment is drawn and the wobble begins
  ASSERT_TRUE(letter->_rotating.running());
  const engine::Quat target = letter->targetRotation;
  const float length = letter->motionTime;
  EXPECT_TRUE(sameRotation(t().localRotation(), {})) << "the first change waits a frame";
  engine.runFor(length + 0.05);
  EXPECT_TRUE(sameRotation(letter->startRotation, target))
      << "the next segment starts where the last ended";
  // The time counter restarts at zero when a segment ends, so after running 0.05 s beyond the
  // segment only a small value may be left.
  EXPECT_LT(letter->timePassed, 0.1f);
}

TEST_F(LetterTest, NothingTurnsWhileTimeStandsStill) {
  engine.runFor(0.5);
  engine::Time::setTimeScale(0);
  // One frame passes before the sample is taken, so that anything still due from the last moving
  // frame is already written.
  engine.frame();
  const engine::Quat held = t().localRotation();
  engine.runFor(1);
  EXPECT_EQ(t().localRotation(), held);
  letter->fullRotate();
  engine.runFor(1.5);
  EXPECT_EQ(t().localRotation(), held);
  EXPECT_TRUE(letter->_rotating == engine::RoutineHandle{} || !letter->_rotating.running());
  engine::Time::setTimeScale(1);
  // The spin takes 1 s of scaled time. The 1.5 s spent under the stopped clock did not count, so
  // the full second is still needed here.
  engine.runFor(1.1);
  EXPECT_TRUE(letter->_rotating.running()) << "the spin ends and the wobble resumes";
}

TEST_F(LetterTest, SpinTurnsOnceFollowsTheCurveAndEndsMirroredAndWobbling) {
  auto& power = engine::createGameObject("PowerUps").addComponent<PowerUpController>();
  // The curve gives 1.0 at half way but 1.5 at the end. The exact final scale of (-1, 1, 1)
  // therefore has to be set when the spin finishes, not taken from the curve.
  power.scaleEase = engine::AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
  engine.runFor(0.3);
  letter->fullRotate();
  EXPECT_FALSE(letter->_rotating.running());
  const engine::Vec3 forward = t().rotation().rotate({0, 0, 1});
  engine.runFor(0.5);
  EXPECT_NEAR(t().localScale().x, -1.0f, 0.05f) << "-1 x the curve at half way (1.0)";
  EXPECT_NEAR(t().localScale().y, 1.0f, 0.05f);
  EXPECT_LT(engine::dot(t().rotation().rotate({0, 0, 1}), forward), -0.9f)
      << "half a turn in half a second";
  engine.runFor(0.55);
  EXPECT_EQ(t().localScale(), (engine::Vec3{-1, 1, 1}));
  EXPECT_TRUE(letter->_rotating.running());
}

TEST_F(LetterTest, SettleBringsTheGlyphUprightAndStops) {
  engine.runFor(0.7);
  // Makes sure the wobble has really tilted the glyph; otherwise the settle would have nothing to
  // correct and the test would prove little.
  ASSERT_FALSE(sameRotation(t().rotation(), {}));
  letter->stopRotation();
  engine.runFor(0.3);
  EXPECT_FALSE(sameRotation(t().rotation(), {}));
  // The settle is unfinished at 0.3 s and done by 0.6 s. The exact comparison that follows needs
  // the last step to write the upright rotation itself, not just come close.
  engine.runFor(0.3);
  EXPECT_EQ(t().rotation(), engine::Quat{});
  // Two seconds is the longest wobble segment, long enough for a restarted wobble to show.
  engine.runFor(2);
  EXPECT_EQ(t().rotation(), engine::Quat{}) << "nothing restarts the wobble";
}

TEST_F(LetterTest, SettleFromUprightStaysUpright) {
  engine.frame();
  t().setLocalRotation({});
  letter->stopRotation();
  // Forty frames are about 0.67 s and cover the whole settle, so blending upright with upright
  // must hold at each step and not only at the end.
  for (int i = 0; i < 40; ++i) {
    engine.frame();
    EXPECT_TRUE(sameRotation(t().rotation(), {}, 1e-6f));
  }
}

}  // namespace

namespace {

// A routine between two glyphs' wobbles that draws from the engine's generator every frame
// and, on one frame, stops the later glyph's wobble before that glyph's turn.
class Drawer final : public engine::Component {
 public:
  std::vector<int> draws;
  Letter* stopAtFrame = nullptr;
  long long stopFrame = 0;

 protected:
  void start() override { startRoutine(run()); }

 private:
  engine::Routine run() {
    while (true) {
      // Waiting first means that nothing is drawn in the frame in which the routine starts; the
      // first draw falls in frame 2.
      co_await engine::NextFrame{};
      draws.push_back(engine::Random::Range(0, 1000));
      // The stop comes after this frame's draw and before the later glyph's turn, so that glyph
      // must neither advance nor draw in the same frame.
      if (stopAtFrame && engine::Engine::current().frameCount() == stopFrame)
        stopAtFrame->stopRotation();
    }
  }
};

// The wobble as the glyph's own per-frame routine would run it, drawing from the same
// generator in the same order.
struct ReferenceGlyph {
  engine::Quat rotation, start, target;
  float motion = 0, passed = 0;
  bool running = true;
  void randomize() {
    start = rotation;
    // Declarators in one declaration are evaluated left to right, so the draws come as x, y, z.
    // Written as arguments of one call, their order would be unspecified.
    const int x = engine::Random::Range(-30, 30), y = engine::Random::Range(-30, 30),
              z = engine::Random::Range(-30, 30);
    target = engine::Quat::euler(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    motion = engine::Random::Range(1.5f, 2.0f);
  }
  void frame(float dt) {
    if (!running) return;
    passed += dt;
    // Time beyond the segment is dropped, not carried over. With motion 1.51 and 60 frames a
    // second, frame 91 reaches about 1.517, so the glyph lands on the target and counts from 0
    // again.
    if (passed > motion) {
      passed = 0;
      rotation = target;
      randomize();
    } else {
      // Uses Letter's own blend so that results can match bit for bit; this test therefore checks
      // order and timing, not the blend formula.
      rotation = Letter::nlerp(start, target, passed / motion);
    }
  }
};

TEST(LetterWobbleTest, AllGlyphsInOnePassDrawAndTurnAsEachRunningItsOwnWobble) {
  // Glyphs 0 to 2 take their turn before the drawer and 3 to 5 after it. The stopped glyph, 4, has
  // to be among the later ones, with glyph 5 behind it to reveal a stray draw.
  constexpr std::size_t kGlyphs = 6, kDrawerAfter = 3, kStopped = 4;
  constexpr long long kFrames = 400, kStopFrame = 150;
  struct Seen {
    engine::Quat rotation;
    float passed;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen, expected;
  std::vector<int> draws, expectedDraws;
  {
    // This engine is gone before the generator is seeded again below, so the reference run has the
    // random sequence to itself.
    engine::Engine engine;
    engine::Random::InitState(42);
    std::vector<Letter*> letters;
    Drawer* drawer = nullptr;
    // Glyphs made before and after the drawing routine: their turns come either side of it.
    for (std::size_t i = 0; i < kGlyphs; ++i) {
      if (i == kDrawerAfter) drawer = &engine::createGameObject("Drawer").addComponent<Drawer>();
      letters.push_back(&engine::createGameObject("Glyph").addComponent<Letter>());
    }
    drawer->stopAtFrame = letters[kStopped];
    drawer->stopFrame = kStopFrame;
    for (long long f = 1; f <= kFrames; ++f) {
      engine.frame();
      for (std::size_t i = 0; i < kGlyphs; ++i)
        if (i != kStopped || f < kStopFrame)  // then settling: no longer the wobble's
          seen.push_back({letters[i]->transform().localRotation(), letters[i]->timePassed});
    }
    // The stopped glyph's rotation is left blank on both sides, since it is settling by then. Only
    // its time counter is compared, which must have stood still since the stop.
    seen.push_back({{}, letters[kStopped]->timePassed});
    draws = drawer->draws;
  }
  engine::Random::InitState(42);
  std::vector<ReferenceGlyph> ref(kGlyphs);
  for (ReferenceGlyph& g : ref) g.randomize();  // each glyph's start, in creation order
  // Frame 1 only draws the first segments, so all glyphs are still upright with no time passed;
  // the replay loop therefore begins at frame 2.
  for (std::size_t i = 0; i < kGlyphs; ++i)
    expected.push_back({ref[i].rotation, ref[i].passed});
  // The comparison has no tolerance, so this must be the very same float as the engine's frame
  // step.
  const float dt = 1.0f / 60.0f;
  for (long long f = 2; f <= kFrames; ++f) {
    for (std::size_t i = 0; i < kGlyphs; ++i) {
      if (i == kDrawerAfter) {
        expectedDraws.push_back(engine::Random::Range(0, 1000));
        if (f == kStopFrame) ref[kStopped].running = false;  // stopped before its turn
      }
      ref[i].frame(dt);
    }
    for (std::size_t i = 0; i < kGlyphs; ++i)
      if (i != kStopped || f < kStopFrame) expected.push_back({ref[i].rotation, ref[i].passed});
  }
  expected.push_back({{}, ref[kStopped].passed});
  // Six glyphs over 149 frames, five over the remaining 251 and the closing entry make 2150
  // observations on each side.
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t k = 0; k < seen.size(); ++k)
    ASSERT_TRUE(seen[k] == expected[k]) << "observation " << k << " (glyph " << k % kGlyphs << ")";
  EXPECT_EQ(draws, expectedDraws) << "the draws between the glyphs keep their order";
}

}  // namespace
