// Pointer input: the interface on top takes a press before world colliders under it,
// presses bubble to the nearest handler or are swallowed, a press dragged off and released
// elsewhere does not click, and canvas groups let presses through or keep them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/screen.h"
#include "scene_fixture.h"

using namespace engine;

namespace {

// Writes down the pointer events it gets.
class Recorder final : public Component {
 public:
  // The flag becomes the answer of handlesPointer, which decides whether an interface press stops
  // at this object or goes on to its parent.
  explicit Recorder(bool handles = true) : _handles(handles) {}
  std::vector<std::string> events;
  // Holds only the latest event, whatever its kind, so after a click it describes the click.
  PointerEventData last;
  [[nodiscard]] bool handlesPointer() const override { return _handles; }
  void onPointerDown(PointerEventData& e) override { note("down", e); }
  void onPointerUp(PointerEventData& e) override { note("up", e); }
  void onPointerEnter(PointerEventData& e) override { note("enter", e); }
  void onPointerExit(PointerEventData& e) override { note("exit", e); }
  void onPointerClick(PointerEventData& e) override { note("click", e); }
  // Searches everything recorded so far, so a recorder reused across cases must have its events
  // cleared first.
  [[nodiscard]] bool clicked() const {
    return std::find(events.begin(), events.end(), "click") != events.end();
  }
  [[nodiscard]] bool pressed() const {
    return std::find(events.begin(), events.end(), "down") != events.end();
  }

 private:
  void note(const char* what, PointerEventData& e) {
    events.emplace_back(what);
    last = e;
  }
  bool _handles;
};

constexpr Vec2 kCentre{270, 480};  // world origin and canvas centre
// The point is 380 pixels above the centre, while the ball reaches only 48 pixels from it.
constexpr Vec2 kOff{270, 100};     // far from both

class InputTest : public engine_test::SceneFixture {
 protected:
  // A 2 x 2 world unit box at the origin (96 x 96 pixels around the centre).
  GameObject& ball = makeBall();
  // Must be declared after ball, which is created first and already carries the Recorder.
  Recorder& ballEvents = *ball.getComponent<Recorder>();

  // At half a pixel per canvas unit the button is 50 pixels wide, less than the ball's 96. A
  // button at the centre therefore has the ball behind all of it, and a press that leaks through
  // shows in ballEvents.
  Recorder& button(const std::string& name, Vec2 offset = {}, GameObject* parent = nullptr) {
    auto& img = image(name, offset, {100, 100}, parent);
    return img.gameObject().addComponent<Recorder>();
  }
  // Only queues the input; nothing reacts until the next engine.frame().
  void send(RawInputKind kind, Vec2 at, int pointer = 0) {
    engine.injectInput({kind, at, pointer});
  }
  // Both events go into the same frame, so a whole click must be handled in one pass.
  void press(Vec2 at, int pointer = 0) {
    send(RawInputKind::PointerDown, at, pointer);
    send(RawInputKind::PointerUp, at, pointer);
    engine.frame();
  }

