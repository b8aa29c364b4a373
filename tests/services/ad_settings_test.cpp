// The ad settings file: the shipped one is valid, and every bad field is named.
#include <gtest/gtest.h>

#include <variant>

#include "game/asset_dirs.h"
#include "services/ad_settings.h"

namespace {

using letterloft::AdSettings;

// The valid baseline that the bad texts below are cut from, one change at a time. The values are
// picked so that a search hits one place: the three ad units differ, and the leading zeros would
// vanish if an identifier were read as a number.
const char* kGood = R"({
  "adUnits": {"banner": "0123456789abcdef0123456789abcdef",
              "interstitial": "00000000000000000000000000000001",
              "rewarded": "00000000000000000000000000000002"},
  "networks": {"appID": "012345", "publisherID": "0123456789"},
  "marketplaceTag": "market"
})";

// Swaps only the first occurrence of `what`. If it is absent, the test is marked failed and the
// text comes back unchanged; without that check a stale pattern would hand valid text to a case
// that expects an error.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
  const auto at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

TEST(AdSettingsTest, TheShippedFileHoldsTestIdentifiersOfTheRightShape) {
  // load gives either the settings or an error text, so the variant is checked before the settings
  // are taken out. The message after the assertion is evaluated only on failure, when the text is
  // the alternative held.
  auto loaded = AdSettings::load(AdSettings::defaultFile(letterloft::AssetDirs::assets()));
  ASSERT_TRUE(std::holds_alternative<AdSettings>(loaded)) << std::get<std::string>(loaded);
  const AdSettings& s = std::get<AdSettings>(loaded);
  EXPECT_EQ(s.bannerAdUnit.size(), 32u);
  EXPECT_EQ(s.appID.size(), 6u);
  EXPECT_EQ(s.publisherID.size(), 10u);
  EXPECT_EQ(s.marketplaceTag, "marketplace") << "the simulated SDK's own tag";
}

TEST(AdSettingsTest, AGoodTextKeepsLeadingZeros) {
  auto parsed = AdSettings::parse(kGood, "ads.json");
  ASSERT_TRUE(std::holds_alternative<AdSettings>(parsed)) << std::get<std::string>(parsed);
  // Read as a number, "012345" would come back as 12345, five digits instead of six.
  EXPECT_EQ(std::get<AdSettings>(parsed).appID, "012345");
  EXPECT_EQ(std::get<AdSettings>(parsed).interstitialAdUnit, "00000000000000000000000000000001");
}

TEST(AdSettingsTest, EachBadFieldIsNamedWithTheFile) {
  // Each row damages one thing and gives a part of the error it must cause. The first text is 12
  // characters long, so its end is reported as column 13. Closing quotes in the patterns matter:
  // 0123456789 also begins the banner unit, and only with the quote does it match publisherID;
  // "market" with both quotes likewise passes over the marketplaceTag key.
  struct Case {
    std::string text;
    const char* mentions;
  } cases[] = {
      {"{\"adUnits\": ", "ads.json:1:13: "},
      {"[]", "ads.json: expected a JSON object"},
      {replaced(kGood, "\"adUnits\"", "\"units\""), "ads.json: adUnits: missing"},
      {replaced(kGood, "0123456789abcdef", "0123456789ABCDEF"),
       "ads.json: adUnits.banner: expected 32 lowercase hexadecimal characters, got "
       "\"0123456789ABCDEF"},
      {replaced(kGood, "00000000000000000000000000000001", "0000000000000000000000000000001"),
       "adUnits.interstitial: expected 32 lowercase"},
      {replaced(kGood, "\"00000000000000000000000000000001\"", "1"),
       "adUnits.interstitial: expected 32 lowercase hexadecimal characters as a JSON string"},
      {replaced(kGood, "\"rewarded\"", "\"reward\""), "adUnits.rewarded: missing"},
      {replaced(kGood, "00000000000000000000000000000002", "00000000000000000000000000000001"),
       "adUnits.rewarded: the same as adUnits.interstitial"},
      {replaced(kGood, "\"012345\"", "\"12345\""),
       "networks.appID: expected 6 digits, got \"12345\""},
      {replaced(kGood, "0123456789\"", "012345678x\""), "networks.publisherID: expected 10 digits"},
      {replaced(kGood, "\"networks\"", "\"nets\""), "networks: missing"},
      {replaced(kGood, "\"market\"", "\"my_market\""), "marketplaceTag: expected a word"},
      {replaced(kGood, "\"market\"", "\"\""), "marketplaceTag: expected a word"},
  };
  for (const Case& c : cases) {
    auto parsed = AdSettings::parse(c.text, "ads.json");
    // Fatal, because std::get on the next line would throw if a bad text had been accepted.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.mentions;
    EXPECT_NE(std::get<std::string>(parsed).find(c.mentions), std::string::npos)
        << std::get<std::string>(parsed);
  }
}

TEST(AdSettingsTest, AMissingFileIsNamed) {
  auto loaded = AdSettings::load("/no/such/dir/ads.json");
  ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
  // The whole message is compared: the path as given, the failed step, then the system's own text
  // for a missing file.
  EXPECT_EQ(std::get<std::string>(loaded),
            "/no/such/dir/ads.json: cannot open: No such file or directory");
}

// A damaged file nested a million deep is refused like any other, not by overflowing the
// stack; so is one that is cut off inside the nesting.
TEST(AdSettingsTest, DeepNestingIsRefusedByTheFieldCheckNotTheStack) {
  constexpr int kDepth = 1000000;
  struct Case {
    std::string text;
    const char* mentions;
  };
  const Case cases[] = {
      {"{\"adUnits\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}", "adUnits: missing"},
      {std::string(kDepth, '[') + std::string(kDepth, ']'), "expected a JSON object"},
      {"{\"adUnits\": " + std::string(kDepth, '['), "ads.json:1:"},
  };
  for (const Case& c : cases) {
    auto parsed = AdSettings::parse(c.text, "ads.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.mentions;
    EXPECT_NE(std::get<std::string>(parsed).find(c.mentions), std::string::npos) << std::get<std::string>(parsed);
  }
}

// The file is read by the bytes that come: an endless device is refused, named.
TEST(AdSettingsTest, AnEndlessFileIsRefused) {
  // Reading this device to its end would never finish, so the refusal has to come without waiting
  // for one.
  auto loaded = AdSettings::load("/dev/zero");
  ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
  EXPECT_EQ(std::get<std::string>(loaded), "/dev/zero: is a device, not a regular file");
}

}  // namespace
