// The letter tiles: opening, closing, the landing bounce, the red flash of a wrong word and
// the bar's resize.
#include "word/word_letter.h"

#include <gtest/gtest.h>

#include "engine/loop/time.h"
#include "word/word_fixture.h"

namespace word_test {
namespace {

float scaleOf(const engine::Ref<WordLetter>& t) { return t->transform().localScale().x; }

TEST_F(WordTest, OpenCloseAndBounceTweenTheScale) {
  startWord({3, 3, 3});
  const auto tile = word->letters()[0];
  tile->closeAnim();
  engine.runFor(0.15);
  EXPECT_GT(scaleOf(tile), 0.0f);
  EXPECT_LT(scaleOf(tile), 1.0f);
  // 0.35 s after the start, past the 0.3 s that closing takes, so the scale has to be exactly 0.
  engine.runFor(0.2);
  EXPECT_EQ(scaleOf(tile), 0.0f);

  tile->openAnim();
  engine.runFor(0.4);
  EXPECT_FLOAT_EQ(scaleOf(tile), 1.0f);

  tile->bounce();
  // The bounce ends at the scale it started from, so only the largest value over its frames shows
  // that it ran. The 24 frames are 0.4 s, enough for it to settle at 1 again.
  float peak = 0;
  for (int i = 0; i < 24; ++i) {
    engine.frame();
    peak = std::max(peak, scaleOf(tile));
  }
  EXPECT_GT(peak, 1.4f);
  EXPECT_LE(peak, WordLetter::BounceScale + 1e-4f);
  EXPECT_EQ(scaleOf(tile), 1.0f);
}

TEST_F(WordTest, TheWrongFlashTurnsRedThenFadesBackFromTheEarlierColour) {
  startWord({3, 3, 3});
  // A colour that is neither white nor red, so that the fade's start can be told from its end,
  // white, and from the red before it.
  const engine::Color before{0.2f, 0.4f, 0.6f, 1};
  const auto tile = word->letters()[1];
  tile->bg->color = before;
  tile->setLetter(U"X");
  tile->wrongAnim();
  engine.runFor(0.1);
  EXPECT_GT(tile->bg->color.r, before.r);
  EXPECT_LT(tile->bg->color.g, before.g);
  EXPECT_EQ(tile->display->text, "X") << "the letter goes only when the red is reached";
  // The count stops the wait after about 30 frames, half a second, if the letter never goes.
  int frames = 0;
  while (!tile->display->text.empty() && frames++ < 30) engine.frame();
  EXPECT_EQ(tile->bg->color, engine::Color::red) << "the letter goes as the red is reached";
  // The fade back starts from the colour before the red, not from red.
  engine.frame();
  EXPECT_EQ(tile->bg->color, before);
  engine.runFor(0.25);
  EXPECT_EQ(tile->bg->color, engine::Color::white);
}

TEST_F(WordTest, TheClearedWordTurnsTilesRedWithinAFifthOfASecond) {
  startWord({3, 3, 3});
  spell(U"RAK");
  engine.runFor(0.6);  // all landed
  while (!WordController::GeneratedWord.empty()) engine.frame();
  // The flash started in this frame's delayed call; red is reached 0.2 s later.
  bool sawRed = false;
  for (int i = 0; i < 14 && !sawRed; ++i) {
    engine.frame();
    // Red counts only if every tile has it in the same frame. It lasts a single frame before the
    // fade back sets in, so the tiles are looked at after each frame and not once at the end.
    sawRed = true;
    for (const auto& t : word->letters()) sawRed = sawRed && t->bg->color == engine::Color::red;
  }
  EXPECT_TRUE(sawRed);
  engine.runFor(0.5);
  for (const auto& t : word->letters()) {
    EXPECT_TRUE(t->display->text.empty());
    EXPECT_EQ(t->bg->color, engine::Color::white);
  }
}

// Resizing by 1 takes the six tiles to the size for seven letters, 133.3 to 114.3 units, without
// adding a tile. Each step is announced through onResize with the size and the progress from 0 to
// 1, and the tiles must have that size before the frame ends.
TEST_F(WordTest, AResizeSetsEveryTileToTheSameSizeInTheSameFrame) {
  startWord({6, 3, 3});
  const float from = word->calculateSize(6).x;
  const float to = word->calculateSize(7).x;
  std::vector<std::pair<float, float>> steps;
  word->onResize += [&](float size, float t) { steps.emplace_back(size, t); };
  engine::LogCapture log;

  word->resizeWord(1);
  EXPECT_TRUE(steps.empty()) << "the first step comes one frame later";
  EXPECT_TRUE(log.contains("  ")) << "both sizes are logged";
  while (steps.empty() || steps.back().second < 1) {
    engine.frame();
    ASSERT_FALSE(steps.empty());
    const float size = steps.back().first;
    for (const auto& tile : word->letters()) {
      EXPECT_FLOAT_EQ(tile->gameObject().rectTransform()->sizeDelta().x, size);
      EXPECT_FLOAT_EQ(tile->gameObject().rectTransform()->sizeDelta().y, size);
    }
    ASSERT_LT(steps.size(), 40u);
  }
  // One more frame after the step with progress 1: the last step must still be the exact end size.
  engine.frame();
  EXPECT_EQ(steps.back(), std::make_pair(to, 1.0f));
  EXPECT_GT(steps.front().first, to);
  EXPECT_LT(steps.front().first, from);
  // 0.4 s of 1/60 s frames, then the closing (end, 1).
  EXPECT_NEAR(static_cast<float>(steps.size()), 0.4f * 60 + 1, 1.5f);
  EXPECT_TRUE(log.contains("hand resize "));
  // Glyphs picked after the resize fly in at the smaller tiles' scale.
  EXPECT_FLOAT_EQ(word->wordScale(), 6.0f / 7);
}

TEST_F(WordTest, AResizeHaltsWhileGameTimeStands) {
  startWord({6, 3, 3});
  int steps = 0;
  float last = 0;
  word->onResize += [&](float size, float) {
    ++steps;
    last = size;
  };
  word->resizeWord(1);
  engine.runFor(0.1);
  engine::Time::setTimeScale(0);
  // The size about 0.1 s into the 0.4 s resize, somewhere between start and end.
  const float frozen = last;
  engine.runFor(1.0);
  EXPECT_EQ(last, frozen);
  engine::Time::setTimeScale(1);
  engine.runFor(0.5);
  EXPECT_FLOAT_EQ(last, word->calculateSize(7).x);
  // Steps are still announced while time stands, with an unchanged size: the frozen second alone
  // brings about 60. Halting therefore means that the size stays, not that the events stop.
  EXPECT_GT(steps, 60);
}

TEST_F(WordTest, ATileStopsListeningWhenDestroyed) {
  startWord({3, 3, 3});
  const std::size_t listeners = word->onResize.size();
  word->resetWord();
  // The tiles leave at the end of the frame, and with them their three subscriptions, one for each
  // tile. Comparing with the earlier count leaves other listeners out of it.
  engine.frame();
  EXPECT_EQ(word->onResize.size(), listeners - 3);
}

}  // namespace
}  // namespace word_test
