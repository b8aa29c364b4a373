#pragma once
// The sound clips' file names in assets/sounds, in the order of SoundManager's `audios`
// (scripts/make-sounds.py makes them). Header-only: the install check reads it too.
#include <array>

namespace letterloft {

inline constexpr std::array<const char*, 17> kSoundClips = {
    "pop.wav",       "correct.wav",      "wrong.wav",        "remove.wav",       "win.wav",
    "game-over.wav", "ready-red.wav",    "ready-orange.wav", "ready-purple.wav", "ready-blue.wav",
    "power-red.wav", "power-orange.wav", "slow-start.wav",   "power-blue.wav",   "slow-end.wav",
    "button.wav",    "refused.wav"};

}  // namespace letterloft
