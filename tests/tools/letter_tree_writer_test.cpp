/*
 * Checks the letter tree and the letter weights written for a word list, comparing the whole
 * output text. The fixture reads the real Turkish alphabet and a short list given out of order,
 * and the tests pass both to the writers. A last test uses a two-letter alphabet to show which
 * words the writers refuse by throwing.
 */
#include "tools/dictionary/letter_tree_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/dictionary/letter_weights_writer.h"
#include "tools/dictionary/text_files.h"
#include "tools/dictionary/word_list_reader.h"

namespace letterloft::dictionary {
namespace {

// Lets the expected tree be laid out over indented lines. The writer's own output is not stripped,
// so it has to be compact already.
std::string WithoutSpaces(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
             text.end());
  return text;
}

// A small Turkish list: children must follow the Turkish alphabet (C before Ç, I before İ),
// not the list order nor code point order.
class SmallListTest : public testing::Test {
 protected:
  // Has to be declared before words, which uses it: members are initialised in declaration order.
  const Alphabet alphabet = Alphabet::Parse(
      ReadFile(LETTERLOFT_ASSET_DIR "/languages/tr-tr/alphabet.txt"), "alphabet.txt");
  const std::vector<std::u32string> words =
      ReadWordList("KAR\nİNE\nÇAY\nCAN\nKİTAP\nCAM\nIRK\n", alphabet, "words.txt");
};

TEST_F(SmallListTest, WritesTheTreeOfEachLengthAsWrittenByHand) {
  // "n" holds the children, "c" counts the words through a node and "$" ends a word. CAM and CAN
  // share C and A, so both nodes count 2; the list has six words of three letters.
  EXPECT_EQ(WriteLetterTree(words, 3, alphabet), WithoutSpaces(R"(
    {"n":{
      "C":{"n":{"A":{"n":{"M":{"n":{"$":{"c":1}},"c":1},
                          "N":{"n":{"$":{"c":1}},"c":1}},"c":2}},"c":2},
      "Ç":{"n":{"A":{"n":{"Y":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":1},
      "I":{"n":{"R":{"n":{"K":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":1},
      "İ":{"n":{"N":{"n":{"E":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":1},
      "K":{"n":{"A":{"n":{"R":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":1}
    },"c":6})"));
  EXPECT_EQ(WriteLetterTree(words, 5, alphabet), WithoutSpaces(R"(
    {"n":{"K":{"n":{"İ":{"n":{"T":{"n":{"A":{"n":{"P":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":1}},
     "c":1}},"c":1}},"c":1})"));
  for (const std::size_t empty : {4u, 6u, 7u}) {
    EXPECT_EQ(WriteLetterTree(words, empty, alphabet), R"({"c":0})") << empty;
  }
}

TEST_F(SmallListTest, WritesHowOftenEachLetterOccursInAlphabetOrder) {
  // Letters that do not occur are still listed, with 0. A counts 5: KAR, ÇAY, CAN, KİTAP and CAM.
  EXPECT_EQ(WriteLetterWeights(words, alphabet),
            "A 5\nB 0\nC 2\nÇ 1\nD 0\nE 1\nF 0\nG 0\nĞ 0\nH 0\nI 1\nİ 2\nJ 0\nK 3\nL 0\n"
            "M 1\nN 2\nO 0\nÖ 0\nP 1\nR 2\nS 0\nŞ 0\nT 1\nU 0\nÜ 0\nV 0\nY 1\nZ 0\n");
}

TEST(LetterTreeWriterTest, RefusesWordsTheReaderWouldHaveStopped) {
  const Alphabet alphabet = Alphabet::Parse("A a\nB b\n", "alphabet.txt");
  const std::vector<std::u32string> twice = {U"ABA", U"ABA"};
  // C is not in the two-letter alphabet above.
  const std::vector<std::u32string> foreign = {U"ABC"};
  EXPECT_THROW((void)WriteLetterTree(twice, 3, alphabet), std::invalid_argument);
  EXPECT_THROW((void)WriteLetterTree(foreign, 3, alphabet), std::invalid_argument);
  EXPECT_THROW((void)WriteLetterWeights(foreign, alphabet), std::invalid_argument);
}

}  // namespace
}  // namespace letterloft::dictionary
