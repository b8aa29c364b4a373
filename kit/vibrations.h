#pragma once
// The named vibrations. Built once; the merge queue works on copies, so these never change.
#include <cstdint>

#include "kit/vibration_type.h"

namespace kit {

class Vibrations {
 public:
  static constexpr std::int64_t LightDuration = 20;  // ms
  static constexpr std::int64_t MediumDuration = 40;
  // Also the cap of a merged segment.
  static constexpr std::int64_t HeavyDuration = 80;
  static constexpr std::int32_t LightAmplitude = 40;
  static constexpr std::int32_t MediumAmplitude = 120;
  // Also the cap of a merged amplitude (the plug-in's maximum).
  static constexpr std::int32_t HeavyAmplitude = 255;

  static const VibrationType LightImpact;
  static const VibrationType MediumImpact;
  static const VibrationType HeavyImpact;
  static const VibrationType Selection;
  static const VibrationType Success;
  static const VibrationType Warning;
  static const VibrationType Failure;
};

}  // namespace kit
