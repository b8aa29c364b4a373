/*
 * Runs the frame loop and owns the object tree and the subsystems it drives. A frame passes
 * through eight phases in fixed order: time, scene load and starts, physics, input, updates,
 * routines, late updates with drawing, and finally destroys and saving. Components enter through
 * componentAdded, are woken, started in a later phase and updated until a flush destroys them.
 * Hooks may change the scene while it is being walked, so flags on each component keep its hooks
 * paired or single, and removal is put off to fixed points. The lists of components hold raw
 * pointers and must be compacted before objects are freed.
 */
#include "engine/loop/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/loop/routine_scheduler.h"
#include "engine/loop/time.h"
#include "engine/physics/physics_world.h"
#include "engine/render/approx_font_metrics.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/store/prefs.h"

namespace engine {

const SceneManager::Builder& sceneBuilder(const std::string& name);

namespace {
Engine* g_engine = nullptr;
}  // namespace

Engine::Engine(EngineConfig config) : _config(config) {
  // Thrown before g_engine is set, so a refused second engine leaves the first one current.
  if (g_engine) throw std::logic_error("only one Engine may exist at a time");
  g_engine = this;
  StaticReset::runAll();
  // Headless wins over a clock passed in the config. Later, frame tests _fakeClock to choose
  // between stepping time and measuring it.
  if (_config.headless || !_config.clock) {
    if (_config.headless) {
      _fakeClock = std::make_unique<FakeClock>();
      _clock = _fakeClock.get();
    } else {
      _ownedClock = std::make_unique<RealClock>();
      _clock = _ownedClock.get();
    }
  } else {
    _clock = _config.clock;
  }
  // The first frame is measured from here, not from the zero of a clock that may have been running
  // for long.
  _lastClock = _clock->now();
  if (_config.audio) {
    _audio = _config.audio;
  } else {
    _nullAudio = std::make_unique<NullAudio>();
    _audio = _nullAudio.get();
  }
  if (_config.fonts) {
    _fonts = _config.fonts;
  } else {
    _approxFonts = std::make_unique<ApproxFontMetrics>();
    _fonts = _approxFonts.get();
  }
  // Without a seed the generator starts from its fixed default, so tests repeat; the app
  // passes a clock-derived seed when the player gave none.
  Random::InitState(_config.seed.value_or(Random::kDefaultSeed));
  _routines = std::make_unique<RoutineScheduler>();
  _physics = std::make_unique<PhysicsWorld>();
  _inputSystem = std::make_unique<InputSystem>();
  _renderSystem = std::make_unique<RenderSystem>();
  _drawList = std::make_unique<DrawList>();
}

Engine::~Engine() {
  // Every object goes, with its hooks, while the engine is still current.
  while (!_roots.empty()) {
    GameObject& last = *_roots.back();
    destroyNow(last);
  }
  _routines->stopAll();
  // Saving comes after the objects are gone, so settings changed in onDestroy are included, and it
  // waits for the write to end.
  flushPrefs(true);
  _roots.clear();
  g_engine = nullptr;
}

Engine& Engine::current() {
  if (!g_engine) throw std::logic_error("no Engine exists");
  return *g_engine;
}

bool Engine::exists() { return g_engine != nullptr; }

void Engine::frame() {
  ++_frame;
  _phase = 1;
  double duration;
  if (_fakeClock) {
    // A set next duration serves one frame only; after that the configured step applies again.
    duration = _nextFrameDuration.value_or(_config.frameStep);
    _nextFrameDuration.reset();
    _fakeClock->advance(duration);
  } else {
    double now = _clock->now();
    duration = now - _lastClock;
    _lastClock = now;
  }
  Time::beginFrame(duration);

  _phase = 2;
  // Loading precedes the starts, so components of a new scene start and update in the frame that
  // loads it.
  loadPendingScene();
  startPending();

  _phase = 3;
  stepPhysics();

  _phase = 4;
  deliverInput();
  _onAfterInput.invoke();

  _phase = 5;
  runUpdates(false);

  _phase = 6;
  _routines->resumeFrameWaits(_frame, Time::deltaTime(), Time::unscaledDeltaTime());

  _phase = 7;
  runUpdates(true);
  if (!_config.headless && _config.renderer) {
    _renderSystem->build(*_drawList);
    _config.renderer->draw(*_drawList);
  }

  _phase = 8;
  // The order matters: objects destroyed by end-of-frame routines still go in this frame, and
  // settings changed in onDestroy reach the save that follows.
  _routines->resumeEndOfFrame(_frame);
  flushDestroys();
  flushPrefs();
  _onFrameEnd.invoke();
  _phase = 0;
}

void Engine::runFrames(int count) {
  for (int i = 0; i < count && !_quit; ++i) frame();
}

void Engine::runFor(double seconds) {
  // The margin absorbs rounding. Ten steps of 0.1 add up to slightly less than 1, so without it
  // runFor(1) would run an eleventh frame.
  double end = _clock->now() + seconds - 1e-9;
  while (_clock->now() < end && !_quit) frame();
}

void Engine::injectInput(const RawInput& input) { _injected.push_back(input); }

const DrawList& Engine::buildDrawList() {
  _renderSystem->build(*_drawList);
  return *_drawList;
}

// Links the object to its parent directly and copies the active state, which componentAdded reads
// to decide about waking. The object lives on the heap, so the reference survives the move of its
// owner.
GameObject& Engine::create(std::string name, Transform* parent, bool rect) {
  auto obj = std::make_unique<GameObject>(std::move(name), rect);
  GameObject& ref = *obj;
  if (parent) {
    GameObject& p = parent->gameObject();
    ref._parent = &p;
    ref._activeInHierarchy = p.activeInHierarchy();
    p._children.push_back(std::move(obj));
  } else {
    _roots.push_back(std::move(obj));
  }
  return ref;
}

// Building and parenting share one deferred build, so awake first runs when the object already has
// its final parent.
GameObject& Engine::instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
  GameObject* root = nullptr;
  buildDeferred([&] {
    root = &t();
    if (parent) root->transform().setParent(parent, worldPositionStays);
  });
  return *root;
}

