#pragma once
// The documents written from the option table (command_line.h): the manual page, which the
// build generates and installs, and the README's option list, which a test holds to the
// table.
#include <string>
#include <string_view>

namespace letterloft {

// letterloft(6) in troff (man macros): name, synopsis, description, every option by
// group, keys, files, environment and exit status.
[[nodiscard]] std::string manPage(std::string_view version);

// One Markdown table per option group, each under a bold group name.
[[nodiscard]] std::string optionsMarkdown();

}  // namespace letterloft
