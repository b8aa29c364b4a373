// The judged word's look: once its last letter has landed, a rejected word's tiles turn
// red and the holder shakes back to where it was; a found word's tiles light up and the
// holder lifts and comes back down.
#include "word/word_feedback.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/utf8.h"
#include "word_fixture.h"

namespace word_test {
namespace {

class WordFeedbackTest : public WordTest {
 protected:
  WordFeedbackTest() {
    feedback = &engine::createGameObject("Feedback").addComponent<WordFeedback>();
    feedback->holder = letterRow->rectTransform();
    engine.frame();
  }
  [[nodiscard]] engine::Vec2 holderAt() const { return letterRow->rectTransform()->anchoredPosition(); }
  // The largest distance of the holder from where it rests over `seconds`.
  float largestMove(double seconds) {
    const engine::Vec2 rest = holderAt();
    float most = 0;
    for (double t = 0; t < seconds; t += kFrame) {
      engine.frame();
      most = std::max(most, (holderAt() - rest).magnitude());
    }
    return most;
  }
  WordFeedback* feedback = nullptr;
};

// The word is judged at its last pop; its tiles show the verdict only once that letter has
// landed (WordController::FlightTime later), never while it is still in the air.
struct VerdictCase {
  const char* name;
  std::u32string word;
  bool found;
};

class VerdictTimingTest : public WordFeedbackTest,
                          public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictTimingTest, TheTilesShowTheVerdictWhenTheLastLetterLands) {
  const VerdictCase& c = GetParam();
  startWord({3, 3, 3});
  const engine::Color verdict = c.found ? feedback->foundColor : feedback->wrongColor;
  const engine::Color before = word->letters()[0]->bg->color;
  int judged = 0;
  word->onWordFound += [&](const std::u32string&) { ++judged; };
  word->onWordNotFound += [&] { ++judged; };
  spell(c.word);
  EXPECT_EQ(judged, 1) << "judged at the last pop";
  const WordLetter& last = *word->letters()[2];
  int frames = 1;  // spell ran one frame after the last pop
  while (!last.hasLetter() && frames < 120) {
    for (const auto& tile : word->letters())
      EXPECT_EQ(tile->bg->color, before) << "frame " << frames;
    EXPECT_LT(largestMove(kFrame), 0.01f) << "no shake or lift before the letter lands";
    ++frames;
  }
  ASSERT_TRUE(last.hasLetter());
  EXPECT_GE(frames * kFrame, WordController::FlightTime - 2 * kFrame);
  for (const auto& tile : word->letters()) EXPECT_EQ(tile->bg->color, verdict);
  EXPECT_EQ(tileText(2), engine::EncodeUtf8(c.word.substr(2, 1)));
}

INSTANTIATE_TEST_SUITE_P(Words, VerdictTimingTest,
                         ::testing::Values(VerdictCase{"Found", U"ARI", true},
                                           VerdictCase{"Wrong", U"RAK", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordFeedbackTest, AWrongWordShowsRedWithItsLettersAndTheHolderShakesBack) {
  startWord({3, 3, 3});
  const engine::Vec2 rest = holderAt();
  spell(U"RAK");
  engine.runFor(WordController::FlightTime);
  // Landed: red, while the letters stay in the bar.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(word->letters()[i]->bg->color, feedback->wrongColor);
  EXPECT_EQ(tileText(0) + tileText(1) + tileText(2), "RAK");
  EXPECT_GT(largestMove(feedback->shakeTime), feedback->shakeAmount * 0.5f);
  engine.frame();
  EXPECT_EQ(holderAt(), rest);
}

TEST_F(WordFeedbackTest, AFoundWordLightsItsTilesAndLiftsThemBack) {
  startWord({3, 3, 3});
  const engine::Vec2 rest = holderAt();
  word->addLetter(poppedBalloon(U'A'));
  engine.frame();
  word->addLetter(poppedBalloon(U'R'));
  engine.frame();
  word->addLetter(poppedBalloon(U'I'));
  // The last letter lands, the word is found: the tiles light up at once.
  bool lit = false;
  for (int f = 0; f < 60 && !lit; ++f) {
    engine.frame();
    lit = word->letters()[0]->bg->color == feedback->foundColor;
  }
  ASSERT_TRUE(lit);
  const float lifted = largestMove(feedback->liftTime);
  EXPECT_GT(lifted, feedback->liftAmount * 0.8f);
  engine.runFor(0.1);
  EXPECT_EQ(holderAt(), rest);
}

}  // namespace
}  // namespace word_test
