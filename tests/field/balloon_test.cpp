// A balloon: its template, letter and colour, the letter counts, the press that pops it
// (sound, haptics, letter path, the pop event in subscription order), the touch switch,
// score balloons and the blue power's wave, the end-of-game burst and the shake.
#include "field/balloon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/store/prefs.h"
#include "engine/core/random.h"
#include "engine/loop/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/renderers.h"
#include "field/balloon_burst.h"
#include "field/balloon_generator.h"
#include "field/balloon_template.h"
#include "field/layers.h"
#include "field/letter.h"
#include "field/touch_controller.h"
#include "field_fixture.h"
#include "game/asset_dirs.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "kit/vibration_manager.h"
#include "powerups/power_up_controller.h"
#include "ui/sound_manager.h"

using namespace letterloft;
using field_test::FieldTest;

namespace {

// Drives balloons through a headless engine and checks what a press, a pop, a score change or a
// shake leaves behind. Tests take balloons from one generator through balloonAt, let them reach
// full size with growIn where that matters, then act by injected pointer events or by direct
// calls. Results are read from the balloon's own parts and from static state that the balloons
// share: the pop event, the letter path and the letter counts. Objects start and are destroyed as
// frames run, so many checks need an engine.frame() first.
class BalloonTest : public FieldTest {
 protected:
  // The generator member is initialised before this body runs, so gravity goes off after the
  // spawner exists but before a test asks for a balloon. A balloon's gravity scale is negative;
  // zero gravity takes its lift away.
  BalloonTest() {
    engine.physics().setGravity({0, 0});
    GameManager::IsPlaying = true;
  }

  // Balloons appear at y = 0 (the marker at -5), in the middle of the camera's view.
  BalloonGenerator& generator = makeGenerator(3.0f, -5.0f);

