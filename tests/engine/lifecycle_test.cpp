// Object and component lifecycle: wake, enable, start, update order; templates; deferred
// destroy and Ref; scenes and objects that survive loads; static-state resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/loop/engine.h"

using namespace engine;

namespace {

// Checks when the engine wakes, enables, starts, updates and destroys components, by letting Probe
// append its tag and the callback's name to one shared list that the tests compare with an
// expected sequence. Time moves only when a test calls engine.frame(), and the list is cleared in
// between to look at a single frame. Outside a template or scene being built, waking happens at
// the call, while starts, destroys and scene loads wait for a frame. The fixture owns the engine;
// tests that need several make their own, one after the other.
std::vector<std::string> g_calls;

class Probe : public Component {
 public:
  explicit Probe(std::string tag) : _tag(std::move(tag)) {}
  // Counted apart from the list, so a test can check how often a component ran without comparing
  // every call.
  int updates = 0;

 protected:
  void awake() override { g_calls.push_back(_tag + ".awake"); }
  void onEnable() override { g_calls.push_back(_tag + ".onEnable"); }
  void start() override { g_calls.push_back(_tag + ".start"); }
  void update() override {
    ++updates;
    g_calls.push_back(_tag + ".update");
  }
  void lateUpdate() override { g_calls.push_back(_tag + ".lateUpdate"); }
  void onDisable() override { g_calls.push_back(_tag + ".onDisable"); }
  void onDestroy() override { g_calls.push_back(_tag + ".onDestroy"); }

 private:
  std::string _tag;
};

int g_counter = 0;
// The block runs whenever an Engine is created; StaticResetTest leaves 5 in the counter and
// expects the next engine to bring it back to 0.
ENGINE_STATIC_RESET(LifecycleTestCounter) { g_counter = 0; }

class LifecycleTest : public ::testing::Test {
 protected:
  // The engine member is constructed before SetUp runs, so the list is empty once the test body
  // begins, whatever came before.
  void SetUp() override { g_calls.clear(); }
  Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, RuntimeComponentWakesAtOnceAndStartsNextFrame) {
  auto& go = createGameObject("a");
  go.addComponent<Probe>("a");
  // Both calls happen inside addComponent. Start waits for the frame, where it comes just ahead of
  // the first update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.onEnable"}));
  engine.frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void update() override {
      // Limits the spawner to one child; another would add its own c.awake to the second frame's
      // list.
      if (!spawned) {
        spawned = true;
        createGameObject("child").addComponent<Probe>("c");
      }
    }
    bool spawned = false;
  };
  createGameObject("s").addComponent<Spawner>();
  engine.frame();
  // The child woke in the middle of the update walk, yet this frame neither starts nor updates it.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.awake", "c.onEnable"}));
  g_calls.clear();
  engine.frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.start", "c.update", "c.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  auto& go = createGameObject("a");
  go.setActive(false);
  auto& p = go.addComponent<Probe>("a");
  engine.frame();
  // A component added to an inactive object is held back entirely, awake included, and a passing
  // frame does not change that.
  EXPECT_TRUE(g_calls.empty());
  go.setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.onEnable"}));
  engine.frame();
  EXPECT_EQ(p.updates, 1);
  g_calls.clear();
  go.setActive(false);
  go.setActive(true);
  // Switching off and on again repeats only the enable pair, at the call; awake happens once in a
  // component's life.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.onDisable", "a.onEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentDoesNotUpdateButStaysAwake) {
  auto& p = createGameObject("a").addComponent<Probe>("a");
  engine.frame();
  // The count goes 1, 1, 2 over the three frames: the disabled one adds nothing, and updates
  // resume in the first frame after enabling.
  p.setEnabled(false);
  engine.frame();
  EXPECT_EQ(p.updates, 1);
  p.setEnabled(true);
  engine.frame();
  EXPECT_EQ(p.updates, 2);
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildren) {
  auto& parent = createGameObject("p");
  auto& child = createGameObject("c", &parent.transform());
  auto& p = child.addComponent<Probe>("c");
  engine.frame();
  parent.setActive(false);
  // activeInHierarchy takes the ancestors into account, while activeSelf is the child's own
  // switch, which the parent leaves alone.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  engine.frame();
  EXPECT_EQ(p.updates, 1);
}

