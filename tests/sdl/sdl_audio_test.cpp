// SDL_mixer sound on SDL's dummy audio driver: clips load once, several play at once,
// stopAll silences them; with no device the game goes on silently after one warning.
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "sdl/sdl_test_env.h"

using namespace engine;

namespace {

// Runs SdlAudio against SDL's dummy driver, or a driver name that does not exist, and watches it
// through its channel counts and the captured log. Each test sets SDL_AUDIODRIVER before
// constructing SdlAudio, because the device is opened during construction. The last test needs no
// device and reads the sound files themselves.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::setEcho(false); }
  void TearDown() override {
    // The environment belongs to the whole process, so a driver left set here would carry over
    // into later tests.
    unsetenv("SDL_AUDIODRIVER");
    Debug::setEcho(true);
  }
};

TEST_F(SdlAudioTest, ClipsLoadOnceAndPlayTogether) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  SdlAudio audio;
  ASSERT_TRUE(audio.isOpen()) << (log.lines().empty() ? "" : log.lines().front());
  const ClipId pop = audio.load(sdltest::kSoundDir + "pop.wav");
  const ClipId correct = audio.load(sdltest::kSoundDir + "correct.wav");
  ASSERT_GT(pop, 0);
  ASSERT_GT(correct, 0);
  EXPECT_NE(pop, correct);
  EXPECT_EQ(audio.load(sdltest::kSoundDir + "pop.wav"), pop);
  audio.play(pop, 1);
  audio.play(pop, 0.5f);
  audio.play(correct, 0.8f);
  EXPECT_EQ(audio.playingCount(), 3);
  // Id 0 is what a failed load returns and 99 was never handed out. Both are ignored without a log
  // line, as the empty log at the end confirms.
  audio.play(0, 1);
  audio.play(99, 1);
  EXPECT_EQ(audio.playingCount(), 3);
  audio.stopAll();
  EXPECT_EQ(audio.playingCount(), 0);
  EXPECT_TRUE(log.lines().empty());
}

// The game in the background holds its sounds where they are and lets them go on after.
TEST_F(SdlAudioTest, PauseHoldsEverySoundingClipAndResumeLetsThemGoOn) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  ASSERT_TRUE(audio.isOpen());
  const ClipId clip = audio.load(sdltest::kSoundDir + "correct.wav");
  audio.play(clip, 1);
  audio.play(clip, 1);
  audio.pause();
  EXPECT_EQ(audio.pausedCount(), 2);
  EXPECT_EQ(audio.playingCount(), 2) << "paused clips are kept, not stopped";
  // A second pause must not count the held clips again.
  audio.pause();
  EXPECT_EQ(audio.pausedCount(), 2);
  audio.resume();
  EXPECT_EQ(audio.pausedCount(), 0);
  EXPECT_EQ(audio.playingCount(), 2);
  audio.stopAll();
}

TEST_F(SdlAudioTest, ManyPlaysBeyondTheChannelLimitCutTheOldest) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDef def;
  // Ten plays start from two channels and may grow to four, so four clips remain sounding.
  def.channels = 2;
  def.maxChannels = 4;
  SdlAudio audio(def);
  ASSERT_TRUE(audio.isOpen());
  const ClipId clip = audio.load(sdltest::kSoundDir + "wrong.wav");
  for (int i = 0; i < 10; ++i) audio.play(clip, 1);
  EXPECT_EQ(audio.playingCount(), 4);
}

TEST_F(SdlAudioTest, UnreadableClipIsReportedByPath) {
  for (const std::string driver : {"dummy", "no-such-driver"}) {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    SdlAudio audio;
    // Capturing begins after the device was tried, so the missing driver's own warning stays out
    // and the two lines counted below come from the two failed loads.
    LogCapture log;
    EXPECT_EQ(audio.load("/nonexistent/sound.wav"), 0) << driver;
    // This file exists but holds a font, so it covers the decoding failure as the path above
    // covers the missing file.
    EXPECT_EQ(audio.load(LETTERLOFT_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf"), 0) << driver;
    ASSERT_EQ(log.lines().size(), 2u) << driver;
    EXPECT_TRUE(log.contains("'/nonexistent/sound.wav'")) << log.lines().front();
  }
}

TEST_F(SdlAudioTest, NoDeviceMeansOneWarningAndSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Capturing starts before construction here, since the warning under test is logged while
  // opening.
  LogCapture log;
  SdlAudio audio;
  EXPECT_FALSE(audio.isOpen());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("without sound")) << log.lines().front();
  const ClipId clip = audio.load(sdltest::kSoundDir + "remove.wav");
  EXPECT_GT(clip, 0) << "clips still load, so the game's sound players work unchanged";
  audio.play(clip, 1);
  audio.stopAll();
  EXPECT_EQ(audio.playingCount(), 0);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SoundAssetsTest, ClipsAreShortWavFiles) {
  for (const char* name : {"pop", "correct", "wrong", "remove"}) {
    const std::string path = sdltest::kSoundDir + name + ".wav";
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    ASSERT_TRUE(SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) << path << ": " << SDL_GetError();
    SDL_FreeWAV(data);
    // Length is bytes divided by bytes per second. For example, 22050 Hz mono at 16 bits is 44100
    // bytes per second, so 4410 bytes last 0.1 s.
    const double seconds =
        bytes / static_cast<double>(spec.freq * spec.channels * SDL_AUDIO_BITSIZE(spec.format) / 8);
    EXPECT_GT(seconds, 0.03) << name;
    EXPECT_LT(seconds, 0.5) << name;
  }
}

}  // namespace
