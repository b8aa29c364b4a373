// Headless runs in process: repeatability, the trace's form, scripts, stored settings
// and remote values reaching the game, and the autoplay bot finding words.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "app/headless_runner.h"
#include "players/pointer_driver.h"
#include "app/script_player.h"
#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/core/utf8.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "game/game_config.h"
#include "services/wexa_ad_manager.h"
#include "word/word_controller.h"

#include <set>
#include <sstream>

using app_test::count;
using app_test::headlessOptions;
using app_test::traceOf;

namespace {

letterloft::Script script(const std::string& text) {
  auto r = letterloft::parseScript(text, "test.txt");
  EXPECT_TRUE(std::holds_alternative<letterloft::Script>(r));
  return std::holds_alternative<letterloft::Script>(r) ? std::get<letterloft::Script>(r)
                                                       : letterloft::Script{};
}

}  // namespace

// The loading scene alone takes 5.5 s; 40 s lets the bot play a few words.
TEST(HeadlessRunTest, SameSeedRepeatsTheTraceByteForByteAndAnotherSeedDiffers) {
  auto o = headlessOptions(11, 40);
  o.autoplay = true;
  const std::string first = traceOf(o);
  const std::string second = traceOf(o);
  EXPECT_GT(count(first, "\"kind\":\"spawn\""), 5u);
  EXPECT_GT(count(first, "\"kind\":\"pop\""), 3u);
  EXPECT_EQ(first, second);
  o.seed = 12;
  EXPECT_NE(first, traceOf(o));
}

TEST(HeadlessRunTest, EveryTraceLineIsJsonWithTimeFrameAndKind) {
  auto o = headlessOptions(3, 30);
  o.autoplay = true;
  o.prefs.push_back({"note", std::string("a \"quoted\"\ttext\n")});
  const std::string trace = traceOf(o);
  double lastT = 0;
  long long lastFrame = 0;
  std::set<std::string> kinds;
  for (const std::string& line : app_test::lines(trace)) {
    rapidjson::Document d;
    d.Parse(line.c_str());
    ASSERT_FALSE(d.HasParseError()) << line;
    ASSERT_TRUE(d.IsObject() && d.HasMember("t") && d.HasMember("frame") && d.HasMember("kind"))
        << line;
    EXPECT_GE(d["t"].GetDouble(), lastT) << line;
    EXPECT_GE(d["frame"].GetInt64(), lastFrame) << line;
    lastT = d["t"].GetDouble();
    lastFrame = d["frame"].GetInt64();
    kinds.insert(d["kind"].GetString());
    if (std::string(d["kind"].GetString()) == "prefs" &&
        std::string(d["key"].GetString()) == "note") {
      EXPECT_STREQ(d["value"].GetString(), "a \"quoted\"\ttext\n");
    }
  }
  for (const char* k : {"run", "scene", "event", "spawn", "pop", "sound", "prefs", "remote", "log",
                        "input", "vibrate", "bar"})
    EXPECT_TRUE(kinds.count(k)) << k;
  // The simulated phone controls amplitudes: pops buzz with a waveform.
  EXPECT_NE(trace.find("\"method\":\"Vibrate\",\"pattern\":[0,"), std::string::npos);
}

TEST(HeadlessRunTest, AutoplayFindsWords) {
  auto o = headlessOptions(21, 45);
  o.autoplay = true;
  const std::string trace = traceOf(o);
  EXPECT_GE(count(trace, "\"name\":\"WordController.onWordFound\""), 1u) << trace.substr(0, 4000);
  EXPECT_EQ(count(trace, "\"name\":\"WordController.onWordNotFound\""), 0u);
  // The trace alone follows the words: every found word fills the bar built last.
  int barLength = 0;
  for (const std::string& line : app_test::lines(trace)) {
    rapidjson::Document d;
    d.Parse(line.c_str());
    const std::string kind = d["kind"].GetString();
    if (kind == "bar") barLength = d["length"].GetInt();
    if (kind == "event" && std::string(d["name"].GetString()) == "WordController.onWordFound") {
      EXPECT_EQ(static_cast<int>(engine::DecodeUtf8(d["arg"].GetString()).size()), barLength)
          << line;
    }
  }
  EXPECT_GT(barLength, 0);
  // Every press of the bot names the player that made it (the default, casual).
  const std::size_t botPresses = count(trace, "\"action\":\"autoplay-");
  EXPECT_GT(botPresses, 5u);
  EXPECT_EQ(botPresses, count(trace, "\"profile\":\"casual\""));
}

