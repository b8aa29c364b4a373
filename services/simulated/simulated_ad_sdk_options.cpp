// The simulated ad SDK's settings.
#include "services/simulated/simulated_ad_sdk.h"
#include "services/simulated/simulated_ad_state.h"

namespace letterloft {

using ad_sim::state;

// Plain access to the settings kept in the shared simulation state. A setter only overwrites its
// field: it checks nothing, schedules nothing and leaves events that are already pending with the
// due times they have. The reset of the state brings the defaults back, so values set before it
// are lost.
void SimulatedAdSdk::setFillRate(double fraction) { state().settings.fillRate = fraction; }
void SimulatedAdSdk::setLoadLatency(double seconds) { state().settings.latency = seconds; }
void SimulatedAdSdk::setFailures(Failures failures) { state().settings.failures = failures; }
void SimulatedAdSdk::setExpiry(double seconds) { state().settings.expiry = seconds; }
void SimulatedAdSdk::setRewardSeconds(double seconds) { state().settings.rewardSeconds = seconds; }

double SimulatedAdSdk::fillRate() { return state().settings.fillRate; }
double SimulatedAdSdk::loadLatency() { return state().settings.latency; }
SimulatedAdSdk::Failures SimulatedAdSdk::failures() { return state().settings.failures; }
double SimulatedAdSdk::expiry() { return state().settings.expiry; }
double SimulatedAdSdk::rewardSeconds() { return state().settings.rewardSeconds; }

}  // namespace letterloft
