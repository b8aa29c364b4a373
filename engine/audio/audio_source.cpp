#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/loop/engine.h"

namespace engine {

namespace {
// Clips loaded by the current engine's back-end, by path (a failed load is kept as 0 so
// that it is not tried, and logged, on every play).
std::unordered_map<std::string, ClipId> g_clips;
}  // namespace

ENGINE_STATIC_RESET(AudioSource) { g_clips.clear(); }

void AudioSource::Play() {
  if (clip.empty() || mute) return;
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source (" + gameObject().name + ")");
    return;
  }
  if (_loadedPath != clip) {
    auto it = g_clips.find(clip);
    if (it == g_clips.end()) it = g_clips.emplace(clip, Engine::current().audio().load(clip)).first;
    _clipId = it->second;
    _loadedPath = clip;
  }
  if (_clipId == 0) return;
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  Engine::current().audio().play(_clipId, v);
}

}  // namespace engine
