// The keyed object pools: handing out, parking, placement, errors, and the two pools
// keeping to their own copies.
#include <gtest/gtest.h>

#include "kit/argument_error.h"
#include "kit/object_pool.h"
#include "kit/object_pool_manager.h"
#include "kit/pool_info.h"
#include "kit_fixture.h"

using namespace engine;
using kit::ObjectPoolManager;

namespace {

// Each test starts with "point" and "star" freshly registered. The engine member is constructed
// before the constructor body runs, so the pools are set up while an engine already exists.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    // Echo goes off for the length of one test and back on in the destructor, so the setting does
    // not leak into other tests.
    Debug::setEcho(false);
    ObjectPoolManager::Initialize({{"point", point()}, {"star", star()}});
  }
  ~PoolTest() override { Debug::setEcho(true); }

  static Template point() {
    return []() -> GameObject& {
      GameObject& g = createGameObject("point");
      // A position other than the origin lets a test tell a copy that kept the template's
      // placement from one that was reset.
      g.transform().setPosition({1, 2, 0});
      return g;
    };
  }
  static Template star() {
    return []() -> GameObject& { return createGameObject("star"); };
  }
  Engine engine;
};

}  // namespace

TEST_F(PoolTest, ParkedCopyIsHandedOutAgainActive) {
  GameObject& a = ObjectPoolManager::Get("point");
  EXPECT_EQ(a.name, "point");
  EXPECT_EQ(a.transform().position(), (Vec3{1, 2, 0}));
  // Asserted rather than expected, because the next line dereferences the pointer.
  ASSERT_NE(a.getComponent<kit::PoolInfo>(), nullptr);
  EXPECT_EQ(a.getComponent<kit::PoolInfo>()->poolKey, "point");
  ObjectPoolManager::Deactivate(a);
  EXPECT_FALSE(a.activeSelf());
  GameObject& again = ObjectPoolManager::Get("point");
  // Comparing addresses proves reuse; comparing names would also pass for a fresh copy.
  EXPECT_EQ(&again, &a);
  EXPECT_TRUE(a.activeSelf());
}

TEST_F(PoolTest, ParkedCopiesComeBackOldestFirstAndEachOnlyOnce) {
  GameObject& a = ObjectPoolManager::Get("point");
  GameObject& b = ObjectPoolManager::Get("point");
  ObjectPoolManager::Deactivate(a);
  ObjectPoolManager::Deactivate(b);
  ObjectPoolManager::Deactivate(a);  // parked twice: still listed once
  EXPECT_EQ(&ObjectPoolManager::Get("point"), &a);
  EXPECT_EQ(&ObjectPoolManager::Get("point"), &b);
  // Both parked copies are out again by now, so this call has to build a new one. Had the repeated
  // Deactivate listed `a` twice, it would be handed out here while still in use.
  EXPECT_NE(&ObjectPoolManager::Get("point"), &a);
}

TEST_F(PoolTest, PlacementVariantsPutTheCopyWhereAsked) {
  GameObject& parent = createGameObject("parent");
  parent.transform().setPosition({10, 0, 0});
  GameObject& under = ObjectPoolManager::Get("point", parent.transform());
  EXPECT_EQ(under.parentObject(), &parent);
  // Under a parent at (10, 0, 0) this means the local position became (-9, 2, 0).
  EXPECT_EQ(under.transform().position(), (Vec3{1, 2, 0}));  // world position kept

  const Quat turn = Quat::euler(0, 0, 90);
  // The star template sets no position, so whatever is read back must come from the arguments.
  GameObject& placed = ObjectPoolManager::Get("star", {3, 4, 0}, turn);
  EXPECT_EQ(placed.parentObject(), nullptr);
  EXPECT_EQ(placed.transform().position(), (Vec3{3, 4, 0}));
  ObjectPoolManager::Deactivate(placed);
  // The parked copy had no parent, so reuse has to attach it as well as move it. World (5, 6, 0)
  // is local (-5, 6, 0) here, and the checks below leave room for rounding in that conversion.
  GameObject& reused = ObjectPoolManager::Get("star", {5, 6, 0}, turn, parent.transform());
  EXPECT_EQ(&reused, &placed);
  EXPECT_EQ(reused.parentObject(), &parent);
  const Vec3 p = reused.transform().position();
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.y, 6, 1e-5);
  EXPECT_NEAR(reused.transform().rotation().z, turn.z, 1e-6);
}

