// Colour transitions and canvas fades on scaled time, and colour codes.
#include "kit/color_manager.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "kit/argument_error.h"
#include "kit/color_extentions.h"
#include "kit/color_lerp.h"
#include "kit/extension_methods.h"
#include "kit/move.h"
#include "kit_fixture.h"

using namespace engine;
using kit::ColorLerp;
using kit::ColorManager;

namespace {

// Checks colour transitions started from ColorLerp records, canvas fades, and the parsing and
// building of colours. Fixture tests put an Image, a Text and a CanvasGroup on one object, start
// the work, then step the engine and compare the colours left on the components with the callback
// count in calls. fadeImage supplies the usual record, a fade from opaque to transparent white.
// The tests at the end create their own Engine and no manager, because byte channels, hex codes
// and random colours have to work without one.
class ColorTest : public kit_test::KitTest {
 protected:
  GameObject& ui = createRectObject("ui");
  Image& image = ui.addComponent<Image>();
  Text& text = ui.addComponent<Text>();
  CanvasGroup& group = ui.addComponent<CanvasGroup>();
  int calls = 0;

  ColorLerp fadeImage(float animTime, float delay = 0) {
    // White must be set before the record is built, because the constructor copies the image's
    // colour into both start and end; after that the end differs only in alpha.
    image.color = Color::white;
    ColorLerp l(image);
    l.end = kit::ExtensionMethods::WithAlpha(l.end, 0);
    l.animTime = animTime;
    l.delay = delay;
    l.callBack = [this] { ++calls; };
    return l;
  }
};

}  // namespace

TEST_F(ColorTest, ConstructorsTakeTheTargetsColourAndOnlyTextGetsAnEase) {
  image.color = Color::red;
  text.color = Color::blue;
  ColorLerp li(image);
  ColorLerp lt(text);
  EXPECT_EQ(li.start, Color::red);
  EXPECT_EQ(li.end, Color::red);
  EXPECT_TRUE(li.img.alive());
  EXPECT_FALSE(li.txt.alive());
  EXPECT_FALSE(static_cast<bool>(li.ease));
  EXPECT_EQ(lt.start, Color::blue);
  EXPECT_FALSE(lt.img.alive());
  // ASSERT ends the test when the ease is empty, so the call below is never made on an empty
  // function.
  ASSERT_TRUE(static_cast<bool>(lt.ease));
  EXPECT_EQ(lt.ease(0.25f), 0.25f);
}

TEST_F(ColorTest, TransitionWithoutDelayChangesNothingInTheCallingFrame) {
  ColorLerp l = fadeImage(0.5f);
  // The start differs from the image's own white, so the first write shows up as a change of
  // colour.
  l.start = Color::green;
  l.run();
  EXPECT_EQ(image.color, Color::white);
  engine.frame();
  EXPECT_EQ(image.color, Color::green);
}

