#pragma once
// The four sound effects of play: a balloon pop, a correct word, a wrong word and a
// letter taken back. The clips are authored with the scene; each gets its own player on
// this object when the manager wakes, so different effects can sound at once. No music,
// volume or mute control. One instance, kept across scene loads; a second manager that
// wakes while one exists destroys its own object.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace letterloft {

class SoundManager final : public engine::Component {
 public:
  // pop, correct, wrong and remove .wav of assets/sounds, in the order of `audios`.
  [[nodiscard]] static std::vector<std::string> DefaultClips();

  // The live manager (null once it is destroyed).
  static SoundManager* Instance;

  // Clip paths (authored), by meaning: 0 balloon pop, 1 correct word, 2 wrong word,
  // 3 letter removal. At least four. The clips in assets/sounds by default.
  std::vector<std::string> audios = DefaultClips();
  // One player per clip, same index; made when the manager wakes.
  std::vector<engine::Ref<engine::AudioSource>> sounds;


  void BalloonPop();
  void CorrectWord();
  void WrongWord();
  void RemoveLetter();

  // Every effect played: its operation's name ("BalloonPop", ...) and clip. For the trace.
  static engine::Event<const std::string&, const std::string&> onSound;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void play(std::size_t index, const char* operation);
};

}  // namespace letterloft
