/*
 * Holds the run's choice of SDKs and hands each out by reference, throwing when the one asked for
 * is null.
 */
#include "services/sdks.h"

#include <stdexcept>
#include <string>

namespace letterloft {

namespace {

Sdks::Choice g_choice;

template <class T>
T& chosen(T* sdk, const char* what) {
  // Tested at each request, so a partly filled choice fails only when a missing SDK is asked for.
  if (!sdk) throw std::logic_error(std::string("no ") + what + " chosen: a run picks its SDKs at start (Sdks::use)");
  return *sdk;
}

}  // namespace

// Copies the pointers only; the SDK objects stay with the caller.
void Sdks::use(const Choice& choice) { g_choice = choice; }

AdSdk& Sdks::ads() { return chosen(g_choice.ads, "ad SDK"); }
BackendSdk& Sdks::backend() { return chosen(g_choice.backend, "back-end SDK"); }
RemoteConfigSdk& Sdks::remoteConfig() { return chosen(g_choice.remoteConfig, "remote-configuration SDK"); }
AnalyticsSdk& Sdks::analytics() { return chosen(g_choice.analytics, "analytics SDK"); }
SocialNetworkSdk& Sdks::social() { return chosen(g_choice.social, "social-network SDK"); }

}  // namespace letterloft