// A script plays through the same pointer path as a player: the play button starts a
// game, a missing object is a warning, and quit ends the run.
TEST(HeadlessRunTest, ScriptPressesAndQuits) {
  auto o = headlessOptions(5, 60);
  o.script = "test.txt";
  const std::string trace = traceOf(o, script("7 press PlayButton\n"
                                              "7.5 press NoSuchButton\n"
                                              "8 tap\n"
                                              "8.5 back\n"
                                              "20 quit\n"
                                              "30 press PlayButton\n"));
  EXPECT_NE(trace.find("\"action\":\"press\",\"target\":\"PlayButton\""), std::string::npos);
  EXPECT_EQ(count(trace, "\"name\":\"GameManager.onNewGame\""), 1u);
  EXPECT_NE(trace.find("test.txt:2: press: no active object named \\\"NoSuchButton\\\"; skipped"),
            std::string::npos);
  EXPECT_NE(trace.find("\"action\":\"tap\""), std::string::npos);
  EXPECT_NE(trace.find("\"action\":\"back\""), std::string::npos);
  // The run ends in the frame of the quit (20 s), not at the duration.
  const auto all = app_test::lines(trace);
  EXPECT_NE(all.back().find("\"t\":20.0"), std::string::npos) << all.back();
}

// press-letter picks the earliest-spawned live balloon with the letter, and a press where
// it shows pops it.
TEST(HeadlessRunTest, PressLetterTakesTheEarliestBalloonCarryingIt) {
  using letterloft::BalloonGenerator;
  const auto dir = app_test::freshDir();
  auto o = headlessOptions(8, 60);
  std::ostringstream err;
  letterloft::HeadlessSession s(o, script("6.5 press PlayButton\n"), dir / "data", err);
  ASSERT_TRUE(s.ok()) << err.str();
  while (s.engine().clock().now() < 30) s.frame();
  // A letter that two balloons carry, when there is one: the earlier must go.
  const auto& list = BalloonGenerator::BalloonList;
  ASSERT_GE(list.size(), 2u);
  std::size_t earlier = 0, later = 0;
  for (std::size_t i = 0; i < list.size() && !later; ++i)
    for (std::size_t j = i + 1; j < list.size() && !later; ++j)
      if (list[i]->letter->letter == list[j]->letter->letter) earlier = i, later = j;
  // Refs: a popped balloon may already be destroyed by the end of the frame.
  engine::Ref<letterloft::Balloon> expected = list[earlier].get();
  engine::Ref<letterloft::Balloon> spared = later ? list[later].get() : nullptr;
  const char32_t letter = expected->letter->letter;

  letterloft::ScriptAction press;
  press.time = s.engine().clock().now();
  press.kind = letterloft::ScriptActionKind::PressLetter;
  press.letter = letter;
  letterloft::ScriptPlayer player({press}, "test.txt", nullptr);
  player.beforeFrame(s.engine(), s.engine().clock().now() + 1.0 / 60, s.engine().frameCount() + 1);
  s.frame();
  EXPECT_TRUE(!expected || !expected->enabled());  // popped: switched off, or gone already
  if (later) {
    EXPECT_TRUE(spared && spared->enabled());
  }
  EXPECT_EQ(letterloft::WordController::GeneratedWord, std::u32string(1, letter));
}

