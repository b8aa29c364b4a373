// The language model as the game uses it: loading at wake, the letter path, the choice of
// the next letter and the balance of vowels and consonants.
#include "language/language_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <unistd.h>

#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "session/game_manager.h"
#include "ui/loading.h"
#include "word/word_controller.h"

using namespace letterloft;

namespace {

namespace fs = std::filesystem;

// A two-language fixture written out by hand: tr-tr knows AŞK and ARI, en-us knows CAT.
// Trees are only needed for length 3; the others are empty roots.
void writeLanguage(const fs::path& dir, const std::string& words, const std::string& tree3,
                   const std::string& weights, const std::string& alphabet) {
  fs::create_directories(dir);
  std::ofstream(dir / "alphabet.txt") << alphabet;
  std::ofstream(dir / "words.txt") << words;
  std::ofstream(dir / "weights.txt") << weights;
  for (int len = 3; len <= 7; ++len)
    std::ofstream(dir / ("tree" + std::to_string(len) + ".json")) << (len == 3 ? tree3 : "{\"c\":0}");
}

class LanguageControllerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = fs::temp_directory_path() / ("ll-lang-" + std::to_string(::getpid()));
    writeLanguage(root / "tr-tr", "AŞK\nARI",
                  R"({"n":{"A":{"n":{"Ş":{"n":{"K":{"n":{"$":{"c":1}},"c":1}},"c":1},)"
                  R"("R":{"n":{"I":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":2}},"c":2})",
                  "A 5\nI 3\nK 2\nR 2\nŞ 1\n", "A a\nI ı\nK k\nR r\nŞ ş\n");
    writeLanguage(root / "en-us", "CAT", R"({"n":{"C":{"n":{"A":{"n":{"T":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":1}},"c":1})",
                  "A 1\nC 1\nT 1\n", "A a\nC c\nT t\n");
  }
  static void TearDownTestSuite() { fs::remove_all(root); }

  void load(bool withTurkish = true) {
    engine::Template t = [&]() -> engine::GameObject& {
      auto& go = engine::createGameObject("Language");
      auto& lc = go.addComponent<LanguageController>();
      lc.AllLanguages = LanguageController::DefaultLanguages(root);
      if (!withTurkish) lc.AllLanguages.erase("tr-tr");
      return go;
    };
    engine::instantiate(t);
  }

  static fs::path root;
  engine::Engine engine;
};

fs::path LanguageControllerTest::root;

}  // namespace

TEST_F(LanguageControllerTest, WakeLoadsTurkishSignalsLoadingAndFillsTheBags) {
  load();
  EXPECT_TRUE(Loading::readyToLoadGame());
  EXPECT_TRUE(LanguageController::isWord(U"AŞK"));
  EXPECT_FALSE(LanguageController::isWord(U"CAT"));
  EXPECT_EQ(LanguageController::MainNodes.size(), 5u);
  // Vowels of the weights go to the vowel bag, weight times; the rest to the consonants.
  EXPECT_EQ(LanguageController::VowelDice.size(), 8u);
  EXPECT_EQ(LanguageController::ConsonantDice.size(), 5u);
  EXPECT_TRUE(LanguageController::HasLetter(U'Ş'));
  EXPECT_EQ(LanguageController::MeshForDigit(42).glyph, U'4');
}

TEST_F(LanguageControllerTest, MissingLanguageFallsBackToEnglish) {
  load(false);
  EXPECT_TRUE(LanguageController::isWord(U"CAT"));
}

TEST_F(LanguageControllerTest, SecondInstanceRemovesItselfAndLoadsNothing) {
  load();
  auto* first = LanguageController::instance;
  Loading::resetReadyFlag();
  load();
  engine.frame();
  EXPECT_EQ(LanguageController::instance, first);
  EXPECT_FALSE(Loading::readyToLoadGame());
  int controllers = 0;
  for (auto& r : engine.roots())
    if (r->getComponent<LanguageController>()) ++controllers;
  EXPECT_EQ(controllers, 1);
}

TEST_F(LanguageControllerTest, PathFollowsLettersAndStaysOffOnceWrong) {
  load();
  GameManager::Game->wordLength = 3;
  LanguageController::ResetNodes();
  engine::LogCapture log;
  LanguageController::NextNode(U'A');
  EXPECT_FALSE(LanguageController::wrongPath);
  EXPECT_EQ(LanguageController::CurrentNode.node().letter, U'A');
  LanguageController::NextNode(U'X');
  EXPECT_TRUE(LanguageController::wrongPath);
  EXPECT_TRUE(log.contains("wrong path"));
  // A later letter that continues the node still moves it, but the flag stays set, so
  // every further letter is random until the word is reset.
  LanguageController::NextNode(U'Ş');
  EXPECT_TRUE(LanguageController::wrongPath);
  EXPECT_EQ(LanguageController::CurrentNode.node().letter, U'Ş');
  LanguageController::GuidedLetterRate = 1.01f;
  std::set<char32_t> seen;
  for (int i = 0; i < 100; ++i) seen.insert(LanguageController::NextLetter());
  EXPECT_GT(seen.size(), 1u) << "off the tree, not guided to K";
  LanguageController::ResetNodes();
  EXPECT_FALSE(LanguageController::wrongPath);
}

TEST_F(LanguageControllerTest, ParentNodeRebuildsFromTheWordSoFar) {
  load();
  GameManager::Game->wordLength = 3;
  struct Case {
    std::u32string word;
    int letterIndex;
    char32_t at;
    bool wrong;
  };
  const Case cases[] = {
      {U"AŞK", 2, U'Ş', false},
      {U"AXK", 2, U'A', true},  // second letter off the tree: stays on the first letter's node
      {U"AXK", 1, U'A', false},
      {U"", 0, 0, false},
  };
  for (const auto& c : cases) {
    WordController::GeneratedWord = c.word;
    WordController::LetterIndex = c.letterIndex;
    LanguageController::parentNode();
    EXPECT_EQ(LanguageController::CurrentNode.node().letter, c.at);
    EXPECT_EQ(LanguageController::wrongPath, c.wrong);
  }
}

TEST_F(LanguageControllerTest, NextLetterFollowsTheTreeOrBalancesKinds) {
  load();
  GameManager::Game->wordLength = 3;
  LanguageController::ResetNodes();
  LanguageController::NextNode(U'A');
  LanguageController::NextNode(U'Ş');
  // Guided always: the only continuation of AŞ is K.
  LanguageController::GuidedLetterRate = 1.01f;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(LanguageController::NextLetter(), U'K');
  // At a node whose only child is the word end, letters are random even when guided.
  LanguageController::NextNode(U'K');
  std::set<char32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(LanguageController::NextLetter());
  EXPECT_GT(seen.size(), 2u);
  EXPECT_FALSE(seen.count(U'$'));

  // With 3 vowels and 1 consonant on the field, a vowel comes a quarter of the time.
  LanguageController::VowelCount = 3;
  LanguageController::ConsonantCount = 1;
  int vowels = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i)
    if (LanguageController::GetType(LanguageController::GetRandomLetter()) == LetterType::Vowel) ++vowels;
  EXPECT_NEAR(vowels / double(n), 0.25, 0.02);

  LanguageController::VowelCount = 0;  // a count of 0 or less is stored back as 1
  (void)LanguageController::GetRandomLetter();
  EXPECT_EQ(LanguageController::VowelCount, 1);
}
