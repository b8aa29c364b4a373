/*
 * Gives the SDK's enumerations readable names. Each toString overload passes its value and its
 * table to nameIn, which uses the enumerator's number as the index, so a table must list the names
 * in the order of its enumeration.
 */
#include "services/ad_types.h"

#include <array>
#include <cstddef>

namespace letterloft {

namespace {

// The name of `value` among `names`, written in the enumeration's order (its members
// number 0, 1, ... in that order); "" for a value outside it.
template <class E, std::size_t N>
const char* nameIn(E value, const std::array<const char*, N>& names) {
  // A negative value turns into a huge unsigned number, so the single comparison catches values
  // outside the table on both sides.
  const auto i = static_cast<std::size_t>(value);
  return i < N ? names[i] : "";
}

constexpr std::array<const char*, 6> kNetworks{"AdMob",      "AppLovin", "SocialNetworkAds",
                                               "IronSource", "Tapjoy",   "EngineVendorAds"};
constexpr std::array<const char*, 3> kLogLevels{"Debug", "Info", "None"};
constexpr std::array<const char*, 7> kPositions{"TopLeft",    "TopCenter",    "TopRight",   "Centered",
                                                "BottomLeft", "BottomCenter", "BottomRight"};
constexpr std::array<const char*, 5> kConsents{"Unknown", "Denied", "DoNotTrack", "PotentialWhitelist",
                                               "Consented"};
constexpr std::array<const char*, 3> kShowings{"None", "Interstitial", "Rewarded"};

// These stop the build when a member is inserted before the last one without a new name. They do
// not notice swapped names, and a member appended at the end must become the one named here.
static_assert(static_cast<std::size_t>(AdBuiltInNetwork::EngineVendorAds) + 1 == kNetworks.size());
static_assert(static_cast<std::size_t>(AdLogLevel::None) + 1 == kLogLevels.size());
static_assert(static_cast<std::size_t>(AdPosition::BottomRight) + 1 == kPositions.size());
static_assert(static_cast<std::size_t>(AdConsentStatus::Consented) + 1 == kConsents.size());
static_assert(static_cast<std::size_t>(AdShowing::Rewarded) + 1 == kShowings.size());

}  // namespace

const char* toString(AdBuiltInNetwork n) { return nameIn(n, kNetworks); }
const char* toString(AdLogLevel l) { return nameIn(l, kLogLevels); }
const char* toString(AdPosition p) { return nameIn(p, kPositions); }
// For example, DoNotTrack has number 2 and gets the third entry of kConsents.
const char* toString(AdConsentStatus s) { return nameIn(s, kConsents); }
const char* toString(AdShowing s) { return nameIn(s, kShowings); }

}  // namespace letterloft
