// The sound effects: each operation plays its own clip on its own player, the players are
// made when the manager wakes, a second manager leaves the first in place, the player's
// switch silences them all, and no clip is louder than the pop.
#include "ui/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "engine/audio/audio.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/scene.h"
#include "game/asset_dirs.h"
#include "game/game.h"
#include "game/prefs_manager.h"

using letterloft::SoundManager;

namespace {

// Checks the sound manager against a NullAudio, which records the clips it is asked to play, and
// checks the clip files themselves. Most tests make a manager, call its operations and compare the
// recorded file names in order; some also listen to the static onSound event. The last tests leave
// the manager's players aside: they measure the samples in the WAV files and compare the clip list
// with the output of the script.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() { engine::Debug::setEcho(false); }
  // The echo switch is static, so it is turned back on for the tests that run afterwards.
  ~SoundTest() override { engine::Debug::setEcho(true); }

  // Static, so a scene's load function can call it without capturing the fixture.
  static SoundManager& makeManager(const std::string& name = "SoundManager") {
    return engine::createGameObject(name).addComponent<SoundManager>(letterloft::AssetDirs::assets() / "sounds");
  }
  // The file names of the clips played so far.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    // Cut down to the file name, so expectations do not depend on where the assets lie.
    for (const auto& p : audio().played()) out.push_back(std::filesystem::path(p.path).filename().string());
    return out;
  }
  // The cast is unchecked: it holds only while the engine built here uses a NullAudio.
  engine::NullAudio& audio() { return static_cast<engine::NullAudio&>(engine.audio()); }

  // Shares its name with the namespace. Expressions such as engine::findObject still work, because
  // a name before :: is looked up only among namespaces and types.
  engine::Engine engine;
};

TEST_F(SoundTest, EachOperationPlaysItsClip) {
  SoundManager& sm = makeManager();
  ASSERT_EQ(SoundManager::Instance, &sm);
  ASSERT_EQ(sm.sounds.size(), SoundManager::ClipFiles().size());
  EXPECT_TRUE(played().empty());  // nothing plays on wake

  using letterloft::BallonColor;
  // Purple breaks the naming pattern: using it plays slow-start.wav, the counterpart of
  // slow-end.wav.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { sm.BalloonPop(); }, "pop.wav"},
      {[&] { sm.CorrectWord(); }, "correct.wav"},
      {[&] { sm.WrongWord(); }, "wrong.wav"},
      {[&] { sm.RemoveLetter(); }, "remove.wav"},
      {[&] { sm.Win(); }, "win.wav"},
      {[&] { sm.GameOver(); }, "game-over.wav"},
      {[&] { sm.PowerReady(BallonColor::Red); }, "ready-red.wav"},
      {[&] { sm.PowerReady(BallonColor::Orange); }, "ready-orange.wav"},
      {[&] { sm.PowerReady(BallonColor::Purple); }, "ready-purple.wav"},
      {[&] { sm.PowerReady(BallonColor::Blue); }, "ready-blue.wav"},
      {[&] { sm.PowerUsed(BallonColor::Red); }, "power-red.wav"},
      {[&] { sm.PowerUsed(BallonColor::Orange); }, "power-orange.wav"},
      {[&] { sm.PowerUsed(BallonColor::Purple); }, "slow-start.wav"},
      {[&] { sm.PowerUsed(BallonColor::Blue); }, "power-blue.wav"},
      {[&] { sm.SlowDownEnd(); }, "slow-end.wav"},
      {[&] { sm.Button(); }, "button.wav"},
      {[&] { sm.Refused(); }, "refused.wav"},
  };
  std::set<std::string> clips;
  for (const auto& [op, clip] : cases) {
    SCOPED_TRACE(clip);
    // With the record emptied, the comparison demands exactly one clip for each operation.
    audio().clearPlayed();
    op();
    EXPECT_EQ(played(), std::vector<std::string>{clip});
    clips.insert(clip);
  }
  // The 17 operations must yield 17 different names. Two sharing a clip, or a clip in the list
  // that no operation plays, would make the sizes differ.
  EXPECT_EQ(clips.size(), SoundManager::ClipFiles().size()) << "every event its own clip";
  for (const auto& path : sm.audios) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(SoundTest, EffectsSoundTogetherOnTheirOwnPlayers) {
  SoundManager& sm = makeManager();
  std::vector<std::string> heard;
  SoundManager::onSound += [&](const std::string& op, const std::string& clip) {
    heard.push_back(op + " " + std::filesystem::path(clip).filename().string());
  };
  sm.CorrectWord();
  sm.BalloonPop();
  sm.CorrectWord();
  EXPECT_EQ(played(), (std::vector<std::string>{"correct.wav", "pop.wav", "correct.wav"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"CorrectWord correct.wav", "BalloonPop pop.wav", "CorrectWord correct.wav"}));
  // One player per clip, in the clips' order, on the manager's own object.
  const auto players = sm.gameObject().getComponents<engine::AudioSource>();
  ASSERT_EQ(players.size(), sm.audios.size());
  // Player i holds clip i, so the order of the clip list decides what an operation plays.
  for (std::size_t i = 0; i < players.size(); ++i) EXPECT_EQ(players[i]->clip, sm.audios[i]);
}

