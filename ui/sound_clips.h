#pragma once
// The sound clips' file names in assets/sounds, in the order of SoundManager's `audios`:
// the game's events, then each power colour's meter-filled clip, then each one's power
// clip (both from the colour's row, game/power_colors.h), then the rest of the events.
// scripts/make-sounds.py makes them (it reads the colours' names from the same row).
// Header-only: the install check reads it too.
#include <array>
#include <cstddef>

#include "game/power_colors.h"

namespace letterloft {

// Before and after the colours' clips.
inline constexpr std::array<const char*, 6> kEventClips = {
    "pop.wav", "correct.wav", "wrong.wav", "remove.wav", "win.wav", "game-over.wav"};
inline constexpr std::array<const char*, 3> kLaterEventClips = {"slow-end.wav", "button.wav",
                                                                 "refused.wav"};

// Where each group starts in kSoundClips.
inline constexpr std::size_t kReadyClips = kEventClips.size();
inline constexpr std::size_t kPowerClips = kReadyClips + kPowerColors.size();
inline constexpr std::size_t kLaterClips = kPowerClips + kPowerColors.size();

inline constexpr std::array<const char*, kLaterClips + kLaterEventClips.size()> kSoundClips = [] {
  std::array<const char*, kLaterClips + kLaterEventClips.size()> clips{};
  for (std::size_t i = 0; i < kEventClips.size(); ++i) clips[i] = kEventClips[i];
  for (std::size_t i = 0; i < kPowerColors.size(); ++i) {
    clips[kReadyClips + i] = kPowerColors[i].readySound;
    clips[kPowerClips + i] = kPowerColors[i].powerSound;
  }
  for (std::size_t i = 0; i < kLaterEventClips.size(); ++i) clips[kLaterClips + i] = kLaterEventClips[i];
  return clips;
}();

}  // namespace letterloft
