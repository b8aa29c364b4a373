// The popup host: opening fades in and overshoots the scale, the back key and a fade tap
// close it (the tap only when closable), and the content is detached at the end.
#include "ui/popup_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/ui_elements.h"
#include "engine/input/input_events.h"
#include "kit/color_manager.h"
#include "screen_fixture.h"
#include "ui/back_button_controller.h"

namespace ui_test {
namespace {

using letterloft::BackButtonController;
using letterloft::PopupController;

// A canvas with a fade between two other elements, a holder inside the fade and a loose piece of
// content, all in the closed state. Each test calls setPopup first, because that puts the content
// under the holder, and then opens and closes the popup through the host.
class PopupTest : public ScreenTest {
 protected:
  PopupTest() {
    use({540, 960, {}, {160, 160}});
    build([&] {
      auto& hosts = engine::createGameObject("popup hosts");
      hosts.addComponent<kit::ColorManager>();
      back = &hosts.addComponent<BackButtonController>();
      engine::createRectObject("Screen", &canvas->transform());
      auto& fadeObject = engine::createRectObject("Fade", &canvas->transform());
      fadeObject.rectTransform()->setAnchors({0, 0}, {1, 1});
      fadeObject.rectTransform()->setSizeDelta({0, 0});
      fade = &fadeObject.addComponent<engine::Image>();
      // Transparent and not catching taps is how the fade looks while no popup is open; closed()
      // checks for the same state.
      fade->color = {0, 0, 0, 0};
      fade->raycastTarget = false;
      holder = &engine::createRectObject("Holder", &fadeObject.transform());
      // A sibling after the fade, so the fade can be last in the canvas only if setPopup moves it
      // there.
      engine::createRectObject("AfterFade", &canvas->transform());
      content = &engine::createRectObject("Content");
      content->rectTransform()->setSizeDelta({400, 300});
      content->addComponent<engine::Image>();
      // A scale other than 1, so the test can see that setPopup resets it.
      content->transform().setLocalScale({2, 2, 2});
      host = &engine::createGameObject("PopupController").addComponent<PopupController>();
      host->fade = fade;
      host->holder = holder;
    });
    engine.frame();
  }

  // Press and release come on separate frames at the same point, so together they make one click.
  // Two frames of any running animation pass meanwhile.
  void tapAt(engine::Vec2 px) {
    engine.injectInput({engine::RawInputKind::PointerDown, px, 0});
    engine.frame();
    engine.injectInput({engine::RawInputKind::PointerUp, px, 0});
    engine.frame();
  }
  void pressBack() {
    engine.injectInput({engine::RawInputKind::Back, {}, 0});
    engine.frame();
  }
  [[nodiscard]] float holderScale() const { return holder->transform().localScale().x; }
  // Fully closed takes all of these: content inactive and detached, fade transparent and no longer
  // catching taps. Halfway through closing, only some of them hold.
  [[nodiscard]] bool closed() const {
    return !content->activeSelf() && content->transform().parent() == nullptr &&
           fade->color.a == 0 && !fade->raycastTarget;
  }

  // Off the content (which covers the middle 200 x 150 pixels).
  static constexpr engine::Vec2 kOnFade{40, 40};

