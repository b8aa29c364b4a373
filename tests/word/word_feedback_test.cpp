// The judged word's look: a rejected word's tiles turn red at once and the holder shakes
// back to where it was; a found word's tiles light up and
// the holder lifts and comes back down.
#include "word/word_feedback.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST_F(WordFeedbackTest, AWrongWordShowsRedWithItsLettersAndTheHolderShakesBack) {
  startWord({3, 3, 3});
  const engine::Vec2 rest = holderAt();
  spell(U"RAK");
  // Judged at the last pop: red at once, while the letters stay in the bar.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(word->letters()[i]->bg->color, feedback->wrongColor);
  EXPECT_EQ(WordController::GeneratedWord, U"RAK");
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
