#pragma once
// The sound effects: a balloon pop, a correct word, a wrong word, a letter taken back, and
// one for every other moment a player should notice: a level won, a game lost, a power
// ready (one per colour) and used (one per kind; the purple one is the slow-down's start),
// the slow-down's end, a button, and a press the word bar refuses. The clips are authored
// with the scene; each gets its own player on this object when the manager wakes, so
// different effects can sound at once. No music or volume control; the player's sound
// switch (the stored "sound", PrefsManager) silences every effect. One instance, kept
// across scene loads; a second manager that wakes while one exists destroys its own object.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/game.h"

namespace letterloft {

class SoundManager final : public engine::Component {
 public:
  // The clips' file names in assets/sounds, in the order of `audios`.
  [[nodiscard]] static const std::vector<std::string>& ClipFiles();
  // The clips of assets/sounds, in the order of `audios`.
  [[nodiscard]] static std::vector<std::string> DefaultClips();

  // The live manager (null once it is destroyed).
  static SoundManager* Instance;

  // Clip paths (authored), by meaning: 0 balloon pop, 1 correct word, 2 wrong word,
  // 3 letter removal, 4 win, 5 game over, 6..9 a power ready (red, orange, purple, blue),
  // 10..13 a power used (the same order; purple is the slow-down's start), 14 the
  // slow-down's end, 15 a button, 16 a refused press. An effect whose clip is missing
  // plays nothing. The clips in assets/sounds by default.
  std::vector<std::string> audios = DefaultClips();
  // One player per clip, same index; made when the manager wakes.
  std::vector<engine::Ref<engine::AudioSource>> sounds;


  void BalloonPop();
  void CorrectWord();
  void WrongWord();
  void RemoveLetter();
  void Win();
  void GameOver();
  void PowerReady(BallonColor color);
  void PowerUsed(BallonColor color);
  void SlowDownEnd();
  void Button();
  void Refused();

  // Every effect played: its operation's name ("BalloonPop", ...) and clip. For the trace.
  static engine::Event<const std::string&, const std::string&> onSound;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void play(std::size_t index, const char* operation);
};

}  // namespace letterloft
