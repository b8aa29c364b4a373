#pragma once
// The sound effects: a balloon pop, a correct word, a wrong word, a letter taken back, and
// one for every other moment a player should notice: a level won, a game lost, a power
// ready (one per colour) and used (one per kind; the purple one is the slow-down's start),
// the slow-down's end, a button, and a press the word bar refuses. The clips are authored
// with the scene; each gets its own player on this object when the manager wakes, so
// different effects can sound at once. No music or volume control; the player's sound
// switch (the stored "sound", PrefsManager) silences every effect. One instance, kept
// across scene loads; a second manager that wakes while one exists destroys its own object.
#include <filesystem>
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
  // The clips in `soundsDir` (the game's sounds folder, assets/sounds: the scene that
  // builds the manager passes it), in the order of `audios`.
  [[nodiscard]] static std::vector<std::string> DefaultClips(const std::filesystem::path& soundsDir);

  // With no clips (the scene authors `audios`), or with the clips in `soundsDir`.
  SoundManager() = default;
  explicit SoundManager(const std::filesystem::path& soundsDir) : audios(DefaultClips(soundsDir)) {}

  // The live manager (null once it is destroyed).
  static SoundManager* Instance;

  // Clip paths (authored), by meaning (ui/sound_clips.h): 0 balloon pop, 1 correct word,
  // 2 wrong word, 3 letter removal, 4 win, 5 game over, then a power ready for each power
  // colour (in BallonColor order), then a power used for each (the same order; purple's is
  // the slow-down's start), then the slow-down's end, a button and a refused press. An
  // effect whose clip is missing plays nothing; with none set, none plays.
  std::vector<std::string> audios;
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
