// Sound players: a clip is loaded once per path and played from the start at the
// player's volume; a muted, disabled or clip-less player stays silent.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/loop/engine.h"

using namespace engine;

namespace {

// Each test plays clips through sources on one engine whose config points at a NullAudio, then
// reads back from it what was played, in order. The shared pop source is ready before a test body
// starts, and make() adds others, each on its own game object.
class AudioSourceTest : public ::testing::Test {
 protected:
  NullAudio audio;
  // Members initialise in declaration order, so audio exists when config() stores its address, and
  // it outlives the engine on the way out.
  Engine engine{config()};
  AudioSource& pop = make("pop", "sounds/pop.wav");

  AudioSource& make(const std::string& name, const std::string& clip) {
    auto& s = createGameObject(name).addComponent<AudioSource>();
    s.clip = clip;
    return s;
  }

 private:
  EngineConfig config() {
    EngineConfig c;
    c.audio = &audio;
    return c;
  }
};

}  // namespace

TEST_F(AudioSourceTest, PlaysTheClipLoadedOncePerPath) {
  AudioSource& again = make("again", "sounds/pop.wav");
  AudioSource& tap = make("tap", "sounds/tap.wav");
  again.volume = 0.25f;
  tap.volume = 3;  // clamped
  pop.Play();
  again.Play();
  pop.Play();
  tap.Play();
  // Four plays give four entries in call order, so index 1 is again and index 3 is tap.
  ASSERT_EQ(audio.played().size(), 4u);
  EXPECT_EQ(audio.played()[0].path, "sounds/pop.wav");
  EXPECT_EQ(audio.played()[1].clip, audio.played()[0].clip);  // one load serves both players
  EXPECT_EQ(audio.played()[1].volume, 0.25f);
  EXPECT_EQ(audio.played()[3].path, "sounds/tap.wav");
  EXPECT_EQ(audio.played()[3].volume, 1);
  EXPECT_EQ(pop.clipId(), again.clipId());
  EXPECT_NE(pop.clipId(), tap.clipId());
}

TEST_F(AudioSourceTest, SilentWhenMutedDisabledOrWithoutAClip) {
  LogCapture log;
  pop.mute = true;
  pop.Play();
  pop.mute = false;
  pop.setEnabled(false);
  pop.Play();
  EXPECT_TRUE(log.contains("disabled audio source"));
  pop.setEnabled(true);
  pop.gameObject().setActive(false);
  pop.Play();
  make("none", "").Play();
  EXPECT_TRUE(audio.played().empty());
  pop.gameObject().setActive(true);
  // Without a play that works, the empty list above could also come from a player that never
  // sounds.
  pop.Play();
  EXPECT_EQ(audio.played().size(), 1u);
}
