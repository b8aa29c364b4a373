/*
 * Turns the SDK's enum values into fixed names through one overload per enum, picked by the
 * argument's type. Each result points to a string literal, so a caller may keep the pointer and
 * must not free it. The switches have no default label, which lets a compiler that warns about
 * unhandled enumerators point at a value added without a name here.
 */
#include "services/simulated_ad_types.h"

namespace letterloft {

const char* toString(AdBuiltInNetwork n) {
  switch (n) {
    case AdBuiltInNetwork::AdMob:
      return "AdMob";
    case AdBuiltInNetwork::AppLovin:
      return "AppLovin";
    case AdBuiltInNetwork::SocialNetworkAds:
      return "SocialNetworkAds";
    case AdBuiltInNetwork::IronSource:
      return "IronSource";
    case AdBuiltInNetwork::Tapjoy:
      return "Tapjoy";
    case AdBuiltInNetwork::EngineVendorAds:
      return "EngineVendorAds";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast. The result is
  // then empty text and not null, so it can still be put into a std::string.
  return "";
}

const char* toString(AdLogLevel l) {
  switch (l) {
    case AdLogLevel::Debug:
      return "Debug";
    case AdLogLevel::Info:
      return "Info";
    case AdLogLevel::None:
      return "None";
  }
  return "";
}

const char* toString(AdPosition p) {
  switch (p) {
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopCenter:
      return "TopCenter";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::Centered:
      return "Centered";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomCenter:
      return "BottomCenter";
    case AdPosition::BottomRight:
      return "BottomRight";
  }
  return "";
}

const char* toString(AdConsentStatus s) {
  switch (s) {
    case AdConsentStatus::Unknown:
      return "Unknown";
    case AdConsentStatus::Denied:
      return "Denied";
    case AdConsentStatus::DoNotTrack:
      return "DoNotTrack";
    case AdConsentStatus::PotentialWhitelist:
      return "PotentialWhitelist";
    case AdConsentStatus::Consented:
      return "Consented";
  }
  return "";
}

const char* toString(AdShowing s) {
  switch (s) {
    case AdShowing::None:
      return "None";
    case AdShowing::Interstitial:
      return "Interstitial";
    case AdShowing::Rewarded:
      return "Rewarded";
  }
  return "";
}

}  // namespace letterloft