 private:
  static GameObject& makeBall() {
    auto& o = createGameObject("ball");
    o.addComponent<BoxCollider2D>(Vec2{2, 2});
    o.addComponent<Recorder>(false);  // world objects get events whatever handlesPointer says
    return o;
  }
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(InputTest, InterfaceOnTopTakesThePressBeforeTheWorld) {
  Recorder& ui = button("button");
  EXPECT_EQ(engine.input().hitTest(kCentre), &ui.gameObject());
  press(kCentre);
  EXPECT_EQ(ui.events, (Events{"enter", "down", "up", "click"}));
  EXPECT_TRUE(ballEvents.events.empty());

  ui.gameObject().setActive(false);
  const PointerHit hit = engine.input().raycast(kCentre);
  EXPECT_EQ(hit.target, &ball);
  EXPECT_TRUE(hit.world);
  // 20 pixels right of the centre at 48 pixels per world unit is x = 20 / 48, checked below.
  press(kCentre + Vec2{20, 0});
  EXPECT_EQ(ballEvents.events, (Events{"enter", "down", "up", "click"}));
  EXPECT_EQ(ballEvents.last.target, &ball);
  EXPECT_NEAR(ballEvents.last.worldPosition.x, 20.0f / 48, 1e-5f);
  EXPECT_NEAR(ballEvents.last.worldPosition.y, 0, 1e-5f);
  EXPECT_EQ(engine.input().hitTest(kOff), nullptr);
}

TEST_F(InputTest, PressOnAChildColliderGoesToItsRigidBodysObject) {
  // The ball also covers the centre and would compete for the hit.
  ball.setActive(false);
  auto& body = createGameObject("body");
  // Without gravity the body stays at the origin through the frames below.
  body.addComponent<Rigidbody2D>().setGravityScale(0);
  body.addComponent<CircleCollider2D>(0.5f);
  auto& heard = body.addComponent<Recorder>(false);
  // A wider detector on a child, created last, so it is the collider under the point.
  auto& detector = createGameObject("detector", &body.transform());
  detector.addComponent<CircleCollider2D>(1.5f).setIsTrigger(true);
  engine.frame();
  EXPECT_EQ(engine.input().hitTest(kCentre), &body);
  // The body's own circle reaches 0.5 * 48 = 24 pixels and the detector 1.5 * 48 = 72, so 60 lies
  // between them.
  press(kCentre + Vec2{60, 0});  // inside the detector only
  EXPECT_TRUE(heard.clicked());
}

TEST_F(InputTest, PressesBubbleToTheNearestHandlerOrAreSwallowed) {
  struct Case {
    const char* what;
    bool parentHandles, raycastTarget;
    const char* taker;  // "parent", "world" or "" (swallowed)
  };
  const Case cases[] = {
      {"child without a handler bubbles to its parent", true, true, "parent"},
      {"no handler anywhere: swallowed, the world gets nothing", false, true, ""},
      {"not a raycast target: the press goes through", true, false, "world"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ball lives through all the cases, so clicks from an earlier one would otherwise count
    // again.
    ballEvents.events.clear();
    // The parent has no image, so it takes a press only through its child. That is why the world
    // gets the press in the last case although the parent handles pointers.
    auto& parent = element("parent", {0, 0}, {400, 400});
    auto& parentEvents = parent.addComponent<Recorder>(c.parentHandles);
    auto& child = image("child", {0, 0}, {100, 100}, &parent);
    child.raycastTarget = c.raycastTarget;
    press(kCentre);
    const std::string taker = c.taker;
    EXPECT_EQ(parentEvents.clicked(), taker == "parent");
    EXPECT_EQ(ballEvents.clicked(), taker == "world");
    const PointerHit hit = engine.input().raycast(kCentre);
    // The raycast names the element that stopped the press even when nobody handles it, which
    // tells a swallowed press from one that hit nothing.
    EXPECT_EQ(hit.element, c.raycastTarget ? &child.gameObject() : nullptr);
    // Hidden so that it does not lie over or under the elements of the next case.
    parent.setActive(false);
  }
}

TEST_F(InputTest, AButtonInsideTheElementClicks) {
  auto& b = element("b", {0, 0}, {200, 100});
  b.addComponent<Image>();
  auto& clicks = b.addComponent<Button>();
  int count = 0;
  clicks.onClick += [&] { ++count; };
  // The label covers the middle of the button, where the press lands, so the click has to reach
  // the Button on its parent.
  image("label", {0, 0}, {100, 50}, &b);
  press(screenPositionOf(b));
  EXPECT_EQ(count, 1);
  // A button that is not interactable still keeps the press: the count stays at 1 and the ball
  // hears nothing.
  clicks.interactable = false;
  press(screenPositionOf(b));
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(ballEvents.pressed());
}

TEST_F(InputTest, ReleasingAwayFromThePressedObjectDoesNotClick) {
  struct Step {
    RawInputKind kind;
    Vec2 at;
  };
  using K = RawInputKind;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Events events;
  };
  // A release elsewhere sends exit before up, with or without a move in between. The pressed
  // object still gets its up, but a click needs the release to be on it. An object that was not
  // pressed gets only the enter.
  const Case cases[] = {
      {"press and release on it",
       {{K::PointerDown, kCentre}, {K::PointerUp, kCentre}},
       {"enter", "down", "up", "click"}},
      {"dragged off, released off",
       {{K::PointerDown, kCentre}, {K::PointerMove, kOff}, {K::PointerUp, kOff}},
       {"enter", "down", "exit", "up"}},
      {"released off without a move",
       {{K::PointerDown, kCentre}, {K::PointerUp, kOff}},
       {"enter", "down", "exit", "up"}},
      {"dragged off and back",
       {{K::PointerDown, kCentre},
        {K::PointerMove, kOff},
        {K::PointerMove, kCentre},
        {K::PointerUp, kCentre}},
       {"enter", "down", "exit", "enter", "up", "click"}},
      {"pressed elsewhere, released on it",
       {{K::PointerDown, kOff}, {K::PointerMove, kCentre}, {K::PointerUp, kCentre}},
       {"enter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder& b = button("b");
    for (const Step& s : c.steps) {
      send(s.kind, s.at);
      // One frame per step, so each move is seen on its own.
      engine.frame();
    }
    EXPECT_EQ(b.events, c.events);
    send(K::PointerMove, kOff);  // leave it before the next case
    engine.frame();
    b.gameObject().setActive(false);
  }
}

TEST_F(InputTest, CanvasGroupsLetPressesThroughOrKeepThem) {
  struct Case {
    const char* what;
    bool groupEnabled, blocksRaycasts, interactable;
    const char* taker;  // "top", "below" or "" (nobody reacts)
  };
  // With interactable off the press is lost to everyone, since the group still blocks it. The
  // disabled group has both flags off, so any effect of it would show as a missing click on top.
  const Case cases[] = {
      {"blocking group", true, true, true, "top"},
      {"blocksRaycasts off: through to the element below", true, false, true, "below"},
      {"interactable off: kept, nobody reacts", true, true, false, ""},
      {"disabled group changes nothing", false, false, false, "top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Created before the group, so it lies under the group's button.
    Recorder& below = button("below");
    auto& group = element("group", {0, 0}, {300, 300});
    Recorder& top = button("top", {}, &group);
    auto& g = group.addComponent<CanvasGroup>();
    g.blocksRaycasts = c.blocksRaycasts;
    g.interactable = c.interactable;
    g.setEnabled(c.groupEnabled);
    press(kCentre);
    const std::string taker = c.taker;
    EXPECT_EQ(top.clicked(), taker == "top");
    EXPECT_EQ(below.clicked(), taker == "below");
    EXPECT_FALSE(ballEvents.pressed());
    below.gameObject().setActive(false);
    group.setActive(false);
  }
}

TEST_F(InputTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  Recorder& first = button("first");
  Recorder& second = button("second");
  EXPECT_EQ(engine.input().hitTest(kCentre), &second.gameObject());

  auto& overlayObject = createRectObject("Overlay");
  auto& overlay = overlayObject.addComponent<Canvas>();
  Recorder& onOverlay = button("onOverlay", {}, &overlayObject);
  // Placing the overlay before the main canvas makes tree order favour the main canvas, so only
  // sortingOrder can bring the overlay to the top.
  overlayObject.transform().setAsFirstSibling();
  EXPECT_EQ(engine.input().hitTest(kCentre), &second.gameObject());  // same order: tree order
  overlay.sortingOrder = 1;
  press(kCentre);
  EXPECT_TRUE(onOverlay.clicked());
  EXPECT_FALSE(first.pressed() || second.pressed());
}

TEST_F(InputTest, NothingIsHitOutsideThePictureOrTheWorldOutsideTheCameraView) {
  auto& wide = createGameObject("wide");
  // At 48 pixels per unit this box is far larger than the window, so a miss below comes from
  // clipping and not from the box's edge.
  wide.addComponent<BoxCollider2D>(Vec2{100, 100});
  // The picture stays 540 pixels wide and runs from x = 100 to 640, so 50 falls in the left bar
  // and 150 inside the picture.
  Screen::set(740, 960);  // bars of 100 px at the sides
  EXPECT_EQ(engine.input().hitTest({50, 480}), nullptr);
  EXPECT_EQ(engine.input().hitTest({150, 480}), &wide);

  // The viewport's y counts from the bottom while pixels count from the top, so the world now ends
  // at pixel row 720 and 900 lies below it.
  camera.rect = {0, 0.25f, 1, 0.75f};  // the bottom quarter is the interface's alone
  EXPECT_EQ(engine.input().hitTest({370, 900}), nullptr);
  // 800 units down at half a pixel each is 400 pixels below the centre row 480.
  Recorder& low = button("low", {0, -800});  // canvas units: pixel y 880
  EXPECT_EQ(engine.input().hitTest({370, 880}), &low.gameObject());
}

TEST_F(InputTest, HoverAndFingers) {
  Recorder& b = button("b");
  send(RawInputKind::PointerMove, kCentre);  // the mouse hovers
  engine.frame();
  EXPECT_EQ(b.events, (Events{"enter"}));
  send(RawInputKind::PointerMove, kOff);
  engine.frame();
  EXPECT_EQ(b.events, (Events{"enter", "exit"}));

  // Two fingers on two buttons at once; a lifted finger stops hovering.
  b.events.clear();
  // 300 units is 150 pixels to the right, and each button reaches 25 pixels from its centre, so
  // the two do not overlap.
  Recorder& other = button("other", {300, 0});
  const Vec2 otherAt = screenPositionOf(other.gameObject());
  send(RawInputKind::PointerDown, kCentre, 1);
  send(RawInputKind::PointerDown, otherAt, 2);
  send(RawInputKind::PointerUp, kCentre, 1);
  send(RawInputKind::PointerUp, otherAt, 2);
  engine.frame();
  // The trailing exit belongs to fingers: pointer 0, used by press(), stays over the object after
  // its release and sends none.
  EXPECT_EQ(b.events, (Events{"enter", "down", "up", "click", "exit"}));
  EXPECT_EQ(other.events, (Events{"enter", "down", "up", "click", "exit"}));
  // The last event is the exit, and it still carries the id of the finger that left.
  EXPECT_EQ(b.last.pointerId, 1);
  EXPECT_FALSE(engine.input().pointerHeld());
}

TEST_F(InputTest, BackKeyLastsOneFrame) {
  engine.injectInput({RawInputKind::Back, {}, 0});
  engine.frame();
  // The key is readable after the frame that took it in, and the next frame clears it.
  EXPECT_TRUE(engine.input().backPressed());
  engine.frame();
  EXPECT_FALSE(engine.input().backPressed());
}

TEST_F(InputTest, PrimaryPressLastsOneFrameWhereverItLands) {
  press(kOff);  // on nothing, down and up in the same frame
  // Holds even though the release came in the same frame, so code that polls once per frame does
  // not miss a quick tap.
  EXPECT_TRUE(engine.input().primaryPressed());
  engine.frame();
  EXPECT_FALSE(engine.input().primaryPressed());
  send(RawInputKind::PointerDown, kCentre, 1);  // a second finger is not the primary one
  engine.frame();
  EXPECT_FALSE(engine.input().primaryPressed());
  // Lifts the second finger, so the check after it covers a frame whose only input is a release.
  send(RawInputKind::PointerUp, kCentre, 1);
  engine.frame();
  EXPECT_FALSE(engine.input().primaryPressed()) << "a release is not a press";
}
