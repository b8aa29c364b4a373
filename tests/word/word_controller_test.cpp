// The word bar: building the tiles, taking popped letters, judging a full bar, clearing a
// wrong word, taking a letter back and skipping.
#include "word/word_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_config.h"
#include "word/word_fixture.h"
#include "word/word_letter.h"

namespace word_test {
namespace {

using engine::Vec3;

// The game is set up by hand here because startWord also runs a second of frames, which would
// leave the tiles fully open before their closed state could be checked.
TEST_F(WordTest, BuildWordMakesClosedTilesInOrderAheadOfOtherChildren) {
  GameManager::Game = std::make_unique<Game>(std::array<int, 3>{4, 3, 3});
  word->buildWord();
  ASSERT_EQ(word->letters().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const auto& tile = word->letters()[i];
    EXPECT_EQ(tile->transform().getSiblingIndex(), i);
    EXPECT_EQ(tile->transform().localScale().x, 0.0f) << "invisible until it opens";
    EXPECT_TRUE(tileText(i).empty());
  }
  // The fixture gives the row one child of its own, the skip button. With four tiles put in front
  // of it, that child moves from index 0 to index 4.
  EXPECT_EQ(letterRow->transform().getChild(4)->gameObject().name, "SkipButton");
  EXPECT_EQ(word->nextLetter(), word->letters()[0].get());
  EXPECT_EQ(WordController::LetterIndex, 0);

  // Tile i pops open i x 0.1 s after the build, taking 0.3 s.
  engine.runFor(0.15);
  EXPECT_GT(word->letters()[0]->transform().localScale().x, 0.0f);
  EXPECT_GT(word->letters()[1]->transform().localScale().x, 0.0f);
  EXPECT_EQ(word->letters()[2]->transform().localScale().x, 0.0f);
  EXPECT_EQ(word->letters()[3]->transform().localScale().x, 0.0f);
  // Now 0.75 s after the build. The last tile starts at 3 x 0.1 = 0.3 s and needs 0.3 s, so it is
  // fully open from 0.6 s on.
  engine.runFor(0.6);
  for (const auto& tile : word->letters()) EXPECT_FLOAT_EQ(tile->transform().localScale().x, 1.0f);
}

// The tile size comes from 80 % of the bar's width divided by the letter count, but never by less
// than six. For 1000 units that gives 800 / 6 = 133.3 up to six letters and 800 / 7 = 114.3 for
// seven. The glyph scale is the ratio of the two sizes, 6/7.
TEST_F(WordTest, TilesShareOneSizeUpToSixLettersAndShrinkForSeven) {
  struct Case {
    int length;
    float size;
    float glyphScale;
  };
  const Case cases[] = {{3, kBarWidth * 0.8f / 6, 1}, {5, kBarWidth * 0.8f / 6, 1},
                        {6, kBarWidth * 0.8f / 6, 1}, {7, kBarWidth * 0.8f / 7, 6.0f / 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    startWord({c.length, 3, 3});
    ASSERT_EQ(word->letters().size(), static_cast<std::size_t>(c.length));
    for (const auto& tile : word->letters()) {
      EXPECT_FLOAT_EQ(tile->gameObject().rectTransform()->sizeDelta().x, c.size);
      EXPECT_FLOAT_EQ(tile->gameObject().rectTransform()->sizeDelta().y, c.size);
    }
    EXPECT_FLOAT_EQ(word->wordScale(), c.glyphScale);
    EXPECT_EQ(word->calculateSize(c.length), (Vec3{c.size, c.size, 0}));
  }
}

TEST_F(WordTest, APoppedLetterFliesIntoItsTileAndShowsWhenItLands) {
  startWord({3, 3, 3});
  int added = 0;
  word->onLetterAdded += [&] { ++added; };
  Balloon& b = poppedBalloon(U'K', {2, 6, 0});
  // A Ref turns false once its object is destroyed, so it can still be asked after the frame that
  // removes the balloon. The plain reference b must not be used after that frame.
  engine::Ref<engine::GameObject> balloon(b.gameObject());
  engine::Ref<engine::GameObject> glyph(b.letter->gameObject());
  WordLetter* tile = word->letters()[0].get();

  word->addLetter(b);
  EXPECT_EQ(WordController::GeneratedWord, U"K");
  EXPECT_EQ(WordController::LetterIndex, 1);
  EXPECT_EQ(word->nextLetter(), word->letters()[1].get());
  EXPECT_EQ(added, 1);
  // The flying letter already exists when addLetter returns, before any frame has run. The word
  // and the index have moved on by then too: the bar counts a letter at its pop, not at its
  // landing.
  engine::Ref<engine::GameObject> flying(engine::findObject("FlyingLetter"));
  ASSERT_TRUE(flying);
  EXPECT_EQ(flying->parentObject(), &word->wordHolder->gameObject())
      << "no flight layer: the holder";
  EXPECT_EQ(flying->getComponent<engine::Text>()->text, "K");
  EXPECT_NEAR(flying->transform().position().x, 2, 1e-4) << "it starts where the glyph was";
  EXPECT_NEAR(flying->transform().position().y, 6, 1e-4);
  engine.frame();
  EXPECT_FALSE(balloon) << "the balloon goes at the end of the frame";
  EXPECT_FALSE(glyph) << "and its glyph with it: the flying letter stands in for it";

  // In flight the tile stays empty; it shows the letter when the flying letter lands.
  engine.runFor(0.4);
  EXPECT_TRUE(tileText(0).empty());
  EXPECT_EQ(tile->center, tile->transform().find("Center"));
  ASSERT_TRUE(flying);
  // About 0.42 s after the pop the letter is still on its way. The next 0.2 s takes it past the
  // landing, so the tile's text changes between the two checks.
  EXPECT_GT(std::abs(flying->transform().position().y - tile->center->position().y), 1e-3f);
  engine.runFor(0.2);
  EXPECT_EQ(tileText(0), "K");
  engine.runFor(0.5);
  EXPECT_FALSE(flying) << "gone once the tile shows its letter";
  EXPECT_FLOAT_EQ(tile->transform().localScale().x, 1.0f) << "the landing bounce settles at 1";
}

// Where an object was when it went.
struct Place {
  Vec3 position, scale;
  bool gone = false;
};

// Notes the place and scale of its object at the moment of destruction. The flying letter is
// removed when it lands, so its end position can't be read from outside afterwards. The Place is
// held by reference and has to outlive the component.
class LastPlace final : public engine::Component {
 public:
  explicit LastPlace(Place& out) : _out(out) {}

 protected:
  void onDestroy() override { _out = {transform().position(), transform().localScale(), true}; }

 private:
  Place& _out;
};

// The flight layer is drawn at twice the tiles' scale here: the letter must still land at
// the tile's own letter size, whatever layer it flies in and however many tiles there are.
TEST_F(WordTest, TheFlightEndsOnTheCentreAtTheTileLettersSize) {
  // The layer is a sibling of the word holder, so its scale of 2 applies to the flying letter but
  // not to the tiles. A flight that ignored the layer's scale would end at twice the right size.
  auto& layer = engine::createRectObject("LetterFlight", word->wordHolder->parent());
  layer.transform().setLocalScale({2, 2, 1});
  word->flightLayer = layer.rectTransform();
  startWord({7, 3, 3});
  Balloon& b = poppedBalloon(U'K', {-3, 5, 0});
  WordLetter* tile = word->letters()[0].get();
  const Vec3 centre = tile->transform().find("Center")->position();
  word->addLetter(b);
  engine::Ref<engine::GameObject> flying(engine::findObject("FlyingLetter"));
  ASSERT_TRUE(flying);
  Place last;
  flying->addComponent<LastPlace>(last);
  const auto* text = flying->getComponent<engine::Text>();
  // The font size is the tile's own from the start, so any difference in size between layer and
  // tile has to be made up by the transform's scale, which is checked at the end.
  EXPECT_FLOAT_EQ(text->fontSize, tile->display->fontSize);
  std::vector<Vec3> path;
  // The position is taken before each frame, so path[n] is the place after n frames. The limit of
  // 40 frames, about 0.67 s, ends the loop even if the letter never lands.
  for (int i = 0; i < 40 && flying; ++i) {
    path.push_back(flying->transform().position());
    engine.frame();
  }
  ASSERT_FALSE(flying);
  EXPECT_TRUE(last.gone);
  EXPECT_NEAR(last.position.x, centre.x, 1e-3f);
  EXPECT_NEAR(last.position.y, centre.y, 1e-3f);
  EXPECT_NEAR(last.scale.x, 0.5f, 1e-3f) << "half of the layer's 2: the tile's own size";
  EXPECT_NEAR(last.scale.y, 0.5f, 1e-3f);
  // x moves evenly while y follows the parabola: at half time x is half way, y a quarter.
  const Vec3 start = path.front();
  // 15 frames are 0.25 s, half of the flight. With x at 0.5 of its way, the parabola puts y at 0.5
  // x 0.5 = 0.25 of its own.
  const Vec3 mid = path[15];
  EXPECT_NEAR((mid.x - start.x) / (centre.x - start.x), 0.5f, 0.05f);
  EXPECT_NEAR((mid.y - start.y) / (centre.y - start.y), 0.25f, 0.05f);
}

TEST_F(WordTest, AScoreBalloonChangesNothingInTheBar) {
  startWord({3, 3, 3});
  int events = 0;
  word->onLetterAdded += [&] { ++events; };
  word->onWordNotFound += [&] { ++events; };
  Balloon& b = poppedBalloon(U'A', {0, 4, 0}, BallonType::Score);
  engine::Ref<engine::GameObject> balloon(b.gameObject());
  word->addLetter(b);
  // Destroyed objects go at the end of a frame, so only after this one would a balloon destroyed
  // by the bar be missing.
  engine.frame();
  EXPECT_TRUE(WordController::GeneratedWord.empty());
  EXPECT_EQ(WordController::LetterIndex, 0);
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(balloon) << "a score balloon destroys itself; the bar leaves it alone";
}

// A full bar is judged at once; the word must stand in the list letter for letter.
struct Judgement {
  const char32_t* letters;
  bool found;
};

// Joins the word bar fixture with a parameter, so each judgement runs on a freshly built engine
// and bar.
class JudgeTest : public WordTest, public ::testing::WithParamInterface<Judgement> {};

TEST_P(JudgeTest, AFullBarIsJudgedAgainstTheWordList) {
  const Judgement j = GetParam();
  const std::u32string letters = j.letters;
  // The bar gets exactly as many tiles as the word has letters, so the last letter of spell fills
  // it and brings the verdict. The second length, 5, is the one a found word moves on to.
  startWord({static_cast<int>(letters.size()), 5, 3});
  std::vector<std::u32string> found;
  int notFound = 0;
  // The values are copied inside the handler because the order matters: read after spell, they
  // would look the same whether the session was updated before or after the event. The start value
  // -1 shows that no event came.
  int foundWordsSeen = -1, nextLengthSeen = -1;
  word->onWordFound += [&](const std::u32string& w) {
    found.push_back(w);
    foundWordsSeen = GameManager::Game->foundWords;
    nextLengthSeen = GameManager::Game->wordLength;
  };
  word->onWordNotFound += [&] { ++notFound; };

  spell(letters);
  // A full bar of three letters leaves the index at 2, not 3, so it can still be used to look up a
  // tile.
  EXPECT_EQ(WordController::LetterIndex, static_cast<int>(letters.size()) - 1) << "stays on the last tile";
  if (j.found) {
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], letters);
    EXPECT_EQ(notFound, 0);
    // sectionCompleted ran first: subscribers see the new count and the next length.
    EXPECT_EQ(foundWordsSeen, 1);
    EXPECT_EQ(nextLengthSeen, 5);
    EXPECT_EQ(counter->text, "1/3");
  } else {
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(GameManager::Game->foundWords, 0);
  }
}

// The accepted words have three, four and five letters, so bars of different lengths are judged.
// RAK has the letters of the listed KAR in another order, which must not be enough.
INSTANTIATE_TEST_SUITE_P(Words, JudgeTest,
                         ::testing::Values(Judgement{U"ARI", true}, Judgement{U"AŞK", true},
                                           Judgement{U"KEDİ", true}, Judgement{U"KALEM", true},
                                           Judgement{U"ari", false},   // wrong case
                                           Judgement{U"ASK", false},   // S is not Ş
                                           Judgement{U"KEDI", false},  // I is not İ
                                           Judgement{U"RAK", false}));

TEST_F(WordTest, AWrongWordIsClearedHalfASecondLaterAndRaisesTheThorn) {
  startWord({3, 3, 3});
  const float thornStart = thornY();
  spell(U"RAK");
  // Still there, and the thorn still down, just before 0.5 s after the last letter.
  engine.runFor(0.4);
  EXPECT_EQ(WordController::GeneratedWord, U"RAK");
  EXPECT_EQ(thornY(), thornStart);
  EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "WrongWord") == sounds.end());

  // spell ran one frame after the last letter, so the check above was at about 0.42 s and this
  // step ends at about 0.57 s. The clearing at 0.5 s lies between them.
  engine.runFor(0.15);
  EXPECT_TRUE(WordController::GeneratedWord.empty());
  EXPECT_EQ(WordController::LetterIndex, 0);
  EXPECT_EQ(word->nextLetter(), word->letters()[0].get());
  EXPECT_EQ(word->letters().size(), 3u) << "the tiles stay for another try";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WrongWord"), 1);
  // The thorn moves up over several frames, so its height is compared only after it has had time
  // to arrive. A wrong word costs one full step.
  engine.runFor(0.6);
  EXPECT_FLOAT_EQ(thornY(), thornStart + Thorn::StepHeight);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tileText(i).empty());

  // The same word is tried again from the first tile.
  spell(U"ARI");
  EXPECT_EQ(GameManager::Game->foundWords, 1);
}

