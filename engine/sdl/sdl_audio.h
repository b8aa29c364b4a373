#pragma once
// Sound with SDL_mixer: WAV clips are loaded once (by path) and played from the start on
// a free mixer channel, several at once. When the sound device cannot be opened the game
// goes on in silence after one warning line; clips are still checked so a missing file
// is reported either way.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/sdl/sdl_library.h"

namespace engine {

struct SdlAudioDef {
  int frequency = 44100;  // Hz
  int channels = 16;      // clips that may sound at once (grows up to maxChannels)
  int maxChannels = 32;   // beyond this the longest-playing clip is cut for the new one
  int chunkSize = 1024;   // samples per mixing buffer; lower is snappier, higher safer
};

class SdlAudio final : public AudioBackend {
 public:
  explicit SdlAudio(SdlAudioDef def = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  ClipId load(const std::string& path) override;
  void play(ClipId clip, float volume) override;
  void stopAll() override;
  // Holds every sounding clip where it is (the game went to the background), and lets
  // them go on. Clips started while paused play at once.
  void pause();
  void resume();

  // Whether a sound device is open (false: silent).
  [[nodiscard]] bool isOpen() const { return _open; }
  // Clips sounding right now (paused ones included).
  [[nodiscard]] int playingCount() const;
  [[nodiscard]] int pausedCount() const;

 private:
  [[nodiscard]] int freeChannel();

  SdlAudioDef _def;
  std::optional<SdlSubsystem> _audio;  // empty when SDL audio could not start
  bool _open = false;
  int _channelCount = 0;
  std::vector<SdlPtr<Mix_Chunk>> _clips;  // index = ClipId - 1; null chunks when silent
  std::map<std::string, ClipId> _byPath;
};

}  // namespace engine