TEST_F(PoolTest, UnknownKeyAndDuplicateKeysAreErrors) {
  try {
    (void)ObjectPoolManager::Get("ghost");
    // Reached only if Get returned without throwing.
    FAIL();
  } catch (const kit::ArgumentError& e) {
    EXPECT_STREQ(e.what(), "No object type ghost is found in object pool.");
  }
  // The single-entry form adds to what is registered, so a key that is already there is refused.
  // The list form used in the fixture replaces the whole registration instead.
  EXPECT_THROW(ObjectPoolManager::Initialize(kit::ObjectInfo{"point", point()}),
               kit::ArgumentError);
  ObjectPoolManager::Initialize(kit::ObjectInfo{"extra", star()});
  // The pool key and the object's name are independent: the name comes from the template, which is
  // the star one here.
  EXPECT_EQ(ObjectPoolManager::Get("extra").name, "star");
}

TEST_F(PoolTest, StrangersAreDestroyedWithAWarning) {
  LogCapture log;
  GameObject& stranger = createGameObject("stranger");
  // The Ref can be asked whether the object still lives after destruction, when the plain
  // reference may no longer be used.
  Ref<GameObject> ref(stranger);
  ObjectPoolManager::Deactivate(stranger);
  EXPECT_TRUE(log.contains("No pool is initialized for this object type, destroying instead"));
  // A frame has to pass before the destruction is checked.
  engine.frame();
  EXPECT_FALSE(ref.alive());

  // Inserted by hand: handed out like a parked copy, but a stranger when deactivated.
  GameObject& inserted = createGameObject("inserted");
  ObjectPoolManager::InsertToPool(inserted, "star");
  ObjectPoolManager::InsertToPool(inserted, "nothing");  // unregistered key: ignored
  EXPECT_EQ(&ObjectPoolManager::Get("star"), &inserted);
  // Cleared so that the count below covers the second Deactivate alone.
  log.clear();
  ObjectPoolManager::Deactivate(inserted);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PoolTest, InitializingAgainForgetsParkedCopies) {
  GameObject& a = ObjectPoolManager::Get("point");
  ObjectPoolManager::Deactivate(a);
  ObjectPoolManager::Initialize({{"point", point()}});
  // `a` is still alive but no longer listed, so a new copy is built. The list passed above
  // replaced the old one, which is why "star" is unknown on the next line.
  EXPECT_NE(&ObjectPoolManager::Get("point"), &a);
  EXPECT_THROW((void)ObjectPoolManager::Get("star"), kit::ArgumentError);
}

TEST_F(PoolTest, DestroyedParkedCopyIsSkipped) {
  GameObject& a = ObjectPoolManager::Get("point");
  GameObject& b = ObjectPoolManager::Get("point");
  ObjectPoolManager::Deactivate(a);
  ObjectPoolManager::Deactivate(b);
  // `a` was parked first and would be next in line. Its entry now points at a dead object, so Get
  // must step over it to reach `b`.
  destroy(a);
  engine.frame();
  EXPECT_EQ(&ObjectPoolManager::Get("point"), &b);
}

TEST_F(PoolTest, TheTwoPoolsDoNotRecogniseEachOthersCopies) {
  // Both pools use the same key on purpose: what separates them is the type of the marker
  // component each puts on its copies, not the key.
  kit::ObjectPool::Initialize({{"point", point()}});
  GameObject& fromPackage = kit::ObjectPool::Get("point");
  EXPECT_NE(fromPackage.getComponent<kit::pool::PoolInfo>(), nullptr);
  EXPECT_EQ(fromPackage.getComponent<kit::PoolInfo>(), nullptr);
  LogCapture log;
  Ref<GameObject> ref(fromPackage);
  ObjectPoolManager::Deactivate(fromPackage);  // a stranger to the manager
  EXPECT_EQ(log.lines().size(), 1u);
  engine.frame();
  EXPECT_FALSE(ref.alive());
  // The package pool still hands out and takes back copies after one of its own was destroyed from
  // outside.
  GameObject& own = kit::ObjectPool::Get("point");
  kit::ObjectPool::Deactivate(own);
  EXPECT_EQ(&kit::ObjectPool::Get("point"), &own);
}