// A removal takes the last letter only if it has landed. It then empties the tile, moves the index
// back, plays the sound and raises the thorn by a quarter step. The event is raised on every call,
// even when nothing could be taken.
TEST_F(WordTest, RemovingALetterTakesBackTheLastLandedOneAndCostsAQuarterStep) {
  startWord({3, 3, 3});
  int removed = 0;
  word->onLetterRemoved += [&] { ++removed; };
  const float thornStart = thornY();

  // Nothing to take back: the event still comes, nothing else happens.
  word->removeLetter();
  EXPECT_EQ(removed, 1);
  spell(U"KA");
  // Long enough for both letters to land; a letter still in flight would not be taken back by the
  // next call.
  engine.runFor(0.7);
  ASSERT_EQ(tileText(1), "A");

  word->removeLetter();
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(WordController::GeneratedWord, U"K");
  EXPECT_EQ(WordController::LetterIndex, 1);
  EXPECT_TRUE(tileText(1).empty());
  EXPECT_EQ(tileText(0), "K");
  EXPECT_EQ(word->nextLetter(), word->letters()[1].get());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "RemoveLetter"), 1);
  engine.runFor(0.6);
  EXPECT_FLOAT_EQ(thornY(), thornStart + Thorn::StepHeight * 0.25f);

  // Every removal costs a quarter step.
  word->removeLetter();
  engine.runFor(0.6);
  EXPECT_TRUE(WordController::GeneratedWord.empty());
  // Two quarter steps make half a step. The first call, on the empty bar, added nothing to the
  // thorn.
  EXPECT_FLOAT_EQ(thornY(), thornStart + Thorn::StepHeight * 0.5f);

  // The next letter fills the freed tile.
  spell(U"A");
  EXPECT_EQ(WordController::GeneratedWord, U"A");
  EXPECT_EQ(WordController::LetterIndex, 1);
}

