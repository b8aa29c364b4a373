// The page address's options: what it asks for, what it gets wrong, what it leaves alone.
#include "web/page_options.h"

#include <gtest/gtest.h>

using letterloft::web::parsePageOptions;

// Parses each query and compares the options and the complaints, in order. A bad value is reported
// and leaves its option at the default, while unknown names and empty parts pass silently.
TEST(PageOptions, QueryStrings) {
  struct Case {
    const char* query;
    bool trace;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> problems;
  };
  // Names and values are percent-decoded, so "%31%32" reads as 12, while the cut-off escape in
  // "5%" stays as text and is refused. The twenty nines exceed the 64-bit maximum of
  // 18446744073709551615.
  const Case cases[] = {
      {"", false, {}, {}},
      {"?trace=1", true, {}, {}},
      {"trace=1&seed=7", true, 7, {}},
      {"?trace", true, {}, {}},
      {"?trace=0&utm_source=x&&", false, {}, {}},
      {"?seed=%31%32", false, 12, {}},
      {"?seed=-3&trace=yes", false, {}, {"seed=-3: expected a whole number of 0 or more", "trace=yes: expected 1 or 0"}},
      {"?seed=", false, {}, {"seed=: expected a whole number of 0 or more"}},
      {"?seed=99999999999999999999", false, {}, {"seed=99999999999999999999: expected a whole number of 0 or more"}},
      {"?tr%61ce=1&seed=5%", true, {}, {"seed=5%: expected a whole number of 0 or more"}},
  };
  for (const Case& c : cases) {
    const auto o = parsePageOptions(c.query);
    EXPECT_EQ(o.trace, c.trace) << c.query;
    EXPECT_EQ(o.seed, c.seed) << c.query;
    EXPECT_EQ(o.problems, c.problems) << c.query;
  }
}
