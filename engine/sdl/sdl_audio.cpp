#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kOutputChannels = 2;  // stereo out; the mono clips play in both

// A WAV file can be parsed without a sound device; used to report bad clips when silent.
bool readableWav(const std::string& path) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) return false;
  SDL_FreeWAV(data);
  return true;
}
}  // namespace

SdlAudio::SdlAudio(SdlAudioDef def) : _def(def) {
  std::string reason;
  try {
    _audio.emplace(SDL_INIT_AUDIO);
    _open = Mix_OpenAudio(_def.frequency, MIX_DEFAULT_FORMAT, kOutputChannels, _def.chunkSize) == 0;
    if (!_open) reason = sdlError("the sound device could not be opened");
  } catch (const std::runtime_error& ex) {
    reason = ex.what();
  }
  if (!_open) {
    _audio.reset();
    Debug::LogWarning("Audio: " + reason + "; the game plays without sound.");
    return;
  }
  _channelCount = Mix_AllocateChannels(std::max(1, _def.channels));
}

SdlAudio::~SdlAudio() {
  if (_open) Mix_HaltChannel(-1);
  _clips.clear();  // chunks go before the device they were converted for
  if (_open) Mix_CloseAudio();
}

ClipId SdlAudio::load(const std::string& path) {
  if (auto it = _byPath.find(path); it != _byPath.end()) return it->second;
  SdlPtr<Mix_Chunk> chunk;
  if (_open) {
    chunk.reset(Mix_LoadWAV(path.c_str()));
    if (!chunk) {
      Debug::LogWarning(sdlError("Audio: cannot load the sound clip '" + path + "'"));
      return 0;
    }
  } else if (!readableWav(path)) {
    Debug::LogWarning(sdlError("Audio: cannot load the sound clip '" + path + "'"));
    return 0;
  }
  _clips.push_back(std::move(chunk));
  const auto id = static_cast<ClipId>(_clips.size());
  _byPath.emplace(path, id);
  return id;
}

// An idle channel; more channels while under the limit; else the one playing longest.
int SdlAudio::freeChannel() {
  for (int c = 0; c < _channelCount; ++c) {
    if (!Mix_Playing(c)) return c;
  }
  if (_channelCount < _def.maxChannels) {
    _channelCount = Mix_AllocateChannels(std::min(_def.maxChannels, _channelCount * 2));
    for (int c = 0; c < _channelCount; ++c) {
      if (!Mix_Playing(c)) return c;
    }
  }
  const int oldest = Mix_GroupOldest(-1);
  if (oldest >= 0) Mix_HaltChannel(oldest);
  return oldest;
}

void SdlAudio::play(ClipId clip, float volume) {
  if (!_open || clip <= 0 || clip > static_cast<ClipId>(_clips.size())) return;
  const int channel = freeChannel();
  if (channel < 0) return;
  // The channel is idle, so its volume is set before the mixer reads any of the clip.
  const float level = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as silent
  Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
  Mix_PlayChannel(channel, _clips[static_cast<std::size_t>(clip - 1)].get(), 0);
}

void SdlAudio::stopAll() {
  if (_open) Mix_HaltChannel(-1);
}

void SdlAudio::pause() {
  if (!_open) return;
  // SDL_mixer stamps a paused channel with SDL_GetTicks() and reads a stamp of 0 as "not
  // paused": in the first millisecond after SDL starts a pause would not hold.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  Mix_Pause(-1);
}

void SdlAudio::resume() {
  if (_open) Mix_Resume(-1);
}

int SdlAudio::playingCount() const { return _open ? Mix_Playing(-1) : 0; }

int SdlAudio::pausedCount() const { return _open ? Mix_Paused(-1) : 0; }

}  // namespace engine