TEST_F(ColorTest, TransitionRunsOnScaledTimeAndEndsOnTheEndColourWithItsCallback) {
  fadeImage(0.5f).run();
  engine.runFor(0.3);
  // 0.3 s of a 0.5 s fade is progress 0.6, which leaves alpha near 0.4; the bounds leave room for
  // whole frames.
  EXPECT_GT(image.color.a, 0.3f);
  EXPECT_LT(image.color.a, 0.6f);
  Time::setTimeScale(0.5f);
  engine.runFor(0.3);
  EXPECT_EQ(calls, 0);  // only 0.15 s of game time passed
  // Game time goes from 0.45 s to 0.6 s here, past the 0.5 s duration.
  engine.runFor(0.3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(image.color, (Color{1, 1, 1, 0}));
}

TEST_F(ColorTest, TimeScaleZeroStopsColourWorkButNotTweens) {
  Time::setTimeScale(0);
  fadeImage(0.2f).run();
  colors.fadeCanvas(group, 0, 0.2f, 0);
  GameObject& obj = createGameObject("tweened");
  auto m = kit::Move::create(obj);
  m->obj.endScale = {2, 2, 2};
  m->animTime = 0.2f;
  // The tween adds 10 and the fade's callback adds 1, so a total of exactly 10 shows that only the
  // tween finished.
  m->callback = [this] { calls += 10; };
  m->run();
  engine.runFor(3);
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(image.color.a, 1.0f);
  EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(ColorTest, CopiedRecordIsNotAffectedByLaterChanges) {
  ColorLerp l = fadeImage(0.2f);
  l.run();
  // Changing the record after run must not redirect the transition, which still ends on
  // transparent white.
  l.end = Color::red;
  engine.runFor(0.4);
  EXPECT_EQ(image.color, (Color{1, 1, 1, 0}));
}

TEST_F(ColorTest, DestroyedTargetIsSkippedAndTheCallbackStillRuns) {
  fadeImage(0.2f).run();
  engine.frame();
  // The image goes with its object in the middle of the fade. The callback captures the fixture,
  // not the object, so it can still run.
  destroy(ui);
  engine.runFor(0.4);
  EXPECT_EQ(calls, 1);
}

TEST_F(ColorTest, TransitionWithoutTargetsStillRunsItsTime) {
  colors.startLerp(nullptr, nullptr, Color::white, Color::black, 0.2f, 0, [this] { ++calls; });
  engine.runFor(0.1);
  EXPECT_EQ(calls, 0);
  engine.runFor(0.2);
  EXPECT_EQ(calls, 1);
}

TEST_F(ColorTest, CanvasFadeWritesAtOnceWithoutDelayAndReadsItsStartAfterADelay) {
  group.alpha = 1;
  colors.fadeCanvas(group, 0, 0.5f, 0);
  EXPECT_EQ(group.alpha, 1.0f);  // progress 0, written in the call
  engine.runFor(0.25);
  // Half of the 0.5 s has passed, so alpha is about 0.5. One frame moves it by about 0.033, which
  // the tolerance covers.
  EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
  engine.runFor(0.3);
  EXPECT_EQ(group.alpha, 0.0f);

  colors.fadeCanvas(group, 1, 0.2f, 0.1f);
  group.alpha = 0.5f;  // changed during the delay: the fade starts from here
  // The delay uses 0.1 s of this, leaving about 0.05 s of a 0.2 s fade: 0.5 + 0.5 * 0.25 = 0.625.
  // A start read in the call would have been 0 and given about 0.25, below the lower bound.
  engine.runFor(0.15);
  EXPECT_GE(group.alpha, 0.5f);
  EXPECT_LT(group.alpha, 0.8f);
  engine.runFor(0.3);
  EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(ColorTest, ChangeAlphaKeepsTheChannels) {
  image.color = {0.2f, 0.4f, 0.6f, 1};
  kit::ColorExtentions::changeAlpha(image, 0.5f);
  EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  text.color = Color::red;
  kit::ColorExtentions::changeAlpha(text, 0);
  EXPECT_EQ(text.color, (Color{1, 0, 0, 0}));
}

TEST_F(ColorTest, HexCodesParseWithOrWithoutAlphaInEitherCase) {
  struct Case {
    const char* hex;
    Color expected;
  };
  // Each pair of digits is one byte divided by 255: 86 is 134, 26 is 38 and 80 is 128. Six digits
  // leave alpha at 1.
  const Case cases[] = {
      {"8626FF", {134 / 255.0f, 38 / 255.0f, 1, 1}},
      {"8626ff80", {134 / 255.0f, 38 / 255.0f, 1, 128 / 255.0f}},
      {"000000", {0, 0, 0, 1}},
      {"FFFFFF00", {1, 1, 1, 0}},
      {"8626FF80AB",
       {134 / 255.0f, 38 / 255.0f, 1, 128 / 255.0f}},  // characters past 8 are ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(ColorManager::Color(c.hex), c.expected);
  }
}

TEST_F(ColorTest, BadHexCodesAreRejectedAndNotCached) {
  // Lengths 0, 5 and 7 fail, as do a leading '#', a sign, a space and a letter past F. Since
  // characters past 8 are ignored elsewhere, "#8626FF80" fails for its '#' and not for its length.
  for (const char* bad :
       {"", "8626F", "8626FF8", "#8626FF", "#8626FF80", "86G6FF", "86-6FF", " 8626FF"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW((void)ColorManager::Color(bad), kit::ArgumentError);
    EXPECT_THROW((void)ColorManager::Color(bad), kit::ArgumentError);  // nothing cached
  }
}

TEST_F(ColorTest, LastManagerToWakeHostsTheTransitions) {
  GameObject& second = createGameObject("second colours");
  auto& other = second.addComponent<ColorManager>();
  EXPECT_EQ(ColorManager::instance, &other);
  EXPECT_EQ(ColorManager::Color("8626FF"), ColorManager::Color(134, 38, 255));
  // The instance becomes null and does not go back to the fixture's manager, so starting a
  // transition throws although that manager still exists.
  destroy(second);
  engine.frame();
  EXPECT_EQ(ColorManager::instance, nullptr);
  EXPECT_THROW(fadeImage(0.1f).run(), std::logic_error);
}

TEST(ColorManagerStaticTest, ByteChannelsAndTheCacheWorkWithoutAManager) {
  Engine engine;
  EXPECT_EQ(ColorManager::Color(255, 0, 51), (Color{1, 0, 0.2f, 1}));
  EXPECT_EQ(ColorManager::Color(0, 0, 0, 0), (Color{0, 0, 0, 0}));
  EXPECT_EQ(ColorManager::Color("FF0000"), Color::red);
}

TEST(ColorManagerStaticTest, RandomColourIsOpaqueAndNeverFullInAChannel) {
  EngineConfig cfg;
  // A fixed seed keeps the draws the same from run to run.
  cfg.seed = 7;
  Engine engine(cfg);
  bool sawZero = false, sawTop = false;
  // This gives 60000 channel values. With 0 to 254 equally likely, each turns up about 235 times,
  // so missing either end by chance is practically impossible.
  for (int i = 0; i < 20000; ++i) {
    const Color c = ColorManager::RandomColor();
    for (float ch : {c.r, c.g, c.b}) {
      ASSERT_LT(ch, 1.0f);
      sawZero = sawZero || ch == 0.0f;
      sawTop = sawTop || ch == 254 / 255.0f;
    }
    ASSERT_EQ(c.a, 1.0f);
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawTop);
}
