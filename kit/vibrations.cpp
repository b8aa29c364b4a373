#include "kit/vibrations.h"

namespace kit {

// A balloon pop is a MediumImpact; its small AdditionRate makes a burst of pops grow
// slowly toward the caps instead of saturating after two.
const VibrationType Vibrations::LightImpact{{0, LightDuration}, {0, LightAmplitude}, 0.06f};
const VibrationType Vibrations::MediumImpact{{0, MediumDuration}, {0, MediumAmplitude}, 0.1f};
const VibrationType Vibrations::HeavyImpact{{0, HeavyDuration}, {0, HeavyAmplitude}, 1.0f};
const VibrationType Vibrations::Selection{{0, MediumDuration}, {0, MediumAmplitude}, 1.0f};
const VibrationType Vibrations::Success{{0, LightDuration, LightDuration, HeavyDuration},
                                        {0, LightAmplitude, 0, HeavyAmplitude},
                                        1.0f};
const VibrationType Vibrations::Warning{{0, HeavyDuration, LightDuration, MediumDuration},
                                        {0, HeavyAmplitude, 0, MediumAmplitude},
                                        1.0f};
const VibrationType Vibrations::Failure{
    {0, MediumDuration, LightDuration, MediumDuration, LightDuration, HeavyDuration, LightDuration, LightDuration},
    {0, MediumAmplitude, 0, MediumAmplitude, 0, HeavyAmplitude, 0, LightAmplitude},
    1.0f};

}  // namespace kit
