// Feeds arbitrary bytes (nested as deep as they come) to the ad settings parser. A text
// is either refused with an error that names the file, or gives settings of the promised
// shape: three different 32-character lowercase hexadecimal units, IDs of 6 and 10 digits
// and a tag of letters and digits.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/ad_settings.h"
#include "tools/fuzz/fuzz_check.h"

using letterloft::fuzz::Check;

namespace {

bool all(const std::string& s, std::size_t length, int (*ok)(int)) {
  return s.size() == length && std::all_of(s.begin(), s.end(), [ok](char c) {
           return ok(static_cast<unsigned char>(c)) != 0;
         });
}

int lowerHex(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = letterloft::AdSettings::parse(text, "ads.json");
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    Check(error->starts_with("ads.json"));
    return 0;
  }
  const auto& s = std::get<letterloft::AdSettings>(parsed);
  Check(all(s.bannerAdUnit, 32, lowerHex) && all(s.interstitialAdUnit, 32, lowerHex) &&
        all(s.rewardedAdUnit, 32, lowerHex));
  Check(s.bannerAdUnit != s.interstitialAdUnit && s.bannerAdUnit != s.rewardedAdUnit &&
        s.interstitialAdUnit != s.rewardedAdUnit);
  Check(all(s.appID, 6, std::isdigit) && all(s.publisherID, 10, std::isdigit));
  Check(all(s.marketplaceTag, s.marketplaceTag.size(), std::isalnum) && !s.marketplaceTag.empty());
  return 0;
}
