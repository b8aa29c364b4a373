/*
 * Stores a waveform and works out its length in seconds.
 */
#include "kit/vibration_type.h"

#include <utility>

namespace kit {

// The parameter is already moved from when SumSeconds runs, so it reads the member; Pattern must
// stay declared before TotalDuration.
VibrationType::VibrationType(std::vector<std::int64_t> pattern, std::vector<std::int32_t> amplitude,
                             float additionRate)
    : Pattern(std::move(pattern)),
      Amplitude(std::move(amplitude)),
      AdditionRate(additionRate),
      TotalDuration(SumSeconds(Pattern)) {}

float VibrationType::SumSeconds(const std::vector<std::int64_t>& pattern) {
  std::int64_t sum = 0;
  for (std::int64_t ms : pattern) sum += ms;
  return static_cast<float>(sum) / 1000.0f;
}

}  // namespace kit
