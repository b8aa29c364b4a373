// The manual page and the README's option list are written from the option table, so
// neither can lose or misspell an option.
#include "app/option_docs.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app_fixture.h"

namespace {

// "--safe-area" as troff writes it: minus signs, not hyphens.
std::string troffName(std::string_view name) {
  std::string out;
  for (char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

TEST(OptionDocsTest, TheManualPageListsEveryOptionInValidRequests) {
  const std::string man = letterloft::manPage("9.8.7");
  EXPECT_EQ(man.rfind(".TH LETTERLOFT 6 \"\" \"letterloft 9.8.7\" \"Games\"\n", 0), 0u);
  for (const auto& row : letterloft::optionTable()) {
    std::string tag = "\n.TP\n\\fB" + troffName(row.name) + "\\fR";
    if (!row.valueName.empty() && row.alias.empty())
      tag += std::string(row.optionalValue() ? "" : " ") + "\\fI" + troffName(row.valueName) +
             "\\fR\n";
    EXPECT_NE(man.find(tag), std::string::npos) << row.name;
  }
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES",
                              "ENVIRONMENT", "EXIT STATUS"})
    EXPECT_NE(man.find("\n.SH " + std::string(section) + "\n"), std::string::npos) << section;
  // Only the man macros used on purpose start a line; a stray '.' or '\'' would be read
  // as a request and the line lost.
  const std::set<std::string> requests{"TH", "SH", "SS", "TP", "PP", "B"};
  std::istringstream in(man);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
    EXPECT_TRUE(requests.count(line.substr(1, line.find(' ') - 1))) << line;
  }
  EXPECT_EQ(man.find(" -"), std::string::npos) << "a bare hyphen where a minus is meant";
}

TEST(OptionDocsTest, TheReadmeShowsTheOptionTableAsItStands) {
  const std::string readme = app_test::readFile(LETTERLOFT_ASSET_DIR "/../README.md");
  ASSERT_FALSE(readme.empty());
  EXPECT_NE(readme.find(letterloft::optionsMarkdown()), std::string::npos)
      << "the README's option list differs from the table; write it anew with\n"
         "  <build>/packaging/make_docs markdown\n"
         "and put it in place of the old one. It is now:\n"
      << letterloft::optionsMarkdown();
  for (const auto& row : letterloft::optionTable())
    EXPECT_NE(readme.find("`" + std::string(row.name)), std::string::npos) << row.name;
}

}  // namespace
