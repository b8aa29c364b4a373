// The game's test programs run against the simulated SDKs, as the game's own runs do:
// chosen once, when the program starts.
#include "services/simulated/simulated_sdks.h"

namespace {

[[maybe_unused]] const bool kChosen = (letterloft::useSimulatedSdks(), true);

}  // namespace