TEST_F(WordTest, ALetterStillInFlightCannotBeTakenBack) {
  startWord({3, 3, 3});
  int removed = 0;
  word->onLetterRemoved += [&] { ++removed; };
  const float thornStart = thornY();
  spell(U"K");
  word->removeLetter();
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(WordController::GeneratedWord, U"K");
  EXPECT_EQ(WordController::LetterIndex, 1);
  // Time for a thorn move to show, had the refused removal started one. The K lands in the
  // meantime and stays in the word.
  engine.runFor(0.7);
  EXPECT_EQ(thornY(), thornStart);
  EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "RemoveLetter") == sounds.end());
}

// Only two of the three tiles are filled, so the word could not have been judged. Skipping still
// counts it as completed and goes on to the plan's next length, 4, but raises onWordSkipped
// instead of onWordFound. The count is already raised when the handler runs.
TEST_F(WordTest, SkippingCompletesTheWordWithoutACheck) {
  startWord({3, 4, 3});
  int skipped = 0, found = 0;
  word->onWordSkipped += [&] {
    ++skipped;
    EXPECT_EQ(GameManager::Game->foundWords, 1);
  };
  word->onWordFound += [&](const std::u32string&) { ++found; };
  spell(U"RA");
  word->skipWord();
  EXPECT_EQ(skipped, 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(GameManager::Game->wordLength, 4);
  EXPECT_EQ(counter->text, "1/3");
}

TEST_F(WordTest, TheEndlessModeCountsItsWordsPlainly) {
  GameConfig::Mode = GameType::Endless;
  startWord({3, 3, 3});
  session->onNewGame.invoke();
  EXPECT_EQ(counter->text, "0");
  // Three is as many words as the plan has lengths. The next found word has to make it 4, shown
  // without the "/3" of the other mode.
  GameManager::Game->foundWords = 3;  // the endless mode never completes the plan
  spell(U"KAR");
  EXPECT_EQ(counter->text, "4");
}

// Six letters come 0.1 s apart for three tiles. RAK fills the bar at 0.2 s and its clearing is due
// 0.5 s later, after the loop, so the last three letters meet a bar that is already full. The
// index must stay from 0 to 2 through every add and removal.
TEST_F(WordTest, LetterIndexStaysWithinTheBar) {
  startWord({3, 3, 3});
  // Letters keep coming after a wrong word, before it is cleared.
  for (char32_t c : std::u32string(U"RAKKAR")) {
    word->addLetter(poppedBalloon(c));
    EXPECT_GE(WordController::LetterIndex, 0);
    EXPECT_LT(WordController::LetterIndex, 3);
    word->removeLetter();
    EXPECT_GE(WordController::LetterIndex, 0);
    EXPECT_LT(WordController::LetterIndex, 3);
    engine.runFor(0.1);
  }
  // Lets the delayed clearing and the remaining flights run out, as they could also push the index
  // out of range.
  engine.runFor(1.0);
  EXPECT_GE(WordController::LetterIndex, 0);
  EXPECT_LT(WordController::LetterIndex, 3);
}

TEST_F(WordTest, ResumeAndResetEmptyTheBar) {
  startWord({3, 3, 3});
  spell(U"KA");
  // Resuming empties the word but keeps the tiles, so the next letter goes to the first of them.
  // resetWord below removes the tiles as well.
  session->onResume.invoke();
  EXPECT_TRUE(WordController::GeneratedWord.empty());
  EXPECT_EQ(WordController::LetterIndex, 0);
  EXPECT_EQ(word->nextLetter(), word->letters()[0].get());

  spell(U"K");
  // A copy of the Refs, since resetWord empties the bar's own list at once while the tiles
  // themselves go only at the end of the frame.
  std::vector<engine::Ref<WordLetter>> tiles = word->letters();
  word->resetWord();
  EXPECT_TRUE(word->letters().empty());
  EXPECT_TRUE(WordController::GeneratedWord.empty());
  EXPECT_EQ(WordController::LetterIndex, 0);
  EXPECT_EQ(word->nextLetter(), nullptr);
  engine.frame();
  for (const auto& t : tiles) EXPECT_FALSE(t);
  // With the bar torn down a late pop is not taken.
  word->addLetter(poppedBalloon(U'A'));
  EXPECT_TRUE(WordController::GeneratedWord.empty());
}

TEST_F(WordTest, ClosingShrinksTheTilesOneAfterTheOther) {
  startWord({5, 3, 3});
  // closeWord returns how long the whole closing takes: the fifth tile starts after 4 x 0.1 s and
  // needs 0.3 s, 0.7 s in all.
  EXPECT_FLOAT_EQ(word->closeWord(), 4 * 0.1f + 0.3f);
  // At 0.25 s the first tile is still shrinking and the fifth, due at 0.4 s, has not begun. The
  // 0.55 s below bring the time to 0.8 s, past the end at 0.7 s.
  engine.runFor(0.25);
  EXPECT_LT(word->letters()[0]->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(word->letters()[4]->transform().localScale().x, 1.0f);
  engine.runFor(0.55);
  for (const auto& tile : word->letters()) EXPECT_FLOAT_EQ(tile->transform().localScale().x, 0.0f);
  word->resetWord();
  // Without tiles there is nothing to wait for, so the time is 0 and not the 0.3 s of a single
  // tile.
  EXPECT_EQ(word->closeWord(), 0.0f);
}

}  // namespace
}  // namespace word_test