  // A balloon at x with letter c, grown in and held in place (it would rise).
  Balloon& balloonAt(float x, char32_t c = U'A') {
    // No frame runs here, so the balloon has not started growing when the caller gets it. Tests
    // that need the full size call growIn next.
    Balloon& b = *generator.spawnBalloon(c, x).gameObject().getComponent<Balloon>();
    // With every axis frozen, physics can neither move nor turn the body, so a position read for a
    // press still holds when the pointer event is handled.
    b.rb->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    return b;
  }
  void growIn() { engine.runFor(0.6); }
};

TEST_F(BalloonTest, TemplateWiresEveryPart) {
  // Instantiated without the generator and without running a frame, so the references checked
  // below must come from the template itself.
  engine::GameObject& o = engine::instantiate(makeBalloonTemplate());
  Balloon* b = o.getComponent<Balloon>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(o.layer, Layers::Balloon);
  EXPECT_TRUE(b->letter && b->letter->meshRenderer);
  EXPECT_TRUE(b->balloonBackSprite && b->balloonFrontSprite && b->light1Sprite && b->light2Sprite);
  EXPECT_TRUE(b->collider && !b->collider->isTrigger());
  EXPECT_TRUE(b->trigger && b->trigger->isTrigger());
  EXPECT_TRUE(b->rb && b->rb->gravityScale() < 0) << "balloons rise";
  EXPECT_TRUE(b->stringRenderer);
  ASSERT_TRUE(b->particleObject);
  EXPECT_FALSE(b->particleObject->activeSelf());
  // The glyph object is mirrored and its renderer mirrored back: the letter reads upright.
  EXPECT_EQ(b->letter->meshRenderer->transform().lossyScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(BalloonTest, StartMirrorsTheGlyphAndGrowsTheBalloonIn) {
  Balloon& b = balloonAt(0);
  // The unmirrored scale is forced on before the first frame, so the -1 seen afterwards has to
  // come from start code and not from the template.
  b.letter->transform().setLocalScale({1, 1, 1});
  engine.frame();
  EXPECT_EQ(b.letter->transform().localScale(), (engine::Vec3{-1, 1, 1}));
  EXPECT_LT(b.transform().localScale().x, 0.1f);
  growIn();
  EXPECT_FLOAT_EQ(b.transform().localScale().x, BalloonGenerator::BalloonScale);
  EXPECT_EQ(b.score, 1);
}

TEST_F(BalloonTest, PaletteColoursAreClearlyApart) {
  const auto palette = ColorController::DefaultColors();
  ASSERT_EQ(palette.size(), 4u);
  for (const auto& [a, ca] : palette)
    for (const auto& [b, cb] : palette)
      if (a != b) {
        // Distance is the sum of the three channel differences. Two colours 0.2 apart in each
        // channel score 0.6 and pass; 0.1 apart in each scores 0.3 and fails.
        const float d = std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
        EXPECT_GT(d, 0.4f) << static_cast<int>(a) << " vs " << static_cast<int>(b);
      }
}

TEST_F(BalloonTest, SetColorPaintsTheBalloonInAnEnabledColour) {
  Balloon& b = balloonAt(0);
  for (BallonColor c : {BallonColor::Red, BallonColor::Orange, BallonColor::Purple})
    engine::Prefs::SetInt(PrefsManager::EnabledKey(c), 0);
  // One draw could hit Blue by luck. Twenty even draws among four colours that ignored the
  // switches would all be Blue once in 4^20 runs.
  for (int i = 0; i < 20; ++i) {
    b.SetColor();
    EXPECT_EQ(b.color, BallonColor::Blue);
  }
  EXPECT_EQ(b.balloonBackSprite->color, colors.GetColor(BallonColor::Blue));
  EXPECT_FLOAT_EQ(b.balloonFrontSprite->color.a, 0.2f);
  EXPECT_EQ(b.letter->meshRenderer->color, colors.MaterialForColor(BallonColor::Blue).color);
  EXPECT_EQ(b.stringRenderer->color, colors.StringForColor(BallonColor::Blue).color);
  EXPECT_LT(b.stringRenderer->sortingOrder, b.balloonBackSprite->sortingOrder)
      << "the string hangs behind";
}

TEST_F(BalloonTest, EnabledColoursAreDrawnEvenly) {
  Balloon& b = balloonAt(0);
  std::map<BallonColor, int> seen;
  // 800 draws over four colours give 200 each on average, with a standard deviation of about 12,
  // so the margin of 50 is roughly four deviations wide.
  for (int i = 0; i < 800; ++i) {
    b.SetColor();
    ++seen[b.color];
  }
  // A colour that is never drawn has no entry in the map, and the loop below would pass over it,
  // so the number of entries is checked first.
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [c, n] : seen) EXPECT_NEAR(n, 200, 50) << static_cast<int>(c);
}

TEST_F(BalloonTest, AllColoursOffStillGivesAColour) {
  Balloon& b = balloonAt(0);
  for (BallonColor c :
       {BallonColor::Red, BallonColor::Orange, BallonColor::Purple, BallonColor::Blue})
    engine::Prefs::SetInt(PrefsManager::EnabledKey(c), 0);
  // Only the absence of an exception is required here; which colour comes out is left open.
  EXPECT_NO_THROW(b.SetColor());
}

TEST_F(BalloonTest, LetterCountsFollowBalloonsFromSpawnToDestruction) {
  // Starting from 1 instead of 0 shows that spawning adds to the counts and does not overwrite
  // them.
  LanguageController::VowelCount = 1;
  LanguageController::ConsonantCount = 1;
  std::vector<Balloon*> made;
  const std::u32string letters = U"AŞKIR";
  for (std::size_t i = 0; i < letters.size(); ++i)
    made.push_back(&balloonAt(-2.0f + static_cast<float>(i), letters[i]));
  EXPECT_EQ(LanguageController::VowelCount, 1 + 2);
  EXPECT_EQ(LanguageController::ConsonantCount, 1 + 3);
  EXPECT_EQ(made[0]->letterType, LetterType::Vowel);
  EXPECT_EQ(made[1]->letterType, LetterType::Consonant);

  engine.frame();
  // The count is lowered by letter kind on destruction, so turning Ş into a score balloon must not
  // lose that kind. Removing A and Ş then leaves 2 vowels and 3 consonants.
  made[1]->setScore(2);  // a score balloon keeps its letter kind
  engine::destroy(made[0]->gameObject());
  engine::destroy(made[1]->gameObject());
  engine.frame();
  EXPECT_EQ(LanguageController::VowelCount, 1 + 1);
  EXPECT_EQ(LanguageController::ConsonantCount, 1 + 2);
}

TEST_F(BalloonTest, PressPopsTheBalloonAndRaisesThePopEventInSubscriptionOrder) {
  auto& soundObject = engine::createGameObject("Sound");
  soundObject.addComponent<SoundManager>(AssetDirs::assets() / "sounds");
  std::vector<std::string> sounds;
  SoundManager::onSound += [&](const std::string& op, const std::string&) { sounds.push_back(op); };

  Balloon& b = balloonAt(1.5f, U'A');
  growIn();
  std::vector<std::string> order;
  Balloon::OnBalloonPop +=
      [&](Balloon& p) { order.push_back("first " + std::string(p.gameObject().name)); };
  Balloon::OnBalloonPop += [&](Balloon& p) {
    order.push_back("second");
    EXPECT_FALSE(p.enabled()) << "the balloon is already disabled when the event runs";
  };
  // The cursor is copied before the press because the pop moves CurrentNode; the expected node is
  // looked up as the A child of this saved position.
  const LetterTreeCursor root = LanguageController::CurrentNode;

  press(b.transform().position());
  ASSERT_EQ(order.size(), 2u) << "one pop, seen by both subscribers";
  EXPECT_EQ(order[0], "first " + b.gameObject().name);
  EXPECT_EQ(order[1], "second");
  EXPECT_EQ(sounds, std::vector<std::string>{"BalloonPop"});
  EXPECT_EQ(LanguageController::CurrentNode.id, *root.tree->child(root.id, U'A'))
      << "the path followed A";
  EXPECT_FALSE(b.collider->enabled());
  EXPECT_FALSE(b.balloonBackSprite->gameObject().activeSelf());
  EXPECT_FALSE(b.stringRenderer->gameObject().activeSelf());
  ASSERT_TRUE(b.particleObject);
  EXPECT_TRUE(b.particleObject->activeSelf());
  EXPECT_EQ(b.particleObject->transform().parent(), nullptr) << "the burst outlives the balloon";

  // The balloon is still read here, two frames after its pop, so a popped letter balloon has to
  // stay alive that long. A score balloon does not.
  press(b.transform().position());
  EXPECT_EQ(order.size(), 2u) << "a popped balloon takes no second press";
}

TEST_F(BalloonTest, PopRequestsAMediumImpact) {
  // The platform level is in place before Init runs, so the manager starts up with it already set.
  engine::JavaBridge::setStatic("android.os.Build$VERSION", "SDK_INT", 30);
  auto& host = engine::createGameObject("haptics").addComponent<field_test::Host>();
  kit::VibrationManager::Init(host);
  std::vector<std::vector<std::int64_t>> plays;
  kit::VibrationManager::onVibrate += [&](const std::vector<std::int64_t>& p,
                                          const std::vector<std::int32_t>&) { plays.push_back(p); };
  Balloon& b = balloonAt(0);
  growIn();
  b.Pop();
  engine.runFor(0.2);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], (std::vector<std::int64_t>{0, 40}));
}