void Engine::buildDeferred(const std::function<void()>& build) {
  ++_buildDepth;
  try {
    build();
  } catch (...) {
    --_buildDepth;
    throw;
  }
  // Only the outermost build wakes anything. An instantiate inside a scene builder goes from depth
  // 2 to 1 and leaves its components to the scene's end.
  if (--_buildDepth > 0) return;
  // Moved out first, because an awake may open another build that fills _pendingWake again.
  // Components on inactive objects are passed over and wake on activation.
  auto pending = std::move(_pendingWake);
  _pendingWake.clear();
  for (Component* c : pending)
    if (!c->_destroyed && !c->_awoken && c->_gameObject->activeInHierarchy()) wake(*c);
}

void Engine::componentAdded(Component& c) {
  // Indices only grow and new components go to the end, which keeps both update lists sorted;
  // unpark relies on that for its binary search.
  c._creationIndex = _nextCreationIndex++;
  _updaters.push_back(&c);
  _lateUpdaters.push_back(&c);
  if (_buildDepth > 0) _pendingWake.push_back(&c);
  else if (c._gameObject->activeInHierarchy()) wake(c);
}

void Engine::wake(Component& c) {
  if (c._awoken) return;
  // Set before the hook, so a nested call does nothing. The conditions for onEnable are read after
  // awake, which may have disabled the component or already caused its onEnable.
  c._awoken = true;
  _pendingStart.push_back(&c);
  c.awake();
  if (c._enabled && !c._destroyed && c._gameObject->activeInHierarchy() && !c._enabledCalled) {
    c._enabledCalled = true;
    c.onEnable();
  }
}

void Engine::objectActivated(GameObject& o) {
  // Walked by index because a hook may add components and so move the vector's storage.
  for (std::size_t i = 0; i < o._components.size(); ++i) {
    Component& c = *o._components[i];
    if (c._destroyed) continue;
    if (c._parkedUpdate) {
      c._parkedUpdate = false;
      unpark(_updaters, c);
    }
    if (c._parkedLate) {
      c._parkedLate = false;
      unpark(_lateUpdaters, c);
    }
    if (!c._awoken) {
      if (_buildDepth == 0) wake(c);
    } else if (c._enabled && !c._enabledCalled) {
      c._enabledCalled = true;
      c.onEnable();
    }
  }
}

