// Rect transforms: anchors, pivot, anchored position and size delta resolve against the
// parent's rectangle, stretch anchors follow its size, and nesting composes.
#include <gtest/gtest.h>

#include "engine/loop/engine.h"

using namespace engine;

namespace {

class RectTransformTest : public ::testing::Test {
 protected:
  Engine engine;
  // A 200 x 100 parent, pivot in the middle, at the world origin.
  GameObject& parent = makeParent();
  GameObject& child = createRectObject("child", &parent.transform());
  RectTransform& rt = *child.rectTransform();

 private:
  static GameObject& makeParent() {
    auto& p = createRectObject("parent");
    p.rectTransform()->setSizeDelta({200, 100});
    return p;
  }
};

}  // namespace

TEST_F(RectTransformTest, ResolvesAgainstTheParentRectangle) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;           // in the child's own units, pivot at the origin
    Vec2 localPosition;  // of the pivot, in the parent's units
  };
  // clang-format off
  const Case cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 5}, {20, 10}, {-10, -5, 20, 10}, {10, 5}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 10}, {0, 0, 20, 10}, {-100, -50}},
      {"top-right corner inset", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 10}, {-20, -10, 20, 10}, {95, 45}},
      {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45, 180, 90}, {0, 0}},
      {"horizontal stretch band", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 30}, {-100, 0, 200, 30}, {0, 10}},
      {"stretch, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 100}, {-100, -50}},
      {"left half stretch", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-50, -50, 100, 100}, {-50, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.setAnchors(c.anchorMin, c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setAnchoredPosition(c.anchored);
    rt.setSizeDelta(c.sizeDelta);
    EXPECT_EQ(rt.rect(), c.rect);
    EXPECT_EQ(rt.localPosition().xy(), c.localPosition);
  }
}

TEST_F(RectTransformTest, WorldCornersFollowTheParentTransform) {
  parent.transform().setPosition({10, 20, 0});
  parent.transform().setLocalScale({2, 2, 1});
  rt.setAnchors({0, 0}, {0, 0});
  rt.setPivot({0, 0});
  rt.setSizeDelta({20, 10});
  Vec3 corners[4];
  rt.getWorldCorners(corners);
  // bottom-left, top-left, top-right, bottom-right of the parent's bottom-left 20 x 10 box
  EXPECT_EQ(corners[0], (Vec3{-190, -80, 0}));
  EXPECT_EQ(corners[1], (Vec3{-190, -60, 0}));
  EXPECT_EQ(corners[2], (Vec3{-150, -60, 0}));
  EXPECT_EQ(corners[3], (Vec3{-150, -80, 0}));
}

TEST_F(RectTransformTest, NestedStretchFollowsAParentResizedLater) {
  rt.setAnchors({0, 0}, {0.5f, 1});  // left half of the parent
  rt.setSizeDelta({0, 0});
  auto& grandchild = createRectObject("grandchild", &child.transform());
  RectTransform& g = *grandchild.rectTransform();
  g.setAnchors({1, 1}, {1, 1});
  g.setPivot({1, 1});
  g.setSizeDelta({10, 10});
  EXPECT_EQ(grandchild.transform().position(), (Vec3{0, 50, 0}));  // top-right of the left half

  parent.rectTransform()->setSizeDelta({400, 300});
  EXPECT_EQ(rt.rect().w, 200);
  EXPECT_EQ(grandchild.transform().position(), (Vec3{0, 150, 0}));
}

TEST_F(RectTransformTest, SettingThePositionMovesTheAnchoredPosition) {
  rt.setAnchors({0, 0}, {0, 0});
  rt.setSizeDelta({20, 10});
  child.transform().setPosition({5, 6, 7});
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{105, 56}));
  EXPECT_EQ(child.transform().position(), (Vec3{5, 6, 7}));

  // A root rectangle (a canvas) is placed by its local position too.
  RectTransform& root = *parent.rectTransform();
  root.setRootSize({300, 200});
  parent.transform().setLocalPosition({1, 2, 3});
  EXPECT_EQ(parent.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(root.rect(), (Rect{-150, -100, 300, 200}));
}

// Rectangles are kept between reads: every change that moves one, here or up the tree,
// shows in the next read of a stretched grandchild.
TEST(RectTransformCacheTest, ARectangleReadEarlierFollowsChangesUpTheTree) {
  struct Case {
    const char* what;
    void (*change)(GameObject& parent, GameObject& child);
    float width;  // of the grandchild afterwards
  };
  // clang-format off
  const Case cases[] = {
      {"parent resized", [](GameObject& p, GameObject&) { p.rectTransform()->setSizeDelta({400, 100}); }, 200},
      {"parent made a root", [](GameObject& p, GameObject&) { p.rectTransform()->setRootSize({100, 50}); }, 50},
      {"child's anchors widened", [](GameObject&, GameObject& c) { c.rectTransform()->setAnchors({0, 0}, {1, 1}); }, 200},
      {"child moved under a wider parent", [](GameObject&, GameObject& c) {
         auto& wide = createRectObject("wide");
         wide.rectTransform()->setSizeDelta({600, 100});
         c.transform().setParent(&wide.transform(), false);
       }, 300},
      {"child moved under a plain object", [](GameObject&, GameObject& c) {
         c.transform().setParent(&createGameObject("plain").transform(), false);
       }, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    auto& parent = createRectObject("parent");
    parent.rectTransform()->setSizeDelta({200, 100});
    auto& child = createRectObject("child", &parent.transform());
    child.rectTransform()->setAnchors({0, 0}, {0.5f, 1});  // the left half of the parent
    child.rectTransform()->setSizeDelta({0, 0});
    auto& grandchild = createRectObject("grandchild", &child.transform());
    RectTransform& g = *grandchild.rectTransform();
    g.setAnchors({0, 0}, {1, 1});
    g.setSizeDelta({0, 0});
    ASSERT_EQ(g.rect().w, 100);
    c.change(parent, child);
    EXPECT_EQ(g.rect().w, c.width);
  }
}
