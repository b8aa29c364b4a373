#pragma once
// One haptic waveform: segment durations and their strengths, with the share of it that
// is added when it merges into an open queue window (see VibrationManager).
#include <cstdint>
#include <vector>

namespace kit {

class VibrationType {
 public:
  VibrationType() = default;
  // TotalDuration is worked out from the pattern.
  VibrationType(std::vector<std::int64_t> pattern, std::vector<std::int32_t> amplitude, float additionRate);

  // Milliseconds per segment: even indices are pauses, odd ones vibrations; the first
  // entry is a 0 ms pause.
  std::vector<std::int64_t> Pattern;
  // 0..255 per segment (0 for pauses); as long as Pattern.
  std::vector<std::int32_t> Amplitude;
  float AdditionRate = 1;
  // Sum of Pattern / 1000, in seconds.
  float TotalDuration = 0;

  [[nodiscard]] static float SumSeconds(const std::vector<std::int64_t>& pattern);
};

}  // namespace kit
