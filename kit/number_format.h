#pragma once
// Integer formatting with a .NET-style numeric format string (invariant culture), for
// countdown texts and the like:
//   standard: "" or G (plain), Dn (at least n digits), Fn (n decimals, 2 by default),
//             Nn (thousands separators and n decimals), Xn / xn (hexadecimal);
//   custom:   '0' (a digit or 0) and '#' (a digit if any) placeholders among literal
//             text, with '\' escapes and quoted literals; "00:00" shows 5 as "00:05".
// Other format characters (. , % ; E) raise ArgumentError.
#include <string>

namespace kit {

[[nodiscard]] std::string FormatInteger(long long value, const std::string& format);

}  // namespace kit