TEST_F(SoundTest, AuthoredClipsAreUsedInTheirOrder) {
  engine::GameObject& o = engine::createGameObject("SoundManager");
  SoundManager* sm = nullptr;
  engine.buildDeferred([&] {
    sm = &o.addComponent<SoundManager>();
    // Set before the manager wakes, so its players are made from these names. Four are enough
    // here: RemoveLetter plays index 3 and BalloonPop index 0.
    sm->audios = {"a.wav", "b.wav", "c.wav", "d.wav"};
  });
  sm->RemoveLetter();
  sm->BalloonPop();
  EXPECT_EQ(played(), (std::vector<std::string>{"d.wav", "a.wav"}));
}

TEST_F(SoundTest, ASecondManagerLeavesTheFirstAndItsPlayers) {
  engine::SceneManager::registerScene("Game", [] { makeManager("second"); });
  SoundManager& first = makeManager();
  engine::SceneManager::LoadScene("Game");
  // Leaves time for the scene to load and for the second manager's object to be removed.
  engine.runFrames(2);
  EXPECT_EQ(SoundManager::Instance, &first);
  EXPECT_EQ(engine::findObject("second"), nullptr);
  // The first manager's object must also survive the scene change.
  ASSERT_NE(engine::findObject("SoundManager"), nullptr);
  EXPECT_EQ(first.sounds.size(), SoundManager::ClipFiles().size());
  first.WrongWord();
  EXPECT_EQ(played(), std::vector<std::string>{"wrong.wav"});
}

TEST_F(SoundTest, TheSoundSwitchSilencesEveryEffectAndIsStored) {
  SoundManager& sm = makeManager();
  // Switched off after the manager woke, so the setting has to take effect on a manager that is
  // already running.
  letterloft::PrefsManager::SetSound(false);
  int heard = 0;
  SoundManager::onSound += [&](const std::string&, const std::string&) { ++heard; };
  sm.BalloonPop();
  sm.Refused();
  sm.Win();
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(heard, 0);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::Prefs::GetInt("sound", -1), 0);
  letterloft::PrefsManager::SetSound(true);
  sm.BalloonPop();
  EXPECT_EQ(played(), std::vector<std::string>{"pop.wav"});
}

// 16-bit mono PCM as make-sounds.py writes it: the samples, full scale 1.
std::vector<double> readWav(const std::filesystem::path& path) {
  // A file that cannot be opened yields no bytes and so an empty result, which the caller has to
  // check for.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<double> out;
  // The data chunk follows the 44-byte header of a plain WAV file.
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first. Both go through uint8_t because a signed char of 0xFF would widen
    // to -1 and overwrite the high byte.
    const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                             (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    // Bytes FF 7F give 32767 and so 1.0; 00 80 give -32768, a hair below -1.
    out.push_back(v / 32767.0);
  }
  return out;
}

// Peak and the RMS of the loudest 50 ms, the two measures the generator holds to the pop's.
std::pair<double, double> loudness(const std::vector<double>& s) {
  // 2205 samples, which is 50 ms at 44100 samples a second.
  constexpr std::size_t kWindow = 44100 / 20;
  double peak = 0, run = 0, best = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    peak = std::max(peak, std::abs(s[i]));
    run += s[i] * s[i];
    // Drops the sample that has just left the window: at i = 2205 it removes s[0], leaving the
    // 2205 squares of s[1] to s[2205].
    if (i >= kWindow) run -= s[i - kWindow] * s[i - kWindow];
    best = std::max(best, run);
  }
  // Divides by the full window even for a shorter clip, as if silence followed: 441 samples at
  // full scale give sqrt(441 / 2205), about 0.45.
  return {peak, std::sqrt(best / kWindow)};
}

TEST_F(SoundTest, NoClipIsLouderThanThePop) {
  const auto clips = SoundManager::DefaultClips(letterloft::AssetDirs::assets() / "sounds");
  const auto [popPeak, popRms] = loudness(readWav(clips.front()));
  // Makes sure that the reference clip was read and holds a real signal.
  ASSERT_GT(popPeak, 0.1);
  for (std::size_t i = 1; i < clips.size(); ++i) {
    SCOPED_TRACE(clips[i]);
    const auto samples = readWav(clips[i]);
    // An empty clip would measure 0 for both values and pass the limits unnoticed.
    ASSERT_FALSE(samples.empty());
    const auto [peak, rms] = loudness(samples);
    // One 16-bit step is about 0.00003, so the tolerance allows roughly three steps.
    EXPECT_LE(peak, popPeak + 1e-4);
    EXPECT_LE(rms, popRms + 1e-3);
  }
}

// The script that makes the clips names the same files, in the same order, as the manager
// plays (the colours' from their rows).
TEST_F(SoundTest, TheSoundScriptMakesTheClipsTheManagerPlays) {
  const auto script = std::filesystem::path(LETTERLOFT_ASSET_DIR).parent_path() / "scripts/make-sounds.py";
  // The command goes through the shell; the quotes keep a path with spaces in one piece.
  FILE* pipe = popen(("python3 '" + script.string() + "' --list").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  // A non-zero status means that the command failed; whatever it printed is shown.
  ASSERT_EQ(pclose(pipe), 0) << out;
  std::string expected;
  // One name to a line, so the comparison also catches a changed order or an extra name.
  for (const std::string& clip : SoundManager::ClipFiles()) expected += clip + "\n";
  EXPECT_EQ(out, expected);
}

}  // namespace
