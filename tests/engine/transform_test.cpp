// Transforms: world and local values through parents with rotation and negative scale,
// re-parenting that keeps or resets the world position, and sibling order.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/loop/engine.h"

using namespace engine;

namespace {

// Compares with a tolerance because rotations by 90 or 180 degrees go through floating-point
// trigonometry and do not land exactly on whole numbers.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  // The engine comes first because members initialise in this order, and child needs parent's
  // transform. Every test therefore starts with child at sibling index 0 under parent.
  Engine engine;
  GameObject& parent = createGameObject("parent");
  GameObject& child = createGameObject("child", &parent.transform());
};

}  // namespace

// The child's local point is scaled, then rotated, then moved. In the last row (1, 0, 3) doubles
// to (2, 0, 6), turns by 180 degrees to (-2, 0, 6) and moves by 5 to (3, 0, 6).
TEST_F(TransformTest, WorldPositionComposesTranslationRotationScale) {
  struct Case {
    Vec3 pos;
    Quat rot;
    Vec3 scale;
    Vec3 local;
    Vec3 world;
  };
  const Case cases[] = {
      {{1, 2, 0}, {}, {1, 1, 1}, {1, 0, 0}, {2, 2, 0}},
      {{0, 0, 0}, Quat::euler(0, 0, 90), {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 0}, {}, {-2, 1, 1}, {1, 1, 0}, {-2, 1, 0}},  // mirrored parent
      {{5, 0, 0}, Quat::euler(0, 0, 180), {2, 2, 2}, {1, 0, 3}, {3, 0, 6}},
  };
  for (const auto& c : cases) {
    parent.transform().setLocalPosition(c.pos);
    parent.transform().setLocalRotation(c.rot);
    parent.transform().setLocalScale(c.scale);
    child.transform().setLocalPosition(c.local);
    expectNear(child.transform().position(), c.world);
    // The reverse direction: setting a world position has to undo the parent's scale and rotation,
    // mirrored parent included, for the read-back to match.
    child.transform().setPosition(c.world + Vec3{0, 0, 1});
    expectNear(child.transform().position(), c.world + Vec3{0, 0, 1});
  }
}

TEST_F(TransformTest, ReparentKeepsOrResetsWorldPosition) {
  auto& other = createGameObject("other");
  other.transform().setPosition({10, 0, 0});
  other.transform().setLocalScale({2, 2, 2});
  child.transform().setPosition({1, 1, 0});

  // Keeping the world values means solving for local ones: (1 - 10) / 2 = -4.5 and 1 / 2 = 0.5.
  // The local scale becomes 0.5 to cancel the parent's 2.
  child.transform().setParent(&other.transform(), true);
  expectNear(child.transform().position(), {1, 1, 0});
  expectNear(child.transform().localPosition(), {-4.5f, 0.5f, 0});
  expectNear(child.transform().lossyScale(), {1, 1, 1});

  // With false the local values carry over untouched, so the world position may jump.
  child.transform().setParent(&parent.transform(), false);
  expectNear(child.transform().localPosition(), {-4.5f, 0.5f, 0});
  expectNear(child.transform().localScale(), {0.5f, 0.5f, 0.5f});

  // Without a parent the child joins the engine's root list, at its end.
  child.transform().setParent(nullptr);
  EXPECT_EQ(child.parentObject(), nullptr);
  EXPECT_EQ(engine.roots().back().get(), &child);
}

TEST_F(TransformTest, ChildMovesWhenParentMovesLater) {
  child.transform().setLocalPosition({1, 0, 0});
  (void)child.transform().position();  // cache the world matrix
  // Moving the parent has to invalidate the matrix the child has just cached, or the child would
  // still report its old place.
  parent.transform().setPosition({0, 5, 0});
  expectNear(child.transform().position(), {1, 5, 0});
  // Half a turn about y takes the child's offset (1, 0, 0) to (-1, 0, 0); the parent's height of 5
  // stays.
  parent.transform().setLocalRotation(Quat::axisAngle({0, 1, 0}, std::numbers::pi_v<float>));
  expectNear(child.transform().position(), {-1, 5, 0});
}

TEST_F(TransformTest, SiblingOrderAndFind) {
  auto& b = createGameObject("b", &parent.transform());
  auto& c = createGameObject("c", &parent.transform());
  EXPECT_EQ(b.transform().getSiblingIndex(), 1);
  // The order goes from child, b, c to c, child, b.
  c.transform().setAsFirstSibling();
  EXPECT_EQ(parent.transform().getChild(0), &c.transform());
  EXPECT_EQ(parent.transform().getChild(1), &child.transform());
  // Inserting b at 0 shifts the others back: b, c, child.
  b.transform().setSiblingIndex(0);
  EXPECT_EQ(parent.transform().getChild(0), &b.transform());
  // find walks the slash-separated path one level at a time and gives null when a step is missing.
  createGameObject("deep", &c.transform());
  EXPECT_NE(parent.transform().find("c/deep"), nullptr);
  EXPECT_EQ(parent.transform().find("c/none"), nullptr);
}

TEST_F(TransformTest, RectTransformResolvesAgainstParentRect) {
  auto& root = createRectObject("root");
  // Local positions count from the root's centre, so its bottom-left corner is (-500, -1000).
  root.rectTransform()->setRootSize({1000, 2000});
  auto& e = createRectObject("e", &root.transform());
  auto* rt = e.rectTransform();
  rt->setAnchors({0, 0}, {0, 0});  // bottom-left corner anchor
  rt->setPivot({0, 0});
  rt->setSizeDelta({100, 50});
  rt->setAnchoredPosition({10, 20});
  expectNear(rt->localPosition(), {-500 + 10, -1000 + 20, 0});
  rt->setAnchors({0, 1}, {1, 1});  // stretched along the top edge
  rt->setPivot({0.5f, 1});
  // On a stretched axis sizeDelta is added to the anchor span: 1000 - 20 = 980 wide. The vertical
  // anchors coincide, so the height is plainly 100. The anchored position is still (10, 20), now
  // measured from the top centre (0, 1000).
  rt->setSizeDelta({-20, 100});
  EXPECT_FLOAT_EQ(rt->rect().w, 980);
  EXPECT_FLOAT_EQ(rt->rect().h, 100);
  expectNear(rt->localPosition(), {10, 1020, 0});
  // The anchor point is at y = 1000, so a local y of 900 reads back as an anchored y of -100.
  rt->setLocalPosition({0, 900, 0});  // moves the anchored position to match
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -100);
  root.rectTransform()->setRootSize({500, 2000});
  EXPECT_FLOAT_EQ(rt->rect().w, 480) << "children follow a resized parent";
}