// --pref values are stored before the game starts: the start screen shows the stored
// level, and the settings file keeps it.
TEST(HeadlessRunTest, PrefsAreStoredBeforeTheGameAndRemoteValuesReachIt) {
  const auto dir = app_test::freshDir();
  auto o = headlessOptions(2, 7);
  o.prefs.push_back({"level", 4});
  o.remotes.push_back("game_mode=endless");
  o.trace = (dir / "trace.jsonl").string();
  std::ostringstream err;
  {
    letterloft::HeadlessSession s(o, {}, dir / "data", err);
    ASSERT_TRUE(s.ok()) << err.str();
    while (s.frame()) {
    }
    EXPECT_EQ(letterloft::GameConfig::Mode, letterloft::GameType::Endless);
    auto* amount = engine::findObject("Amount");
    ASSERT_NE(amount, nullptr);
    // Endless mode heads the start screen with the high score (none stored yet).
    EXPECT_EQ(amount->getComponent<engine::Text>()->text, "0");
    EXPECT_EQ(s.finish(), 0);
  }
  const std::string trace = app_test::readFile(dir / "trace.jsonl");
  EXPECT_NE(trace.find("\"kind\":\"prefs\",\"key\":\"level\",\"value\":4"), std::string::npos);
  EXPECT_NE(trace.find("\"kind\":\"remote\",\"key\":\"game_mode\",\"value\":\"endless\""),
            std::string::npos);
  EXPECT_NE(app_test::readFile(dir / "data" / "settings.txt").find("int \"level\" 4"),
            std::string::npos);

  o.remotes.clear();
  o.trace.reset();
  letterloft::HeadlessSession again(o, {}, dir / "data", err);
  while (again.frame()) {
  }
  EXPECT_EQ(engine::findObject("Amount")->getComponent<engine::Text>()->text,
            "5");  // level 4, shown 1-based
}

// A first launch teaches the game and plays on through the screens: the write and the
// progress-bar tutorials open and close, the ads load and the first win shows its screen
// and is followed by next level; the services' events reach the trace.
TEST(HeadlessRunTest, AFirstLaunchTracesTutorialsScreensAdsAndServices) {
  auto o = headlessOptions(4, 70);
  o.prefs.clear();  // a fresh install
  o.autoplay = true;
  const std::string trace = traceOf(o);
  for (const char* line :
       {"\"kind\":\"tutorial\",\"name\":\"tutorial_1\",\"op\":\"opened\"",
        "\"kind\":\"tutorial\",\"name\":\"tutorial_1\",\"op\":\"closed\"",
        "\"kind\":\"tutorial\",\"name\":\"tutorial_2\",\"op\":\"opened\"",
        "\"kind\":\"screen\",\"name\":\"WinScreen\",\"open\":true",
        "\"kind\":\"screen\",\"name\":\"WinScreen\",\"open\":false",
        "\"kind\":\"ad\",\"op\":\"onInterstitialLoaded\"", "\"kind\":\"ad\",\"op\":\"RequestBanner\"",
        "\"kind\":\"social\",\"op\":\"activateApp\"", "\"target\":\"NextLevelButton\""})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  // The write tutorial skips the start screen.
  EXPECT_EQ(trace.find("\"name\":\"StartScreen\",\"open\":true"), std::string::npos);
}

// Offline, nothing loads: the requests go out and retry, and no ad is ever shown.
TEST(HeadlessRunTest, OfflineNoAdLoadsAndTheLevelsGoOn) {
  auto o = headlessOptions(4, 70);
  o.autoplay = true;
  o.ads.offline = true;
  const std::string trace = traceOf(o);
  EXPECT_NE(trace.find("\"kind\":\"ad\",\"op\":\"RequestBanner\""), std::string::npos);
  EXPECT_EQ(trace.find("Loaded\""), std::string::npos);
  EXPECT_EQ(trace.find("\"target\":\"AdCloseButton\""), std::string::npos);
  EXPECT_GE(count(trace, "\"target\":\"NextLevelButton\""), 1u);
}

// The ad pacing is read when the ad manager wakes, before the first fetch: a value held
// active from an earlier run reaches it, a value only on the server does not.
TEST(HeadlessRunTest, TheAdManagerReadsTheValuesHeldActiveAtStart) {
  struct Case {
    std::vector<std::string> remotes, actives;
    float interval;
  } cases[] = {
      {{}, {"interstitial_interval=30"}, 30},
      {{"interstitial_interval=30"}, {}, 120},
  };
  for (const Case& c : cases) {
    auto o = headlessOptions(4, 1);
    o.remotes = c.remotes;
    o.remoteActives = c.actives;
    std::ostringstream err;
    letterloft::HeadlessSession s(o, {}, app_test::freshDir() / "data", err);
    ASSERT_TRUE(s.ok()) << err.str();
    while (s.frame()) {
    }
    EXPECT_FLOAT_EQ(letterloft::WexaAdManager::interstitialTime, c.interval);
  }
}
