// Press buttons: scale while pressed, click on release unless the pointer left.
#include "kit/scale_button.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

using namespace engine;
using kit::ScaleButton;

namespace {

// Drives a ScaleButton in two ways: this fixture calls its pointer handlers directly, and the last
// test sends raw input through an engine with a camera and canvas. The fixture's object starts at
// scale {2, 2, 1} rather than 1, so a release that reset the scale to 1 would fail. A listener
// added in the constructor counts clicks. The engine is declared before the object, because member
// initialisers run in declaration order.
class ScaleButtonTest : public ::testing::Test {
 protected:
  ScaleButtonTest() {
    go.transform().setLocalScale({2, 2, 1});
    button = &go.addComponent<ScaleButton>();
    button->onClick += [this] { ++clicks; };
  }
  Engine engine;
  GameObject& go = createRectObject("button");
  ScaleButton* button = nullptr;
  PointerEventData pointer;
  int clicks = 0;

  Vec3 scale() const { return go.transform().localScale(); }
};

}  // namespace

TEST_F(ScaleButtonTest, PressShrinksAndReleaseClicksAndRestores) {
  EXPECT_TRUE(button->handlesPointer());
  button->onPointerDown(pointer);
  // Pressing multiplies the starting scale by 0.9 on z too: 2 becomes 1.8 and 1 becomes 0.9.
  EXPECT_NEAR(scale().x, 1.8f, 1e-6);
  EXPECT_NEAR(scale().z, 0.9f, 1e-6);
  EXPECT_EQ(clicks, 0);
  button->onPointerUp(pointer);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scale(), (Vec3{2, 2, 1}));
}

TEST_F(ScaleButtonTest, DraggingOffCancelsTheClickButKeepsThePressedScaleUntilRelease) {
  button->onPointerDown(pointer);
  button->onPointerExit(pointer);
  EXPECT_NEAR(scale().x, 1.8f, 1e-6);
  button->onPointerUp(pointer);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(scale(), (Vec3{2, 2, 1}));
}

TEST_F(ScaleButtonTest, NonInteractableButtonIgnoresPointerAndInvoke) {
  button->interactable = false;
  button->onPointerDown(pointer);
  EXPECT_EQ(scale(), (Vec3{2, 2, 1}));
  button->Invoke();
  EXPECT_EQ(clicks, 0);

  button->interactable = true;
  button->onPointerDown(pointer);
  button->interactable = false;  // made non-interactable while pressed
  // The release of a button disabled mid-press neither clicks nor restores, so the scale stays at
  // 1.8.
  button->onPointerUp(pointer);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scale().x, 1.8f, 1e-6);
}

TEST_F(ScaleButtonTest, InvokeClicksAndAFailingHandlerLeavesTheButtonUsable) {
  button->Invoke();
  EXPECT_EQ(clicks, 1);
  // Added after the counting listener; clicks still reaches 2, and the exception does not leave
  // Invoke.
  auto token = button->onClick.add([] { throw std::runtime_error("handler failed"); });
  EXPECT_NO_THROW(button->Invoke());
  EXPECT_EQ(clicks, 2);
  button->onClick.remove(token);
  button->onPointerDown(pointer);
  button->onPointerUp(pointer);
  EXPECT_EQ(clicks, 3);
}

// Through the engine's input: a press on the button's area, a drag off it and a release.
TEST(ScaleButtonInputTest, PressDragOffAndReleaseThroughTheEngine) {
  Engine engine;
  createGameObject("camera").addComponent<Camera>();
  GameObject& canvas = createRectObject("canvas");
  canvas.addComponent<Canvas>();
  GameObject& go = createRectObject("button", &canvas.transform());
  go.rectTransform()->setSizeDelta({300, 150});
  go.addComponent<Image>();
  auto& button = go.addComponent<ScaleButton>();
  int clicks = 0;
  button.onClick += [&] { ++clicks; };
  engine.frame();

  const Vec2 on = screenPositionOf(go);
  const Vec2 off{1, 1};
  // Preconditions: if the press missed the button, the zero clicks expected after the drag would
  // prove nothing.
  ASSERT_EQ(engine.input().hitTest(on), &go);
  ASSERT_NE(engine.input().hitTest(off), &go);

  engine.injectInput({RawInputKind::PointerDown, on});
  engine.frame();
  EXPECT_NEAR(go.transform().localScale().x, 0.9f, 1e-6);
  // Both events land in one frame, so the move must be handled before the release for the click to
  // be cancelled.
  engine.injectInput({RawInputKind::PointerMove, off});
  engine.injectInput({RawInputKind::PointerUp, off});
  engine.frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(go.transform().localScale(), (Vec3{1, 1, 1}));

  // Press and release within a single frame still click, and the earlier cancelled drag leaves
  // nothing behind.
  engine.injectInput({RawInputKind::PointerDown, on});
  engine.injectInput({RawInputKind::PointerUp, on});
  engine.frame();
  EXPECT_EQ(clicks, 1);
}