  BackButtonController* back = nullptr;
  engine::Image* fade = nullptr;
  engine::GameObject* holder = nullptr;
  engine::GameObject* content = nullptr;
  PopupController* host = nullptr;
};

TEST_F(PopupTest, SetPopupPlacesTheContentUnderTheHolder) {
  // Both fields get values that setPopup must undo. Callers therefore set fadeClosable and
  // onClosed after setPopup, as the tests below do; set earlier, they would be lost.
  host->fadeClosable = false;
  host->onClosed = [] {};
  host->setPopup(*content);
  EXPECT_EQ(content->transform().parent(), &holder->transform());
  EXPECT_EQ(content->transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(content->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(host->fadeClosable);
  EXPECT_FALSE(host->onClosed);
  EXPECT_EQ(fade->transform().getSiblingIndex(), canvas->transform().childCount() - 1)
      << "the fade draws above the other elements";
}

TEST_F(PopupTest, PopInFadesToHalfAndOvershootsTheScale) {
  host->setPopup(*content);
  host->popIn();
  EXPECT_TRUE(fade->raycastTarget);
  EXPECT_TRUE(back->onBackClicked) << "the back key closes it";
  float peak = 0;
  // The peak falls inside the animation, at about 0.125 s of 0.15 s, so the scale is sampled on
  // each frame. The loop runs on past the end to see it settle at 1.
  for (int i = 0; i < 12; ++i) {
    engine.frame();
    peak = std::max(peak, holderScale());
  }
  EXPECT_NEAR(peak, 1.05f, 0.01f) << "about 1.05 at 5/6 of the time";
  EXPECT_FLOAT_EQ(holderScale(), 1) << "settled after 0.15 s";
  EXPECT_NEAR(fade->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(PopupController::easeIn(0.8333f), 1.0515f, 1e-4);
  EXPECT_FLOAT_EQ(PopupController::easeIn(1), 1);
  EXPECT_FLOAT_EQ(PopupController::easeOut(0.3f), 0.3f);
}

TEST_F(PopupTest, BackKeyClosesLikePopOutWithoutOnClosed) {
  int closedCalls = 0;
  host->setPopup(*content);
  // A handler is installed only to show that the back key leaves it uncalled; a tap on the fade
  // does call it.
  host->onClosed = [&] { ++closedCalls; };
  host->popIn();
  engine.runFor(0.2);
  pressBack();
  EXPECT_FALSE(fade->raycastTarget) << "stops catching taps at once";
  engine.runFor(0.2);
  EXPECT_TRUE(closed());
  EXPECT_EQ(holderScale(), 0);
  EXPECT_TRUE(fade->gameObject().activeSelf() && holder->activeSelf()) << "fade and holder stay";
  EXPECT_EQ(closedCalls, 0);
}

TEST_F(PopupTest, FadeTapClosesOnlyWhenClosable) {
  int closedCalls = 0;
  host->setPopup(*content);
  host->onClosed = [&] { ++closedCalls; };
  // Has to come between setPopup, which sets the flag back to true, and popIn, which installs the
  // back key's action only for a closable popup.
  host->fadeClosable = false;
  host->popIn();
  engine.runFor(0.2);
  EXPECT_FALSE(back->onBackClicked) << "not closable: the back key does nothing";
  tapAt(kOnFade);
  pressBack();
  engine.runFor(0.2);
  EXPECT_TRUE(content->activeSelf());
  EXPECT_NEAR(fade->color.a, 0.5f, 1e-4);
  EXPECT_EQ(closedCalls, 0);

  // The flag is changed while the popup is open, and the next fade tap obeys it, so it is read at
  // the tap and not just on opening.
  host->fadeClosable = true;
  tapAt({270, 480});  // on the content: the content takes the press
  EXPECT_EQ(closedCalls, 0);
  tapAt(kOnFade);
  // onClosed runs with the tap itself, before the closing animation has been given its time.
  EXPECT_EQ(closedCalls, 1);
  engine.runFor(0.2);
  EXPECT_TRUE(closed());
}

TEST_F(PopupTest, LocalFormsScaleTheContentAndLeaveTheHolder) {
  host->setPopup(*content);
  host->popInLocal();
  // Read with no frame in between: popInLocal puts the holder at full scale and the content at
  // zero at once, so no frame shows the content at its old size.
  EXPECT_EQ(holderScale(), 1);
  EXPECT_EQ(content->transform().localScale().x, 0);
  engine.runFor(0.2);
  EXPECT_FLOAT_EQ(content->transform().localScale().x, 1);
  host->popOutLocal();
  engine.runFor(0.2);
  EXPECT_EQ(holderScale(), 1);
  EXPECT_TRUE(closed());
}

TEST_F(PopupTest, ReopeningWhileClosingKeepsTheContent) {
  host->setPopup(*content);
  host->popIn();
  engine.runFor(0.2);
  host->popOut();
  // Stops partway through the closing animation. The popIn that follows has to cancel the rest of
  // it, or its last step would still switch off and detach the content after the popup had
  // reopened. The 0.3 s wait below is long enough for such a leftover step to show.
  engine.runFor(0.05);
  host->popIn();
  engine.runFor(0.3);
  EXPECT_TRUE(content->activeSelf());
  EXPECT_EQ(content->transform().parent(), &holder->transform());
  EXPECT_FLOAT_EQ(holderScale(), 1);
  EXPECT_NEAR(fade->color.a, 0.5f, 1e-4);
}

}  // namespace
}  // namespace ui_test
