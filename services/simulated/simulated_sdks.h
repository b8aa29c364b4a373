#pragma once
// The simulation, chosen at start: the simulated ad-mediation SDK, back end (its app part,
// remote configuration and analytics) and social-network SDK, handed to the managers
// (Sdks::use). The desktop and browser runs choose it before their first scene, each test
// program once; choosing it again changes nothing. Each simulated SDK keeps its knobs
// (outcomes, latencies, failure injection) and its trace hook in its own header.
//
// A run that puts one real SDK in place of its simulation takes the rest from here:
//   Sdks::Choice c = simulatedSdks();
//   c.ads = &realAds;
//   Sdks::use(c);
#include "services/sdks.h"

namespace letterloft {

// One of each simulated SDK (each the process's one instance).
[[nodiscard]] Sdks::Choice simulatedSdks();
// Sdks::use(simulatedSdks()).
void useSimulatedSdks();

}  // namespace letterloft