TEST_F(LifecycleTest, TemplateWakesAfterItIsBuiltAndParented) {
  auto& field = createGameObject("field");
  field.transform().setPosition({10, 0, 0});
  Vec3 seenInAwake{};
  struct Recorder : Component {
    Vec3* out;
    explicit Recorder(Vec3* o) : out(o) {}
    void awake() override { *out = transform().position(); }
  };
  Template balloon = [&]() -> GameObject& {
    auto& root = createGameObject("Balloon");
    root.addComponent<Recorder>(&seenInAwake);
    createGameObject("Glyph", &root.transform()).addComponent<Probe>("glyph");
    EXPECT_TRUE(g_calls.empty()) << "nothing wakes while the template builds";
    return root;
  };
  // The builder runs inside this call, and waking is held back until it has returned and the root
  // hangs under field.
  auto& b = instantiate(balloon, &field.transform());
  // Recorder logs nothing, so only the glyph shows up here.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"glyph.awake", "glyph.onEnable"}));
  EXPECT_EQ(b.transform().parent(), &field.transform());
  // The root sits at local x = 0 under field at x = 10. Had awake run before parenting, it would
  // have read 0.
  EXPECT_FLOAT_EQ(seenInAwake.x, 10) << "woken after being parented (local position kept)";
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndEmptiesRefs) {
  auto& go = createGameObject("a");
  auto& child = createGameObject("child", &go.transform());
  // Added before the parent's component, which is why child.update comes ahead of a.update below.
  child.addComponent<Probe>("child");
  go.addComponent<Probe>("a");
  Ref<GameObject> ref(go), childRef(child);
  engine.frame();
  g_calls.clear();
  destroy(go);
  EXPECT_TRUE(ref.alive()) << "still there until the end of the frame";
  EXPECT_TRUE(go.destroyPending());
  engine.frame();
  EXPECT_FALSE(ref.alive());
  EXPECT_FALSE(childRef.alive());
  // The pair still gets a full frame of updates. Then both are disabled before either hears
  // onDestroy, and the child goes along although only its parent was passed to destroy.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.update", "a.update", "child.lateUpdate", "a.lateUpdate",
                                               "child.onDisable", "a.onDisable", "child.onDestroy", "a.onDestroy"}));
}

TEST_F(LifecycleTest, DestroyComponentOnly) {
  auto& go = createGameObject("a");
  auto& p = go.addComponent<Probe>("a");
  Ref<Probe> ref(p);
  destroy(p);
  engine.frame();
  // A component's destroy takes effect by the end of the frame too, and leaves its object
  // standing.
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(go.getComponent<Probe>(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(go).alive());
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
  createGameObject("b").addComponent<Probe>("1");
  auto& a = createGameObject("a");
  a.addComponent<Probe>("2");
  a.transform().setSiblingIndex(0);  // tree order does not matter, creation order does
  createGameObject("c").addComponent<Probe>("3");
  engine.frame();
  g_calls.clear();
  engine.frame();
  // Every update is done before the first lateUpdate, because the frame walks the components once
  // per phase.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"1.update", "2.update", "3.update", "1.lateUpdate", "2.lateUpdate",
                                               "3.lateUpdate"}));
}

// Switches another object on or off from its own update.
class Switcher : public Component {
 public:
  GameObject* target = nullptr;
  bool on = true;
  // Makes the switch fire once, in the first update after a test arms it.
  bool armed = false;

 protected:
  void update() override {
    g_calls.push_back("s.update");
    if (armed && target) target->setActive(on);
    armed = false;
  }
};

