// The sound effects: each operation plays its own clip on its own player, the players are
// made when the manager wakes, and a second manager leaves the first in place.
#include "ui/sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using letterloft::SoundManager;

namespace {

// Runs the sound manager against an engine whose audio is a NullAudio, so what was played can be
// read back as a log instead of heard. A test makes a manager, calls its operations and compares
// the logged clips through played(). gtest builds a fresh fixture, and so a fresh engine with an
// empty log, for each test. SoundManager::Instance is static and points at the manager that woke
// first.
class SoundTest : public ::testing::Test {
 protected:
  // The echo switch is static and outlives the fixture, so the destructor turns it back on for the
  // tests that follow.
  SoundTest() { engine::Debug::setEcho(false); }
  ~SoundTest() override { engine::Debug::setEcho(true); }

  static SoundManager& makeManager(const std::string& name = "SoundManager") {
    return engine::createGameObject(name).addComponent<SoundManager>();
  }
  // The file names of the clips played so far.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    // Directories are cut off, so expectations hold wherever the clips are stored.
    for (const auto& p : audio().played()) out.push_back(std::filesystem::path(p.path).filename().string());
    return out;
  }
  // The cast is unchecked: it relies on a default-constructed engine carrying a NullAudio.
  engine::NullAudio& audio() { return static_cast<engine::NullAudio&>(engine.audio()); }

  engine::Engine engine;
};

TEST_F(SoundTest, EachOperationPlaysItsClip) {
  SoundManager& sm = makeManager();
  ASSERT_EQ(SoundManager::Instance, &sm);
  ASSERT_EQ(sm.sounds.size(), 4u);
  EXPECT_TRUE(played().empty());  // nothing plays on wake

  const std::pair<void (SoundManager::*)(), const char*> cases[] = {
      {&SoundManager::BalloonPop, "pop.wav"},
      {&SoundManager::CorrectWord, "correct.wav"},
      {&SoundManager::WrongWord, "wrong.wav"},
      {&SoundManager::RemoveLetter, "remove.wav"},
  };
  for (auto [op, clip] : cases) {
    SCOPED_TRACE(clip);
    // Without this the log would keep the earlier operations' clips and the one-entry comparison
    // would fail from the second case on.
    audio().clearPlayed();
    (sm.*op)();
    EXPECT_EQ(played(), std::vector<std::string>{clip});
  }
  // The log holds names alone, so the files' existence on disk is checked separately.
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
  ASSERT_EQ(players.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(players[i]->clip, sm.audios[i]);
}

TEST_F(SoundTest, AuthoredClipsAreUsedInTheirOrder) {
  engine::GameObject& o = engine::createGameObject("SoundManager");
  SoundManager* sm = nullptr;
  // The manager makes its players when it wakes. Deferring the wake lets the clip list be replaced
  // first; set after a plain makeManager(), it would come too late.
  engine.buildDeferred([&] {
    sm = &o.addComponent<SoundManager>();
    sm->audios = {"a.wav", "b.wav", "c.wav", "d.wav"};
  });
  // The operations pick clips by position: RemoveLetter takes index 3, "d.wav", and BalloonPop
  // index 0, "a.wav".
  sm->RemoveLetter();
  sm->BalloonPop();
  EXPECT_EQ(played(), (std::vector<std::string>{"d.wav", "a.wav"}));
}

TEST_F(SoundTest, ASecondManagerLeavesTheFirstAndItsPlayers) {
  engine::SceneManager::registerScene("Game", [] { makeManager("second"); });
  SoundManager& first = makeManager();
  engine::SceneManager::LoadScene("Game");
  // Gives the scene load and the removal of the second manager's object frames to finish in.
  engine.runFrames(2);
  EXPECT_EQ(SoundManager::Instance, &first);
  EXPECT_EQ(engine::findObject("second"), nullptr);
  ASSERT_NE(engine::findObject("SoundManager"), nullptr);
  EXPECT_EQ(first.sounds.size(), 4u);
  first.WrongWord();
  EXPECT_EQ(played(), std::vector<std::string>{"wrong.wav"});
}

}  // namespace
