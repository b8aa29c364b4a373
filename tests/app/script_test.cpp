/*
 * Feeds script text to parseScript, which answers with either a Script, a sequence of timed
 * actions, or a ScriptError with a message. Good input goes through a helper that turns an error
 * into a test failure, while bad input is parsed directly so that its message can be searched. The
 * last test does the same with files on disk through loadScript.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "app_fixture.h"

using letterloft::parseScript;
using letterloft::Script;
using letterloft::ScriptActionKind;
using letterloft::ScriptError;

namespace {

// ADD_FAILURE marks the test as failed but lets it run on, so an empty Script comes back where
// std::get would throw. Callers must check the size before they index the result.
Script parsed(const std::string& text) {
  auto r = parseScript(text, "play.txt");
  if (auto* e = std::get_if<ScriptError>(&r)) ADD_FAILURE() << e->message;
  return std::holds_alternative<Script>(r) ? std::get<Script>(r) : Script{};
}

}  // namespace

TEST(ScriptTest, ParsesEveryActionWithItsArgument) {
  struct Case {
    const char* line;
    double time;
    ScriptActionKind kind;
    const char* object;
    // 0 for every action but press-letter.
    char32_t letter;
  };
  // Tabs and repeated spaces around the words are dropped, a # starts a comment even with no space
  // before it, 7e1 reads as 70, and a carriage return at the end is ignored.
  const Case cases[] = {
      {"1.5 press PlayButton", 1.5, ScriptActionKind::Press, "PlayButton", 0},
      {"2 press Balloon 12", 2, ScriptActionKind::Press, "Balloon 12", 0},  // names may hold spaces
      {"\t3   press   RemoveLetterButton  # take it back", 3, ScriptActionKind::Press,
       "RemoveLetterButton", 0},
      {"0 press-letter A", 0, ScriptActionKind::PressLetter, "", U'A'},
      {"4.25 press-letter Ş", 4.25, ScriptActionKind::PressLetter, "", U'Ş'},
      {"5 back", 5, ScriptActionKind::Back, "", 0},
      {"6 tap#comment right after", 6, ScriptActionKind::Tap, "", 0},
      {"7e1 quit\r", 70, ScriptActionKind::Quit, "", 0},
  };
  for (const auto& c : cases) {
    const Script s = parsed(c.line);
    ASSERT_EQ(s.size(), 1u) << c.line;
    EXPECT_DOUBLE_EQ(s[0].time, c.time) << c.line;
    EXPECT_EQ(s[0].kind, c.kind) << c.line;
    EXPECT_EQ(s[0].objectName, c.object) << c.line;
    EXPECT_EQ(s[0].letter, c.letter) << c.line;
    EXPECT_EQ(s[0].line, 1) << c.line;
  }
}

TEST(ScriptTest, SkipsBlankAndCommentLinesAndSortsStablyByTime) {
  const Script s = parsed("# warm up\n\n  \n3 quit\n1 press A\n# later\n1 press B\n0.5 tap\n");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].kind, ScriptActionKind::Tap);
  EXPECT_EQ(s[1].objectName, "A");  // equal times keep file order
  EXPECT_EQ(s[2].objectName, "B");
  EXPECT_EQ(s[3].kind, ScriptActionKind::Quit);
  EXPECT_EQ(s[1].line, 5);
  EXPECT_EQ(s[2].line, 7);
  EXPECT_TRUE(parsed("").empty());
  EXPECT_TRUE(parsed("# only a comment").empty());
}

TEST(ScriptTest, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Negative times, nan and a number with a unit stuck to it are all refused as times. Action
  // names are case-sensitive, and one bad line fails the whole script even when the lines before
  // it are good.
  const Case cases[] = {
      {"1 jump", "play.txt:1: unknown action \"jump\""},
      {"# fine\n\nsoon press PlayButton", "play.txt:3: expected a time"},
      {"-1 tap", "play.txt:1: expected a time"},
      {"nan tap", "play.txt:1: expected a time"},
      {"1.5s tap", "play.txt:1: expected a time"},
      {"2", "play.txt:1: a time needs an action"},
      {"2 # nothing", "play.txt:1: a time needs an action"},
      {"1 press", "play.txt:1: press needs the name"},
      {"1 press-letter", "play.txt:1: press-letter needs a letter"},
      {"1 press-letter AB", "play.txt:1: press-letter takes one letter"},
      {"1 press-letter \xff", "play.txt:1: press-letter: the letter is not UTF-8"},
      {"1 tap now", "play.txt:1: tap takes no argument"},
      {"1 quit please", "play.txt:1: quit takes no argument"},
      {"1 back 2", "play.txt:1: back takes no argument"},
      {"1 tap\n2 Press X", "play.txt:2: unknown action \"Press\""},
  };
  for (const auto& c : cases) {
    auto r = parseScript(c.text, "play.txt");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(r)) << c.text;
    EXPECT_NE(std::get<ScriptError>(r).message.find(c.mentions), std::string::npos)
        << c.text << " -> " << std::get<ScriptError>(r).message;
  }
}

TEST(ScriptTest, LoadNamesAFileThatCannotBeRead) {
  const auto dir = app_test::freshDir();
  auto missing = letterloft::loadScript((dir / "none.txt").string());
  ASSERT_TRUE(std::holds_alternative<ScriptError>(missing));
  EXPECT_NE(std::get<ScriptError>(missing).message.find("none.txt: cannot open"),
            std::string::npos);
  // A folder exists, so it is reported apart from a file that cannot be opened.
  auto folder = letterloft::loadScript(dir.string());
  ASSERT_TRUE(std::holds_alternative<ScriptError>(folder));
  EXPECT_NE(std::get<ScriptError>(folder).message.find("is a folder"), std::string::npos);

  app_test::writeFile(dir / "ok.txt", "1 tap\n2 jump\n");
  auto bad = letterloft::loadScript((dir / "ok.txt").string());
  ASSERT_TRUE(std::holds_alternative<ScriptError>(bad));
  EXPECT_NE(std::get<ScriptError>(bad).message.find("ok.txt:2:"), std::string::npos);
}