// An inactive object's components wait outside the update walk; brought back, they keep
// their place in creation order, running in the same frame when the walk has not passed
// them yet and from the next frame when it has.
TEST(LifecycleUpdateTest, AComponentSwitchedOnDuringTheUpdatesKeepsItsPlace) {
  struct Case {
    const char* what;
    bool switcherFirst;  // made before the switched object: the walk reaches it first
    std::vector<std::string> thisFrame;
  };
  const Case cases[] = {
      {"switched on ahead of the walk", true, {"a.update", "s.update", "t.update", "z.update"}},
      {"switched on behind the walk", false, {"a.update", "s.update", "z.update"}},
  };
  for (const Case& c : cases) {
    Engine e;
    g_calls.clear();
    createGameObject("a").addComponent<Probe>("a");
    // The switcher is made either just before or just after t, while a and z stay at the two ends
    // to show where the walk begins and stops.
    Switcher* s = c.switcherFirst ? &createGameObject("s").addComponent<Switcher>() : nullptr;
    auto& target = createGameObject("t");
    target.addComponent<Probe>("t");
    if (!s) s = &createGameObject("s").addComponent<Switcher>();
    createGameObject("z").addComponent<Probe>("z");
    s->target = &target;
    // Gets the start calls out of the way, so the full list compared at the end holds updates
    // only.
    e.frame();
    target.setActive(false);
    e.runFrames(3);  // the walk leaves it out meanwhile
    s->armed = true;
    g_calls.clear();
    e.frame();
    std::vector<std::string> updates;
    // The frame also logs t.onEnable and the late updates. Searching for ".update" leaves both
    // out, as ".lateUpdate" does not contain it.
    for (const std::string& call : g_calls)
      if (call.find(".update") != std::string::npos) updates.push_back(call);
    EXPECT_EQ(updates, c.thisFrame) << c.what;
    g_calls.clear();
    e.frame();
    std::vector<std::string> order = {"a.update", "s.update", "t.update", "z.update"};
    if (!c.switcherFirst) std::swap(order[1], order[2]);
    // Switcher logs no lateUpdate, so s has no entry here.
    for (const char* late : {"a.lateUpdate", "t.lateUpdate", "z.lateUpdate"}) order.push_back(late);
    EXPECT_EQ(g_calls, order) << c.what << ": back in creation order";
  }
}

TEST_F(LifecycleTest, SceneLoadBuildsThenWakesThenStartsAndKeepsPersistentObjects) {
  SceneManager::registerScene("LifecycleA", [] {
    createGameObject("spawner").addComponent<Probe>("spawner");
    createGameObject("board").addComponent<Probe>("board");
    EXPECT_TRUE(g_calls.empty()) << "scene builds everything before anything wakes";
  });
  SceneManager::registerScene("LifecycleB", [] { createGameObject("other").addComponent<Probe>("other"); });
  auto& keeper = createGameObject("keeper");
  keeper.addComponent<Probe>("keeper");
  dontDestroyOnLoad(keeper);
  // Drops keeper's own awake and onEnable; otherwise the check inside the scene builder would find
  // the list filled.
  g_calls.clear();
  SceneManager::LoadScene("LifecycleA");
  EXPECT_TRUE(g_calls.empty()) << "a load waits for the next frame";
  engine.frame();
  EXPECT_EQ(SceneManager::activeSceneName(), "LifecycleA");
  // Seven entries cover two objects woken one after the other, then three starts with the older
  // keeper first. The updates behind them are left out.
  std::vector<std::string> first(g_calls.begin(), g_calls.begin() + 7);
  EXPECT_EQ(first, (std::vector<std::string>{"spawner.awake", "spawner.onEnable", "board.awake", "board.onEnable",
                                            "keeper.start", "spawner.start", "board.start"}));
  // A Ref can still be asked after the load has destroyed the object; a plain pointer could not.
  Ref<GameObject> spawner(findObject("spawner"));
  SceneManager::LoadScene("LifecycleB");
  engine.frame();
  EXPECT_FALSE(spawner.alive());
  EXPECT_NE(findObject("keeper"), nullptr);
  EXPECT_NE(findObject("other"), nullptr);
  // An unknown name is refused at the call, not in the next frame.
  EXPECT_THROW(SceneManager::LoadScene("NoSuchScene"), std::invalid_argument);
}

TEST(StaticResetTest, CreatingAnEngineRunsEveryReset) {
  {
    Engine e;
    g_counter = 5;
  }
  Engine e;
  EXPECT_EQ(g_counter, 0);
}

TEST(EngineTest, OnlyOneEngineAtATime) {
  Engine e;
  EXPECT_THROW(Engine second, std::logic_error);
  // The failed construction must leave the first engine in place.
  EXPECT_TRUE(Engine::exists());
}
