/*
 * Checks the text format behind LetterWeights::Parse: one line per letter, with the letter, a
 * single space and a decimal weight. Entries must come back in file order, and malformed text must
 * throw a LetterWeightsError that names the file, the line and the problem.
 */
#include "language/letter_weights.h"

#include <gtest/gtest.h>

#include <string>

namespace letterloft {
namespace {

TEST(LetterWeightsTest, KeepsTheFileOrder) {
  const LetterWeights weights = LetterWeights::Parse("Z 3\nA 10\nİ 0\nŞ 2147483647", "w");
  ASSERT_EQ(weights.entries().size(), 4u);
  EXPECT_EQ(weights.entries()[0].letter, U'Z');
  EXPECT_EQ(weights.entries()[1].weight, 10);
  EXPECT_EQ(weights.entries()[2].letter, U'İ');
  EXPECT_EQ(weights.weight(U'Ş'), 2147483647);
  // A letter that is not listed weighs 0, just like İ, which is listed with 0; only entries()
  // tells the two apart.
  EXPECT_EQ(weights.weight(U'Q'), 0);
}

TEST(LetterWeightsTest, RefusesMalformedLinesNamingFileAndLine) {
  const struct {
    std::string text;
    std::size_t line;
    std::string problem;
  } cases[] = {
      {"", 1, "no letters"},
      {"A 1\n\nB 2\n", 2, "empty line"},
      {"A 1\r\n", 1, "carriage return"},
      {"A 1\nB\n", 2, "one letter, one space"},
      {"A 1\nBC 2\n", 2, "one letter, one space"},
      {"A  1\n", 1, "is not a non-negative integer"},
      {"A -1\n", 1, "is not a non-negative integer"},
      {"A +1\n", 1, "is not a non-negative integer"},
      {"A 1x\n", 1, "is not a non-negative integer"},
      {"A 2147483648\n", 1, "larger than"},
      {" 1\n", 1, "starts with a space"},
      {"\xC5 1\n", 1, "malformed UTF-8"},
      {"A 1\nŞ 2\nA 3\n", 3, "'A' stands twice"},
  };
  for (const auto& c : cases) {
    try {
      (void)LetterWeights::Parse(c.text, "tr-tr/weights.txt");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const LetterWeightsError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("tr-tr/weights.txt:" + std::to_string(c.line), 0), 0u)
          << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace letterloft
