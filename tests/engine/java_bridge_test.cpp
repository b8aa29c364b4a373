// The Java bridge stand-in: calls are recorded with their arguments, answers and static
// fields are what tests set, and the display metrics come from the screen.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/loop/engine.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/screen.h"

using namespace engine;

// Drives the Java bridge through JavaClass and JavaObject, then reads back what JavaBridge kept:
// the list of calls, and the answers, handlers and static fields found by class and member name.
// That state is shared by the whole program and emptied when an Engine is created, so each test
// makes an Engine first and can count calls from zero. Arguments and results travel as values that
// javaAs or the typed call turns into the type asked for.
TEST(JavaBridgeTest, RecordsEveryCallWithItsArguments) {
  Engine e;
  std::vector<std::string> heard;
  JavaBridge::onCall += [&](const JavaCall& c) { heard.push_back(c.describe()); };

  JavaClass vib("com.wexa.tremora.VibrationManager");
  vib.callStatic("init", 50, true, 2.5f, "soft");
  JavaObject o("com.x.Widget", std::string("a\"b"));
  o.call("poke", 7LL, o);

  const auto& calls = JavaBridge::calls();
  // Three calls, not two: constructing o is recorded as well, under the JVM's constructor name.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].className, "com.wexa.tremora.VibrationManager");
  EXPECT_EQ(calls[0].method, "init");
  EXPECT_TRUE(calls[0].isStatic);
  ASSERT_EQ(calls[0].args.size(), 4u);
  EXPECT_EQ(javaAs<int>(calls[0].args[0]), 50);
  EXPECT_EQ(javaAs<bool>(calls[0].args[1]), true);
  EXPECT_EQ(javaAs<float>(calls[0].args[2]), 2.5f);
  EXPECT_EQ(javaAs<std::string>(calls[0].args[3]), "soft");
  EXPECT_EQ(calls[1].method, "<init>");
  EXPECT_EQ(calls[2].objectId, o.id());
  EXPECT_EQ(javaAs<JavaObject>(calls[2].args[1]), o);
  // Only the instance call shows an id after its class; an object passed as an argument is written
  // the same way.
  const std::vector<std::string> expected = {
      "com.wexa.tremora.VibrationManager.init(50, true, 2.5, \"soft\")",
      "com.x.Widget.<init>(\"a\\\"b\")",
      "com.x.Widget#" + std::to_string(o.id()) + ".poke(7, com.x.Widget#" + std::to_string(o.id()) +
          ")",
  };
  EXPECT_EQ(heard, expected);
  // long[] and int[] arrays (a vibration pattern and its amplitudes).
  vib.callStatic("Vibrate", std::vector<std::int64_t>{0, 48}, std::vector<int>{0, 144}, -1);
  EXPECT_EQ(javaAs<std::vector<long long>>(JavaBridge::calls().back().args[0]),
            (std::vector<long long>{0, 48}));
  EXPECT_EQ(heard.back(), "com.wexa.tremora.VibrationManager.Vibrate([0, 48], [0, 144], -1)");
  JavaBridge::clearCalls();
  EXPECT_TRUE(JavaBridge::calls().empty());
}

TEST(JavaBridgeTest, AnswersAndStaticFieldsAreWhatWasSet) {
  Engine e;
  JavaClass cls("com.x.Y");
  EXPECT_EQ(cls.callStatic<int>("count"), 0);  // nothing set: a default value
  EXPECT_TRUE(cls.callStatic<JavaObject>("make").isNull());
  // Reading does not use an answer up, so this single int serves the three calls below.
  JavaBridge::setAnswer("com.x.Y", "count", 3);
  EXPECT_EQ(cls.callStatic<int>("count"), 3);
  EXPECT_EQ(cls.callStatic<double>("count"), 3.0);      // numbers convert
  EXPECT_EQ(cls.callStatic<std::string>("count"), "");  // other kinds do not

  cls.setStatic("xdpi", 401.5f);
  EXPECT_EQ(cls.getStatic<float>("xdpi"), 401.5f);
  EXPECT_EQ(cls.getStatic<float>("ydpi"), 0);

  int seen = 0;
  // A handler works out the result per call, here 2 * 21 = 42, and also receives the object it was
  // called on.
  JavaBridge::setHandler("com.x.Y", "twice", [&](const JavaCall& c, const JavaObject& self) {
    ++seen;
    EXPECT_FALSE(self.isNull());
    return JavaValue(2 * javaAs<int>(c.args.at(0)));
  });
  JavaObject y("com.x.Y");
  EXPECT_EQ(y.call<int>("twice", 21), 42);
  EXPECT_EQ(seen, 1);
}

TEST(JavaBridgeTest, DisplayMetricsComeFromTheScreen) {
  Engine e;
  Screen::setDpi(420);
  JavaObject metrics("android.util.DisplayMetrics");
  // No answer is set for this chain. getMetrics returns nothing and fills the object passed in,
  // which is read afterwards.
  JavaBridge::currentActivity()
      .call<JavaObject>("getWindowManager")
      .call<JavaObject>("getDefaultDisplay")
      .call("getMetrics", metrics);
  EXPECT_EQ(metrics.get<float>("xdpi"), 420);
  EXPECT_EQ(metrics.get<float>("ydpi"), 420);
  // Android counts density from 160 dpi: 420 / 160 = 2.625.
  EXPECT_FLOAT_EQ(metrics.get<float>("density"), 2.625f);
  EXPECT_EQ(metrics.get<int>("heightPixels"), 960);
  EXPECT_EQ(JavaBridge::calls().size(),
            4u);  // <init>, getWindowManager, getDefaultDisplay, getMetrics
}

TEST(JavaBridgeTest, EachEngineStartsClean) {
  {
    // The inner scope ends this engine before the next is made, since two cannot exist together.
    Engine e;
    JavaBridge::setAnswer("com.x.Y", "count", 3);
    JavaClass("com.x.Y").callStatic("count");
    JavaBridge::setStatic("com.x.Y", "f", 1);
  }
  Engine e;
  EXPECT_TRUE(JavaBridge::calls().empty());
  EXPECT_EQ(JavaClass("com.x.Y").callStatic<int>("count"), 0);
  EXPECT_EQ(JavaClass("com.x.Y").getStatic<int>("f"), 0);
}

TEST(JavaBridgeTest, DisplayMetricsReportEachAxisDensity) {
  Engine e;
  Screen::setDpi(401.5f, 409.4f);
  JavaObject metrics("android.util.DisplayMetrics");
  JavaBridge::currentActivity()
      .call<JavaObject>("getWindowManager")
      .call<JavaObject>("getDefaultDisplay")
      .call("getMetrics", metrics);
  EXPECT_FLOAT_EQ(metrics.get<float>("xdpi"), 401.5f);
  EXPECT_FLOAT_EQ(metrics.get<float>("ydpi"), 409.4f);
  // One density covers both axes, from their mean: (401.5 + 409.4) / 2 = 405.45.
  EXPECT_FLOAT_EQ(metrics.get<float>("density"), 405.45f / 160);
}
