#pragma once
// The ad layer's settings: the three ad-unit identifiers, the account IDs of the two
// mediated networks that need one, and the ad SDK's marketplace tag. They ship as a JSON
// file with the other assets (assets/config/ads.json):
//
//   {
//     "adUnits": {"banner": "<32 hex>", "interstitial": "<32 hex>", "rewarded": "<32 hex>"},
//     "networks": {"appID": "<6 digits>", "publisherID": "<10 digits>"},
//     "marketplaceTag": "<letters and digits>"
//   }
//
// Ad units are 32 lowercase hexadecimal characters, all three different; network IDs are
// strings of digits (so leading zeros survive); the tag is the first '_'-separated part
// of the ad-group names of the SDK's own marketplace, so it holds no '_'. Other members
// (a "note", say) are ignored.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace letterloft {

struct AdSettings {
  std::string bannerAdUnit;
  std::string interstitialAdUnit;
  std::string rewardedAdUnit;
  std::string appID;        // 6 digits
  std::string publisherID;  // 10 digits
  std::string marketplaceTag;

  // The file shipped in `assetDir`, the game's read-only folder (whoever builds the ad
  // layer passes it).
  [[nodiscard]] static std::string defaultFile(const std::filesystem::path& assetDir);
  // The settings, or an error that names the file and the field ("ads.json: adUnits.banner:
  // expected 32 lowercase hexadecimal characters, got \"XYZ\"").
  [[nodiscard]] static std::variant<AdSettings, std::string> load(const std::string& path);
  [[nodiscard]] static std::variant<AdSettings, std::string> parse(std::string_view json,
                                                                   const std::string& sourceName);
};

}  // namespace letterloft
