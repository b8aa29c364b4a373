/*
 * Turns the JSON settings file into an AdSettings or one error text. load reads the file with a
 * size limit and hands it to parse, which runs three readers in turn and stops at the first error.
 * The readers check each string through field, which names the member, and parse puts the source
 * name in front. A partly filled AdSettings never reaches the caller.
 */
#include "services/ad_settings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <optional>

#include "engine/store/file_read.h"

namespace letterloft {

namespace {

// A real file is a few hundred bytes.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Line and column (both from 1) of a byte offset.
std::string place(std::string_view text, std::size_t offset) {
  // Walks the bytes before the offset: in "{", newline, two spaces, "x", offset 4 gives "2:3".
  // Columns count bytes, so a multi-byte UTF-8 character advances them by more than one. An offset
  // past the end stops at the end.
  int line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n')
      ++line, column = 1;
    else
      ++column;
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// Plain range checks do not depend on the locale and accept negative char values, which the
// <cctype> functions do not.
bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Reads the string member `key` of `object` into `out`, checked by `valid`; answers the
// error text (naming `path`) or nothing.
template <class Valid>
std::optional<std::string> field(const rapidjson::Value& object, const char* key,
                                 const std::string& path, const char* expected, Valid valid,
                                 std::string& out) {
  // Checks presence, then type, then format, and writes `out` only when all three pass.
  const auto it = object.FindMember(key);
  if (it == object.MemberEnd()) return path + ": missing (expected " + expected + ")";
  // An unquoted 123456 is refused here, even though its digits would fit.
  if (!it->value.IsString()) return path + ": expected " + expected + " as a JSON string";
  // Taking the length from the parser keeps an embedded NUL in the string, so the check sees the
  // whole value rather than a shortened one.
  const std::string s(it->value.GetString(), it->value.GetStringLength());
  if (!valid(s)) return path + ": expected " + expected + ", got \"" + s + "\"";
  out = s;
  return std::nullopt;
}

// The length must match exactly: allOf(6, isDigit) accepts "012345" and refuses "12345".
auto allOf(std::size_t length, bool (*ok)(char)) {
  return [length, ok](const std::string& s) {
    return s.size() == length && std::all_of(s.begin(), s.end(), ok);
  };
}

// Null means either missing or not an object; callers report both alike. The pointer leads into
// the parsed document and is valid only as long as that is. `parent` must itself be an object,
// which parse makes sure of for the root.
const rapidjson::Value* object(const rapidjson::Value& parent, const char* key) {
  const auto it = parent.FindMember(key);
  return it != parent.MemberEnd() && it->value.IsObject() ? &it->value : nullptr;
}

// The units are compared with each other only after all three have passed the format check, so a
// malformed unit is reported as such first.
std::optional<std::string> readUnits(const rapidjson::Value& root, AdSettings& s) {
  const rapidjson::Value* units = object(root, "adUnits");
  if (!units)
    return std::string("adUnits: missing (expected an object with banner, interstitial, rewarded)");
  const char* hex = "32 lowercase hexadecimal characters";
  const auto valid = allOf(32, isLowerHex);
  if (auto e = field(*units, "banner", "adUnits.banner", hex, valid, s.bannerAdUnit)) return e;
  if (auto e =
          field(*units, "interstitial", "adUnits.interstitial", hex, valid, s.interstitialAdUnit))
    return e;
  if (auto e = field(*units, "rewarded", "adUnits.rewarded", hex, valid, s.rewardedAdUnit))
    return e;
  // The impression log tells the formats apart by unit.
  if (s.interstitialAdUnit == s.bannerAdUnit)
    return std::string("adUnits.interstitial: the same as adUnits.banner");
  if (s.rewardedAdUnit == s.bannerAdUnit)
    return std::string("adUnits.rewarded: the same as adUnits.banner");
  if (s.rewardedAdUnit == s.interstitialAdUnit)
    return std::string("adUnits.rewarded: the same as adUnits.interstitial");
  return std::nullopt;
}

std::optional<std::string> readNetworks(const rapidjson::Value& root, AdSettings& s) {
  const rapidjson::Value* networks = object(root, "networks");
  if (!networks)
    return std::string("networks: missing (expected an object with appID, publisherID)");
  if (auto e = field(*networks, "appID", "networks.appID", "6 digits", allOf(6, isDigit), s.appID))
    return e;
  return field(*networks, "publisherID", "networks.publisherID", "10 digits", allOf(10, isDigit),
               s.publisherID);
}

// The test for empty is needed because all_of is true for an empty range.
std::optional<std::string> readTag(const rapidjson::Value& root, AdSettings& s) {
  return field(
      root, "marketplaceTag", "marketplaceTag", "a word of letters and digits (no '_')",
      [](const std::string& t) { return !t.empty() && std::all_of(t.begin(), t.end(), isAlnum); },
      s.marketplaceTag);
}

}  // namespace

std::string AdSettings::defaultFile(const std::filesystem::path& assetDir) {
  return (assetDir / "config/ads.json").string();
}

std::variant<AdSettings, std::string> AdSettings::load(const std::string& path) {
  // Only a failed read becomes an error text here; other exceptions pass through to the caller.
  try {
    return parse(engine::readFileBounded(path, kMaxFileBytes), path);
  } catch (const engine::FileReadError& ex) {
    return std::string(ex.what());
  }
}

std::variant<AdSettings, std::string> AdSettings::parse(std::string_view json,
                                                        const std::string& sourceName) {
  rapidjson::Document doc;
  // Iterative: the nesting of a damaged file is bounded by memory, not by the stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (doc.HasParseError())
    return sourceName + ":" + place(json, doc.GetErrorOffset()) + ": " +
           rapidjson::GetParseError_En(doc.GetParseError());
  // Must come before the readers, since FindMember may be called only on an object.
  if (!doc.IsObject()) return sourceName + ": expected a JSON object";
  AdSettings s;
  // The order decides which error is reported when several members are wrong: units, then
  // networks, then the tag.
  for (auto read : {readUnits, readNetworks, readTag})
    if (auto error = read(doc, s)) return sourceName + ": " + *error;
  return s;
}

}  // namespace letterloft
