#pragma once
// A sound player: holds one clip (a WAV file path) and plays it from the start. Several
// players sound at once. The clip is loaded through the engine's audio back-end the
// first time any player plays that path, and shared by every player of it from then on.
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource final : public Component {
 public:
  std::string clip;   // path of a WAV file; empty: no clip
  float volume = 1;   // 0..1
  bool mute = false;  // plays nothing while set

  // Starts the clip from its beginning. Nothing happens without a clip, while muted, or
  // when the clip cannot be loaded (the back-end logs that once); a player that is
  // disabled or on an inactive object logs a warning and stays silent.
  void Play();
  // The loaded clip (0 before the first play or when it could not be loaded).
  [[nodiscard]] ClipId clipId() const { return _loadedPath == clip ? _clipId : 0; }

 private:
  std::string _loadedPath;
  ClipId _clipId = 0;
};

}  // namespace engine