TEST_F(BalloonTest, PressesDoNothingWhileTouchIsOffOrTheGameIsNotPlaying) {
  Balloon& b = balloonAt(0);
  growIn();
  int pops = 0;
  Balloon::OnBalloonPop += [&](Balloon&) { ++pops; };

  // The two switches are tried one at a time, so each must block the press without help from the
  // other.
  TouchController::DisableTouch();
  press(b.transform().position());
  EXPECT_EQ(pops, 0);
  EXPECT_TRUE(b.enabled());
  EXPECT_TRUE(b.collider->enabled());

  TouchController::EnableTouch();
  GameManager::IsPlaying = false;
  press(b.transform().position());
  // This call goes round the pointer and the touch switch, so Pop itself has to refuse while the
  // game is not playing.
  b.Pop();
  EXPECT_EQ(pops, 0);
  EXPECT_TRUE(b.balloonBackSprite->gameObject().activeSelf());

  GameManager::IsPlaying = true;
  // The same balloon now pops, which shows that the refused attempts left it whole.
  press(b.transform().position());
  EXPECT_EQ(pops, 1);
}

TEST_F(BalloonTest, TouchSwitchTurnsOnAtStart) {
  TouchController::TouchEnabled = false;
  auto& t = engine::createGameObject("Touch").addComponent<TouchController>();
  // Instance is checked before any frame has run, TouchEnabled only after one: the first is set as
  // the component is added, the second may wait for its start.
  EXPECT_EQ(TouchController::Instance, &t);
  engine.frame();
  EXPECT_TRUE(TouchController::TouchEnabled);
}

TEST_F(BalloonTest, ScoreBalloonPopLeavesThePathAndDestroysItselfAfterTheEvent) {
  Balloon& b = balloonAt(0, U'K');
  growIn();
  b.setScore(3);
  EXPECT_EQ(b.type, BallonType::Score);
  EXPECT_EQ(b.score, 3);
  const LetterTreeCursor before = LanguageController::CurrentNode;
  // The Ref turns false once the balloon is destroyed, so the test can ask about its life without
  // touching the object itself.
  engine::Ref<Balloon> ref(b);
  bool sawWhole = false;
  // The flag starts false, so it also proves that the event ran, and that it ran while the letter
  // and collider were still there.
  Balloon::OnBalloonPop += [&](Balloon& p) { sawWhole = p.letter && p.collider; };
  b.Pop();
  EXPECT_TRUE(sawWhole);
  EXPECT_EQ(LanguageController::CurrentNode.id, before.id);
  EXPECT_FALSE(LanguageController::wrongPath)
      << "K is not on the path, but a score pop does not look";
  EXPECT_TRUE(ref);
  engine.frame();
  EXPECT_FALSE(ref) << "destroyed at the end of the frame";
}

