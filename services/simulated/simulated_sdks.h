#pragma once
// The simulation, chosen at start: hands the simulated ad-mediation SDK, back end (its app
// part, remote configuration and analytics) and social-network SDK to the managers
// (Sdks::use). The desktop and browser runs call it before their first scene, each test
// program once; calling it again changes nothing. Each simulated SDK keeps its knobs
// (outcomes, latencies, failure injection) and its trace hook in its own header.
namespace letterloft {

void useSimulatedSdks();

}  // namespace letterloft