// Components stay in the update lists here; runUpdates parks them when it next meets them.
void Engine::objectDeactivated(GameObject& o) {
  for (std::size_t i = 0; i < o._components.size(); ++i) {
    Component& c = *o._components[i];
    _routines->stopHost(&c);
    if (c._enabledCalled) {
      c._enabledCalled = false;
      c.onDisable();
    }
  }
}

void Engine::componentEnabledChanged(Component& c) {
  // Before awake a change sends no hook, as wake reads the flag itself.
  if (!c._awoken || c._destroyed) return;
  if (c._enabled && c._gameObject->activeInHierarchy() && !c._enabledCalled) {
    c._enabledCalled = true;
    c.onEnable();
  } else if (!c._enabled && c._enabledCalled) {
    c._enabledCalled = false;
    c.onDisable();
  }
}

void Engine::startPending() {
  if (_pendingStart.empty()) return;
  // Those woken meanwhile wait for the next frame.
  std::vector<Component*>& batch = _startBatch;
  // Swapping leaves an empty list for components woken by the start hooks and reuses the storage
  // of both vectors. Sorting is needed because late activation can wake components out of creation
  // order.
  batch.swap(_pendingStart);
  _pendingStart.clear();
  std::sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->_creationIndex < b->_creationIndex; });
  for (Component* c : batch) {
    if (c->_destroyed || c->_started) continue;
    if (!c->isActiveAndEnabled()) {
      _pendingStart.push_back(c);  // starts once it is first active and enabled
      continue;
    }
    c->_started = true;
    c->start();
  }
  batch.clear();
}

void Engine::stepPhysics() {
  _physicsAccumulator += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  // Time left over is carried on: with a step of 0.02, a frame of 0.05 runs two steps and keeps
  // 0.01. Short frames may run none.
  while (_physicsAccumulator >= step) {
    _physicsAccumulator -= step;
    _physics->step(static_cast<float>(step));
    _routines->resumeFixedStep(_physics->stepCount());
  }
}

void Engine::deliverInput() {
  _inputSystem->beginFrame();
  std::vector<RawInput> inputs;
  if (_config.input) _config.input->poll(inputs);
  inputs.insert(inputs.end(), _injected.begin(), _injected.end());
  // Cleared before delivery, so input injected by a handler waits for the next frame.
  _injected.clear();
  _inputSystem->deliver(inputs);
}

// Components on inactive objects leave the list (they are "parked") and come back in
// creation order when their object is activated, so a settled field of balloons, each
// with inactive parts, costs nothing here. The pass keeps the order of a walk over every
// component: one put back during the pass runs in it when its place lies ahead.
void Engine::runUpdates(bool late) {
  auto& list = late ? _lateUpdaters : _updaters;
  const std::uint64_t newest = _nextCreationIndex;  // components made during the pass wait
  bool dropped = false;
  _passList = &list;
  // The cursor is a member so that unpark can shift it when it inserts into the list being walked.
  for (_passCursor = 0; _passCursor < list.size(); ++_passCursor) {
    Component* c = list[_passCursor];
    if (c->_creationIndex >= newest || c->_destroyed) continue;
    if (!c->_gameObject->activeInHierarchy()) {
      (late ? c->_parkedLate : c->_parkedUpdate) = true;
      // Stepping back lets the loop's increment land on the component that slid into this place.
      // At index 0 the unsigned cursor wraps and the increment brings it back to 0.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(_passCursor--));
      continue;
    }
    if (!c->_started || !c->_enabled) continue;
    if (late) {
      c->lateUpdate();
      dropped |= !c->_hasLateUpdate;
    } else {
      c->update();
      dropped |= !c->_hasUpdate;
    }
  }
  _passList = nullptr;
  if (dropped) {
    if (late) std::erase_if(_lateUpdaters, [](Component* c) { return !c->_hasLateUpdate; });
    else std::erase_if(_updaters, [](Component* c) { return !c->_hasUpdate; });
  }
}

