/*
 * Checks that ReadQuoted decodes a quoted string, accepts just the escapes of the chosen set and
 * says why a read failed. A table pairs inputs with the expected problem; a second test starts
 * inside a longer text and checks where the read ends.
 */
#include "engine/core/quoted_text.h"

#include <gtest/gtest.h>

namespace {

using engine::Escapes;
using engine::QuotedText;
using engine::ReadQuoted;
using Problem = QuotedText::Problem;

TEST(QuotedText, ReadsEachEscapeOfItsSetAndRefusesTheRest) {
  struct Case {
    const char* in;
    Escapes escapes;
    Problem problem;
    const char* text;  // with Problem::None
  };
  const Case cases[] = {
      {R"("a\"b\\c\nd\te" rest)", Escapes::Basic, Problem::None, "a\"b\\c\nd\te"},
      {R"("\r")", Escapes::Full, Problem::None, "\r"},
      {R"("\x41\x6a")", Escapes::Full, Problem::None, "Aj"},
      {R"("\r")", Escapes::Basic, Problem::UnknownEscape, ""},
      {R"("\x41")", Escapes::Basic, Problem::UnknownEscape, ""},
      {R"("\q")", Escapes::Full, Problem::UnknownEscape, ""},
      {R"("\x4")", Escapes::Full, Problem::BadHexEscape, ""},
      {R"("\xg1")", Escapes::Full, Problem::BadHexEscape, ""},
      {R"("open)", Escapes::Full, Problem::Unterminated, ""},
      {R"("ends in a backslash\")", Escapes::Full, Problem::Unterminated, ""},
      {R"("\)", Escapes::Basic, Problem::Unterminated, ""},
  };
  // In the case that ends in \" the backslash consumes the last quote, so nothing closes the
  // string.
  for (const Case& c : cases) {
    const QuotedText q = ReadQuoted(c.in, 0, c.escapes);
    EXPECT_EQ(q.problem, c.problem) << c.in;
    if (c.problem == Problem::None) {
      EXPECT_EQ(q.text, c.text) << c.in;
    }
  }
}

TEST(QuotedText, EndsJustAfterTheClosingQuoteAndNamesAnUnknownEscape) {
  // Index 4 is the opening quote and 12 the closing one, so end is 13; the escaped quote at 8 does
  // not stop the read.
  const QuotedText q = ReadQuoted(R"(key "va\"lue" 3)", 4, Escapes::Full);
  EXPECT_EQ(q.text, "va\"lue");
  EXPECT_EQ(q.end, 13u);
  EXPECT_EQ(ReadQuoted(R"("\z")", 0, Escapes::Basic).escape, 'z');
}

}  // namespace