TEST_F(BalloonTest, ScorePowerWaveRunsDownFromTheCeiling) {
  auto& power = engine::createGameObject("PowerUps").addComponent<PowerUpController>();
  power.ceiling = &marker("Ceiling", 0, 20);
  Balloon& low = balloonAt(-1.5f, U'A');
  Balloon& high = balloonAt(1.5f, U'R');
  growIn();
  // Heights are set after growing in, because the wave's delay depends on them: the low balloon
  // waits (20 - 0) / 20 = 1 s, while the high one is already past the start line.
  low.transform().setPosition({-1.5f, 0, 0});
  high.transform().setPosition({1.5f, 25, 0});  // above the ceiling: turns at once
  engine.frame();

  generator.makeItRain();
  EXPECT_EQ(high.type, BallonType::Score);
  EXPECT_EQ(low.type, BallonType::Letter);
  engine.runFor(0.95);
  EXPECT_EQ(low.type, BallonType::Letter) << "20 units below the ceiling: 1 s at 20 units/s";
  // This brings the total to 1.05 s, just past the wave's arrival; the later 0.5 s brings it to
  // 1.55 s, just past the digit's change at about 1.5 s.
  engine.runFor(0.1);
  EXPECT_EQ(low.type, BallonType::Score);
  EXPECT_GE(low.score, 1);
  EXPECT_LE(low.score, 3);
  EXPECT_EQ(low.letter->mesh(), U'A') << "the digit comes 0.5 s later";
  engine.runFor(0.5);
  // The digit is found by offset from U'0', so a score of 2 must show U'2'. This works because
  // scores stay within one digit.
  EXPECT_EQ(low.letter->mesh(), static_cast<char32_t>(U'0' + low.score));
  EXPECT_EQ(low.letter->letter, U'A') << "the glyph keeps the letter it stood for";
}

TEST_F(BalloonTest, DestroyedBalloonLeavesTheScorePower) {
  Balloon& b = balloonAt(0);
  engine.frame();
  // Exactly one subscriber also shows that the generator has not spawned balloons of its own.
  EXPECT_EQ(generator.onScorePower.size(), 1u);
  engine::destroy(b.gameObject());
  engine.frame();
  EXPECT_TRUE(generator.onScorePower.empty());
  // A subscription left behind would make this call reach into a destroyed balloon.
  EXPECT_NO_THROW(generator.makeItRain());
}

TEST_F(BalloonTest, EndGamePopBurstsWithoutCountingEvenWhenNotPlaying) {
  Balloon& b = balloonAt(0);
  growIn();
  int pops = 0;
  Balloon::OnBalloonPop += [&](Balloon&) { ++pops; };
  const LetterTreeCursor before = LanguageController::CurrentNode;
  // Pop is refused in this state, so the burst below must not depend on the playing check.
  GameManager::IsPlaying = false;
  b.endGamePop();
  EXPECT_EQ(pops, 0);
  EXPECT_EQ(LanguageController::CurrentNode.id, before.id);
  EXPECT_FALSE(b.letter->gameObject().activeSelf());
  EXPECT_FALSE(b.collider->enabled());
  EXPECT_FALSE(b.enabled());
  // A pending destroy would be carried out by this frame, so the balloon being there afterwards
  // shows that none was asked for.
  engine.frame();
  EXPECT_TRUE(b.gameObject().activeSelf()) << "kept until the spawner's reset";
}

TEST_F(BalloonTest, ShakeTiltsWithinLimitsUntilThePointerLeaves) {
  Balloon& b = balloonAt(0);
  growIn();
  b.StartShaking();
  for (int i = 0; i < 30; ++i) {
    engine.frame();
    const engine::Quat q = b.transform().localRotation();
    // For a turn about z alone, q.z is the sine of half the angle, so the angle is twice its
    // arcsine. At the 1.5 degree limit q.z is about 0.0131.
    const float degrees = 2.0f * std::asin(std::abs(q.z)) * 57.2958f;
    EXPECT_LE(degrees, 1.5f + 1e-3f);
    EXPECT_NEAR(q.x, 0, 1e-6f);
  }
  // The pointer leaving the balloon stops the shake.
  engine.injectInput({engine::RawInputKind::PointerMove, pixelOf(b.transform().position()), 0});
  // This frame lets the pointer be seen over the balloon. Without it the next move would start
  // outside, and there would be nothing to leave.
  engine.frame();
  engine.injectInput({engine::RawInputKind::PointerMove, {5, 5}, 0});
  engine.frame();
  EXPECT_FALSE(b._shakeRoutine.running());
}

}  // namespace