// With indices 3, 7, 9 and the pass at 7, putting back 5 inserts it at place 1 and moves the
// cursor from 1 to 2. So 7 is not run twice, and 5 waits for the next pass.
void Engine::unpark(std::vector<Component*>& list, Component& c) {
  const auto at = std::lower_bound(list.begin(), list.end(), c._creationIndex,
                                   [](const Component* a, std::uint64_t i) { return a->_creationIndex < i; });
  const auto place = static_cast<std::size_t>(at - list.begin());
  list.insert(at, &c);
  if (_passList == &list && place <= _passCursor) ++_passCursor;  // behind the pass
}

void Engine::destroy(GameObject& o) {
  if (o._destroyPending) return;
  o._destroyPending = true;
  _pendingDestroy.push_back(&o);
}

void Engine::destroy(Component& c) {
  if (c._destroyed) return;
  _pendingComponentDestroy.push_back(&c);
}

void Engine::flushDestroys() {
  // onDestroy may ask for more destroys; those go in the same frame.
  while (!_pendingDestroy.empty() || !_pendingComponentDestroy.empty()) {
    // Held as Ref because one destroy can free another entry, such as a child queued along with
    // its parent. The queues are emptied before the hooks, so new requests form the next round.
    std::vector<Ref<GameObject>> objects(_pendingDestroy.begin(), _pendingDestroy.end());
    std::vector<Ref<Component>> comps(_pendingComponentDestroy.begin(), _pendingComponentDestroy.end());
    _pendingDestroy.clear();
    _pendingComponentDestroy.clear();
    for (auto& c : comps)
      if (Component* p = c.get(); p && !p->_destroyed) destroyComponentNow(*p);
    for (auto& o : objects)
      if (GameObject* p = o.get()) destroyNow(*p);
  }
  compactComponents();
}

void Engine::disableTree(GameObject& o) {
  for (auto& ch : o._children) disableTree(*ch);
  for (auto& up : o._components) {
    Component& c = *up;
    if (c._destroyed) continue;
    _routines->stopHost(&c);
    if (c._enabledCalled) {
      c._enabledCalled = false;
      c.onDisable();
    }
  }
}

// The whole subtree is disabled before the first onDestroy, and nothing in it is freed until all
// those hooks have run. Components that never woke get no onDestroy.
void Engine::destroyNow(GameObject& o) {
  o._destroyPending = true;
  disableTree(o);
  // onDestroy, children first.
  std::vector<Component*> all;
  auto collect = [&](auto& self, GameObject& g) -> void {
    for (auto& ch : g._children) self(self, *ch);
    for (auto& c : g._components) all.push_back(c.get());
  };
  collect(collect, o);
  for (Component* c : all) {
    if (c->_destroyed) continue;
    c->_destroyed = true;
    if (c->_awoken) c->onDestroy();
    _routines->stopHost(c);  // in case onDestroy started one
  }
  _componentsRemoved = true;
  compactComponents();
  if (GameObject* p = o._parent) {
    auto& sib = p->_children;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == &o; });
    if (it != sib.end()) sib.erase(it);
  } else {
    // The owner dies at the end of this block, which frees the object.
    auto owned = detachRoot(o);
  }
}

void Engine::destroyComponentNow(Component& c) {
  _routines->stopHost(&c);
  if (c._enabledCalled) {
    c._enabledCalled = false;
    c.onDisable();
  }
  c._destroyed = true;
  if (c._awoken) c.onDestroy();
  _routines->stopHost(&c);
  _componentsRemoved = true;
  compactComponents();
  auto& list = c._gameObject->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::compactComponents() {
  // Spares frames without removals a pass over four lists.
  if (!_componentsRemoved) return;
  _componentsRemoved = false;
  auto gone = [](Component* c) { return c->_destroyed; };
  std::erase_if(_updaters, gone);
  std::erase_if(_lateUpdaters, gone);
  std::erase_if(_pendingStart, gone);
  std::erase_if(_pendingWake, gone);
}

void Engine::markPersistent(GameObject& o) {
  GameObject* root = &o;
  while (root->_parent) root = root->_parent;
  // Marked on the root because a scene load looks only at roots; marking a child therefore keeps
  // its whole tree.
  root->_persistent = true;
}

void Engine::moveToRoot(std::unique_ptr<GameObject> o, int index) {
  if (index < 0 || index > static_cast<int>(_roots.size())) _roots.push_back(std::move(o));
  else _roots.insert(_roots.begin() + index, std::move(o));
}

// Hands ownership to the caller, or null when the object is not a root.
std::unique_ptr<GameObject> Engine::detachRoot(GameObject& o) {
  auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == &o; });
  if (it == _roots.end()) return nullptr;
  auto owned = std::move(*it);
  _roots.erase(it);
  return owned;
}

