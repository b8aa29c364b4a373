/*
 * Checks how the dictionary tools read their command line and report its outcome. ParseOptions
 * turns option and value pairs into a map or throws a UsageError, and RunTool turns the way its
 * body ended into an exit status.
 */
#include "tools/dictionary/options.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace letterloft::dictionary {
namespace {

// The argument pointers refer into words, which is taken by value and so stays alive until the map
// is returned. The first set of names is required, the second optional.
std::map<std::string, std::string> Parse(std::vector<std::string> words) {
  std::vector<char*> args;
  for (std::string& w : words) args.push_back(w.data());
  return ParseOptions(args, {"--words", "--out"}, {"--aff", "--dic"});
}

TEST(OptionsTest, TakesRequiredAndOptionalPairsInAnyOrder) {
  EXPECT_EQ(Parse({"--out", "dir", "--words", "w.txt"}),
            (std::map<std::string, std::string>{{"--out", "dir"}, {"--words", "w.txt"}}));
  EXPECT_EQ(Parse({"--aff", "a", "--words", "w", "--out", "o"}).at("--aff"), "a");
}

TEST(OptionsTest, RefusesABadCommandLineNamingTheProblem) {
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"--words", "w"}, "missing --out"},
      {{"--words", "w", "--out"}, "--out needs a value"},
      {{"--words", "w", "--words", "v", "--out", "o"}, "--words given twice"},
      {{"--words", "w", "--out", "o", "--common", "c"}, "unknown option --common"},
      {{"words", "w", "--out", "o"}, "unknown option words"},
  };
  for (const auto& c : cases) {
    try {
      (void)Parse(c.args);
      // Reached only when nothing was thrown; without it an accepted bad command line would pass
      // unnoticed.
      ADD_FAILURE() << c.problem;
    } catch (const UsageError& e) {
      EXPECT_EQ(e.problem, c.problem);
    }
  }
}

TEST(OptionsTest, RunToolGivesTheExitStatusOfHowTheBodyEnded) {
  EXPECT_EQ(RunTool("t", "usage\n", [] {}), 0);
  EXPECT_EQ(RunTool("t", "usage\n", [] { throw UsageError{"no command"}; }), 2);
  EXPECT_EQ(RunTool("t", "usage\n", [] { throw std::runtime_error("words.txt:3: bad"); }), 1);
}

}  // namespace
}  // namespace letterloft::dictionary
