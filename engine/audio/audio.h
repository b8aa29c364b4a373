#pragma once
// Sound back-end: clips are short WAV files loaded once; a player plays one clip from
// the start, and several players may sound at once.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using ClipId = int;  // 0 = no clip

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Loads a WAV file; returns 0 (and logs) when it cannot be read.
  virtual ClipId load(const std::string& path) = 0;
  // Starts the clip from its beginning on a free channel; `volume` in [0, 1].
  virtual void play(ClipId clip, float volume) = 0;
  virtual void stopAll() = 0;
};

// Headless audio: loads nothing, remembers every play for tests.
class NullAudio final : public AudioBackend {
 public:
  struct Played {
    ClipId clip;
    std::string path;
    float volume;
  };
  ClipId load(const std::string& path) override {
    _paths.push_back(path);
    return static_cast<ClipId>(_paths.size());
  }
  void play(ClipId clip, float volume) override {
    if (clip <= 0 || clip > static_cast<ClipId>(_paths.size())) return;
    _played.push_back({clip, _paths[static_cast<std::size_t>(clip - 1)], volume});
  }
  void stopAll() override {}
  [[nodiscard]] const std::vector<Played>& played() const { return _played; }
  void clearPlayed() { _played.clear(); }

 private:
  std::vector<std::string> _paths;
  std::vector<Played> _played;
};

}  // namespace engine
