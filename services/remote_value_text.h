#pragma once
// How the remote-configuration getters read text: culture-neutral number formats and a
// lenient boolean. White space is the ASCII set (tab, line feed, vertical tab, form feed,
// carriage return, space).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace letterloft::RemoteValueText {

// [ws][+|-]digits[ws], within 32 bits.
[[nodiscard]] std::optional<std::int32_t> parseInt(std::string_view text);
// [ws][+|-]digits[.digits][(e|E)[+|-]digits][ws], at least one digit before the exponent;
// ',' is a group separator, skipped between the first digit and the decimal point. A
// value beyond the float range, infinity and NaN do not parse.
[[nodiscard]] std::optional<float> parseFloat(std::string_view text);
// The shortest text that reads back as the same float ("0.6", "300", "1e+20").
[[nodiscard]] std::string formatFloat(float value);
// Trimmed and lower-cased, "true", "on" or "1".
[[nodiscard]] bool isTrue(std::string_view text);

}  // namespace letterloft::RemoteValueText