void Engine::requestSceneLoad(const std::string& name) { _pendingScene = name; }

void Engine::loadPendingScene() {
  if (!_pendingScene) return;
  std::string name = *_pendingScene;
  // Cleared before building, so a builder or hook can ask for another scene, which then loads in
  // the next frame.
  _pendingScene.reset();
  // Collected first, because destroyNow erases from _roots.
  std::vector<GameObject*> doomed;
  for (auto& r : _roots)
    if (!r->_persistent) doomed.push_back(r.get());
  for (GameObject* g : doomed) destroyNow(*g);
  _activeScene = name;
  buildDeferred([&] { sceneBuilder(name)(); });
  _onSceneLoaded.invoke(name);
}

// Changes are handed to the writer thread at the end of the frame, unless the last
// hand-over was under a second ago (a frame waits for no disk, and a game that changes
// something every frame writes about once a second). A failing save (a full or read-only
// disk) is logged once, with its reason, and then tried again after 1 s, 2 s, 4 s ... of
// clock time, at most a minute apart: the changes stay in memory and are written as soon
// as the disk takes them again.
void Engine::flushPrefs(bool now) {
  constexpr double kSaveInterval = 1;
  if (now) Prefs::waitForSave();
  followSaves();
  if (!Prefs::dirty()) {
    _saveSoon = false;
    return;
  }
  if (Prefs::saving()) return;
  const double time = _clock->now();
  // With the last save at 10.0, a change at 10.4 waits until 11.0. A saveSoon request skips this
  // wait but not the retry delay below.
  if (!now && !_saveSoon && time < _lastSaveAt + kSaveInterval) return;
  if (!now && _prefsRetryDelay > 0 && time < _prefsRetryAt) return;
  _saveSoon = false;
  _lastSaveAt = time;
  Prefs::saveInBackground();
  if (!now) return;
  // Waiting again and taking in the result lets saveSettings tell from the dirty flag whether the
  // write worked.
  Prefs::waitForSave();
  followSaves();
}

void Engine::followSaves() {
  constexpr double kFirstRetrySeconds = 1, kLongestRetrySeconds = 60;
  const int failures = Prefs::failedSaves();
  if (failures != _saveFailuresSeen) {
    _saveFailuresSeen = failures;
    if (!_prefsFailing) {
      Debug::LogError(Prefs::saveProblem() + "; the changes are kept and saving is tried again, less and less often");
    }
    _prefsFailing = true;
    // The delay doubles up to 32 and is then capped at 60, counted from the start of the failed
    // save.
    _prefsRetryDelay = _prefsRetryDelay == 0 ? kFirstRetrySeconds : std::min(2 * _prefsRetryDelay, kLongestRetrySeconds);
    _prefsRetryAt = _lastSaveAt + _prefsRetryDelay;
  } else if (_prefsFailing && !Prefs::saving() && Prefs::saveProblem().empty()) {
    Debug::Log("Stored settings saved again after a failure");
    _prefsFailing = false;
    _prefsRetryDelay = 0;
  }
}

void Engine::saveSoon() {
  _saveSoon = true;
  // Outside a frame the save is tried at once; inside one, the flag is left for the flush in phase
  // 8.
  if (_phase == 0) flushPrefs();
}

bool Engine::saveSettings() {
  flushPrefs(true);
  return !Prefs::dirty();
}

}  // namespace engine
