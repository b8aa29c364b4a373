#pragma once
// The HTML colour-string parser that game engines offer: "#RGB", "#RGBA", "#RRGGBB",
// "#RRGGBBAA" (hexadecimal, either case; alpha FF when absent) and the named colours red,
// cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey
// (or gray), black, orange, brown, maroon, green, olive, navy, teal, aqua and magenta
// (either case).
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace kit {

[[nodiscard]] std::optional<engine::Color> TryParseHtmlString(std::string_view s);

}  // namespace kit
