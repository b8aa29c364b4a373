// The canvas: its scaler blends width and height matches logarithmically, its root
// covers the screen, and every element has a world position that the camera shows on
// the pixel where the element is drawn. Plus the horizontal layout group.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "scene_fixture.h"

using namespace engine;
using engine_test::expectNear;

namespace {

class CanvasTest : public engine_test::SceneFixture {};

}  // namespace

TEST_F(CanvasTest, ScalerBlendsWidthAndHeightLogarithmically) {
  struct Case {
    Vec2 screen, reference;
    float match, scale;
  };
  const Case cases[] = {
      {{540, 960}, {1080, 1920}, 0.5f, 0.5f},
      {{1080, 1920}, {720, 1920}, 0, 1.5f},
      {{1080, 1920}, {720, 1920}, 1, 1},
      {{1080, 1920}, {720, 1920}, 0.5f, std::sqrt(1.5f)},  // not the linear 1.25
      {{1080, 2340}, {1080, 1920}, 0.5f, std::sqrt(2340.0f / 1920.0f)},
      {{1080, 2340}, {1080, 1920}, 2, 2340.0f / 1920.0f},  // the weight is clamped to 0..1
  };
  Screen::setPictureAspect(0);  // let the picture take any window shape
  for (const Case& c : cases) {
    Screen::set(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    canvas.referenceResolution = c.reference;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    canvas.refresh();
    const Rect root = canvas.gameObject().rectTransform()->rect();
    EXPECT_NEAR(root.w, c.screen.x / c.scale, 1e-2f);
    EXPECT_NEAR(root.h, c.screen.y / c.scale, 1e-2f);
  }
}

TEST_F(CanvasTest, ElementWorldPositionShowsOnItsPixel) {
  // Anchored to the top-left corner, 100 canvas units right and 200 down, 200 x 100 large:
  // its centre is 200 units right and 250 down, i.e. pixel (100, 125) of the picture.
  auto& e = element("E", {100, -200}, {200, 100});
  e.rectTransform()->setAnchors({0, 1}, {0, 1});
  e.rectTransform()->setPivot({0, 1});
  struct Case {
    const char* what;
    Vec2 window;
    Vec3 cameraAt;
    Rect viewport;
    Vec2 pixel;  // window pixel of the element's centre
  };
  const Case cases[] = {
      {"plain", {540, 960}, {0, 0, -10}, {0, 0, 1, 1}, {100, 125}},
      {"camera moved", {540, 960}, {3, -4, -10}, {0, 0, 1, 1}, {100, 125}},
      {"bars at the sides", {740, 960}, {0, 0, -10}, {0, 0, 1, 1}, {200, 125}},
      {"bars above and below", {540, 1160}, {0, 0, -10}, {0, 0, 1, 1}, {100, 225}},
      {"viewport leaves a band below", {540, 960}, {1, 2, -10}, {0, 0.1f, 1, 0.9f}, {100, 125}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::set(static_cast<int>(c.window.x), static_cast<int>(c.window.y));
    camera.transform().setPosition(c.cameraAt);
    camera.rect = c.viewport;
    canvas.refresh();
    Vec3 corners[4];
    e.rectTransform()->getWorldCorners(corners);
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    expectNear(camera.worldToScreenPoint(centre), c.pixel);
    expectNear(screenPositionOf(e), c.pixel);
    EXPECT_FLOAT_EQ(centre.z, c.cameraAt.z);  // on the camera's plane
    // A world object put on the element shows there as well.
    auto& w = createGameObject("follower");
    w.transform().setPosition(centre);
    expectNear(screenPositionOf(w), c.pixel);
    destroy(w);
  }
}

TEST_F(CanvasTest, HeadlessFramesKeepElementsWhereTheyWouldBeDrawn) {
  auto& e = element("E", {200, 0}, {10, 10});  // 100 px right of the centre
  auto centre = [&] { return camera.worldToScreenPoint(e.transform().position()); };
  expectNear(centre(), {370, 480});
  camera.transform().setPosition({5, 5, -10});
  engine.frame();
  expectNear(centre(), {370, 480});
  Screen::set(740, 960);
  engine.frame();
  expectNear(centre(), {470, 480});
}

TEST_F(CanvasTest, OneCanvasUnitIsScaleFactorPixelsInTheWorld) {
  canvas.refresh();
  const Transform& root = canvas.transform();
  // 0.5 pixels per canvas unit / 48 pixels per world unit.
  EXPECT_NEAR(root.lossyScale().x, 0.5f / 48, 1e-7f);
  EXPECT_NEAR(root.lossyScale().y, 0.5f / 48, 1e-7f);
  EXPECT_EQ(root.position(), (Vec3{0, 0, -10}));
}

// A refresh with nothing changed leaves the canvas alone; one after any change to its
// transform, rectangle or scaler lays it out again.
TEST_F(CanvasTest, HeadlessFramesUndoChangesMadeToTheCanvasRoot) {
  struct Case {
    const char* what;
    void (*change)(Canvas& canvas);
    float scale;  // world units per canvas unit afterwards
  };
  // clang-format off
  const Case cases[] = {
      {"moved", [](Canvas& c) { c.transform().setPosition({4, 5, 6}); }, 0.5f / 48},
      {"scaled", [](Canvas& c) { c.transform().setLocalScale({1, 1, 1}); }, 0.5f / 48},
      {"turned", [](Canvas& c) { c.transform().setLocalEulerAngles({0, 0, 30}); }, 0.5f / 48},
      {"resized", [](Canvas& c) { c.gameObject().rectTransform()->setRootSize({10, 10}); }, 0.5f / 48},
      {"parented and moved with its parent", [](Canvas& c) {
         auto& holder = createGameObject("holder");
         c.transform().setParent(&holder.transform());
         holder.transform().setPosition({1, 1, 0});
       }, 0.5f / 48},
      {"scaler changed", [](Canvas& c) { c.referenceResolution = {540, 960}; }, 1.0f / 48},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas.referenceResolution = {1080, 1920};
    canvas.transform().setParent(nullptr);
    engine.frame();
    c.change(canvas);
    engine.frame();
    const Transform& root = canvas.transform();
    EXPECT_NEAR(root.lossyScale().x, c.scale, 1e-7f);
    EXPECT_EQ(root.position(), (Vec3{0, 0, -10}));
    EXPECT_EQ(root.rotation(), Quat{});
    EXPECT_NEAR(canvas.gameObject().rectTransform()->rect().w, 540 / (48 * c.scale), 1e-3f);  // the screen in canvas units
  }
}

namespace {

class LayoutTest : public engine_test::SceneFixture {
 protected:
  // A 300-unit wide row with three 50-unit children.
  GameObject& row = element("row", {0, 0}, {300, 40});
  GameObject* kids[3] = {&element("a", {0, 0}, {50, 20}, &row),
                         &element("b", {0, 0}, {50, 20}, &row),
                         &element("c", {0, 0}, {50, 20}, &row)};
  float x(int i) const { return kids[i]->transform().localPosition().x; }
};

}  // namespace

TEST_F(LayoutTest, LaysOutActiveChildrenInARow) {
  struct Case {
    const char* what;
    bool center, controlWidth, bActive;
    float expected[3];  // local x of each child's centre (b's ignored when inactive)
  };
  const Case cases[] = {
      // padding 10 left and 20 right, spacing 10
      {"from the left padding", false, false, true, {-115, -55, 5}},
      {"centred in the padded width", true, false, true, {-65, -5, 55}},
      {"inactive child skipped", true, false, false, {-35, 0, 25}},
      // no padding: three shares of (300 - 20) / 3
      {"children share the width", false, true, true, {-150 + 140 / 3.0f, 0, 150 - 140 / 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kids[1]->setActive(c.bActive);
    for (GameObject* k : kids) k->rectTransform()->setSizeDelta({50, 20});
    auto* group = row.getComponent<HorizontalLayoutGroup>();
    if (!group) group = &row.addComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->paddingLeft = c.controlWidth ? 0 : 10;
    group->paddingRight = c.controlWidth ? 0 : 20;
    group->childAlignCenter = c.center;
    group->childControlWidth = c.controlWidth;
    group->layout();
    EXPECT_NEAR(x(0), c.expected[0], 1e-3f);
    if (c.bActive) {
      EXPECT_NEAR(x(1), c.expected[1], 1e-3f);
    }
    EXPECT_NEAR(x(2), c.expected[2], 1e-3f);
    EXPECT_FLOAT_EQ(kids[0]->transform().localPosition().y, 0);
  }
  EXPECT_NEAR(kids[0]->rectTransform()->rect().w, (300 - 20) / 3.0f, 1e-4f);
}

TEST_F(LayoutTest, LaysOutAgainWhenTurnedOnAndEachLateUpdate) {
  auto& group = row.addComponent<HorizontalLayoutGroup>();
  group.spacing = 10;
  group.layout();
  EXPECT_FLOAT_EQ(x(0), -60);
  group.setEnabled(false);
  kids[1]->setActive(false);
  EXPECT_FLOAT_EQ(x(0), -60);  // off: nothing moves
  group.setEnabled(true);
  EXPECT_FLOAT_EQ(x(0), -30);

  kids[1]->setActive(true);
  engine.frame();
  EXPECT_FLOAT_EQ(x(0), -60);
}

// A row left as it was is not laid out again, so each kind of change must show in the
// next frame's layout.
TEST_F(LayoutTest, EachLateUpdateFollowsAnyChangeToTheRow) {
  auto& group = row.addComponent<HorizontalLayoutGroup>();
  group.spacing = 10;
  group.childAlignCenter = false;
  struct Step {
    const char* what;
    std::function<void()> change;
    int child;  // whose local x is checked
    float x;
  };
  const Step steps[] = {
      {"laid out", [] {}, 2, -5},
      {"nothing changed", [] {}, 2, -5},
      {"a child widened", [&] { kids[0]->rectTransform()->setSizeDelta({80, 20}); }, 1, -35},
      {"a child moved by code", [&] { kids[2]->transform().setLocalPosition({7, 7, 0}); }, 2, 25},
      {"the row resized", [&] { row.rectTransform()->setSizeDelta({400, 40}); }, 0, -160},
      {"the spacing changed", [&] { group.spacing = 20; }, 2, -5},
      {"a child hidden", [&] { kids[1]->setActive(false); }, 2, -75},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    engine.frame();
    EXPECT_NEAR(x(s.child), s.x, 1e-3f);
  }
  auto& added = element("d", {0, 0}, {50, 20}, &row);
  engine.frame();
  EXPECT_NEAR(added.transform().localPosition().x, -200 + 80 + 20 + 50 + 20 + 25, 1e-3f);
}
