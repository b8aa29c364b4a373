#pragma once
// The engine: owns the scene tree, the routine scheduler and the subsystems, and runs the
// frame loop. One Engine exists at a time (tests make one per case); creating it resets
// every registered static state.
//
// One frame:
//  1. The clock advances by the frame's real duration (measured on screen; a fixed step
//     when headless). Time::unscaledDeltaTime = that duration; Time::deltaTime =
//     min(duration, 1/3 s) x Time::timeScale.
//  2. A pending scene load happens; components created since the last frame start.
//  3. Physics: scaled time accumulates; one step per whole Time::fixedDeltaTime, each
//     followed by its contact and trigger callbacks and FixedStep waits.
//  4. Input: pointer events and the back key are delivered.
//  5. update of every enabled component on an active object, in creation order.
//  6. Routines waiting a frame, seconds or a predicate resume.
//  7. lateUpdate; rendering (skipped headless).
//  8. EndOfFrame routines resume; deferred destroys happen; stored settings flush.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/loop/clock.h"

namespace engine {

class AudioBackend;
class RenderBackend;
class InputBackend;
class FontMetrics;
class PhysicsWorld;
class InputSystem;
class RenderSystem;
class RoutineScheduler;
struct RawInput;
struct DrawList;

struct EngineConfig {
  bool headless = true;
  // Frame duration when headless (and in tests): 1/60 s.
  double frameStep = 1.0 / 60.0;
  // Seed of the engine's random generator; Random::kDefaultSeed when absent.
  std::optional<std::uint64_t> seed;
  // Window (screen) size in pixels when there is no render back-end to ask.
  Vec2 screenSize{540, 960};
  // Back-ends; null ones are used where these are empty. Not owned.
  RenderBackend* renderer = nullptr;
  AudioBackend* audio = nullptr;
  InputBackend* input = nullptr;
  const FontMetrics* fonts = nullptr;
  // Clock used on screen (headless runs always use a fake clock). Not owned.
  Clock* clock = nullptr;
  // Whether the program can end itself (a desktop window closes). A browser page cannot:
  // what offers a way out hides it there.
  bool canQuit = true;
};

// A template ("prefab"): a builder that makes a fresh object hierarchy and returns its root.
using Template = std::function<GameObject&()>;

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& current();
  [[nodiscard]] static bool exists();

  void frame();
  void runFrames(int count);
  // Runs frames until `seconds` of frame time have passed (headless).
  void runFor(double seconds);

  void requestQuit() { _quit = true; }
  // Writes the stored settings now if anything is unsaved, failing or not (a run's last
  // word before it reports how it ended); true when nothing is left unsaved. A failure
  // is logged only if it is the first of a streak (see flushPrefs).
  bool saveSettings();
  // The stored settings' changes are saved at the end of each frame that made some, on
  // the settings' writer thread, at most once a second of clock time while they keep
  // coming (a kill loses at most the last second). saveSoon() has them handed over at the
  // end of this frame whatever the interval (a win, a loss, a pause), or at once when
  // called between frames (the window going to the background, where no frame runs).
  void saveSoon();
  [[nodiscard]] bool quitRequested() const { return _quit; }
  [[nodiscard]] bool headless() const { return _config.headless; }
  [[nodiscard]] const EngineConfig& config() const { return _config; }
  [[nodiscard]] long long frameCount() const { return _frame; }
  // Which step of the frame runs now (1..8; 0 outside a frame).
  [[nodiscard]] int phase() const { return _phase; }
  [[nodiscard]] const Clock& clock() const { return *_clock; }
  // The headless clock, for tests that want a long frame (nullptr on screen).
  [[nodiscard]] FakeClock* fakeClock() { return _fakeClock.get(); }
  // Duration of the next headless frame only (then back to the fixed step).
  void setNextFrameDuration(double seconds) { _nextFrameDuration = seconds; }

  // Raw input to deliver at step 4 of the next frame (scripts and tests use this; the
  // platform back-end's input is polled as well).
  void injectInput(const RawInput& input);

  [[nodiscard]] PhysicsWorld& physics() { return *_physics; }
  [[nodiscard]] InputSystem& input() { return *_inputSystem; }
  [[nodiscard]] RenderSystem& render() { return *_renderSystem; }
  [[nodiscard]] RoutineScheduler& routines() { return *_routines; }
  [[nodiscard]] AudioBackend& audio() { return *_audio; }
  [[nodiscard]] const FontMetrics& fonts() const { return *_fonts; }
  // Measures text with `fonts` from now on (not owned; it must outlive the engine's use):
  // a headless run that takes a picture lays its texts out with the font it draws them in.
  void useFonts(const FontMetrics& fonts) { _fonts = &fonts; }
  [[nodiscard]] RenderBackend* renderer() const { return _config.renderer; }
  // The draw list of the last rendered frame (build it on demand headless).
  [[nodiscard]] const DrawList& buildDrawList();

  // Scene tree.
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
  GameObject& create(std::string name, Transform* parent, bool rect);
  GameObject& instantiate(const Template& t, Transform* parent, bool worldPositionStays);
  void destroy(GameObject& o);
  void destroy(Component& c);
  void markPersistent(GameObject& o);
  // Runs `build` with waking deferred; wakes what it created (in creation order) after.
  void buildDeferred(const std::function<void()>& build);

  // Scenes.
  void requestSceneLoad(const std::string& name);
  [[nodiscard]] const std::string& activeScene() const { return _activeScene; }

  // Hooks for the app (trace, script driver): after step 4 and after step 8.
  Event<>& onAfterInput() { return _onAfterInput; }
  Event<>& onFrameEnd() { return _onFrameEnd; }
  Event<const std::string&>& onSceneLoaded() { return _onSceneLoaded; }

  // Called by GameObject and Component.
  void componentAdded(Component& c);
  void objectActivated(GameObject& o);
  void objectDeactivated(GameObject& o);
  void componentEnabledChanged(Component& c);
  void moveToRoot(std::unique_ptr<GameObject> o, int index = -1);
  std::unique_ptr<GameObject> detachRoot(GameObject& o);

 private:
  void loadPendingScene();
  void startPending();
  void stepPhysics();
  void deliverInput();
  void runUpdates(bool late);
  // Puts a parked component back into `list` at its place by creation order.
  void unpark(std::vector<Component*>& list, Component& c);
  void flushDestroys();
  void flushPrefs(bool now = false);
  // Logs and schedules what the settings' writer reported since the last look.
  void followSaves();
  void wake(Component& c);
  void wakeObjectTree(GameObject& o);
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void disableTree(GameObject& o);
  void compactComponents();

  EngineConfig _config;
  std::unique_ptr<FakeClock> _fakeClock;
  std::unique_ptr<Clock> _ownedClock;
  Clock* _clock = nullptr;
  std::unique_ptr<AudioBackend> _nullAudio;
  std::unique_ptr<FontMetrics> _approxFonts;
  AudioBackend* _audio = nullptr;
  const FontMetrics* _fonts = nullptr;
  std::unique_ptr<RoutineScheduler> _routines;
  std::unique_ptr<PhysicsWorld> _physics;
  std::unique_ptr<InputSystem> _inputSystem;
  std::unique_ptr<RenderSystem> _renderSystem;
  std::unique_ptr<DrawList> _drawList;

  std::vector<std::unique_ptr<GameObject>> _roots;
  // The components that have an update (lateUpdate) hook, in creation order.
  std::vector<Component*> _updaters;
  std::vector<Component*> _lateUpdaters;
  // The list runUpdates walks now and its position in it (null outside the pass).
  std::vector<Component*>* _passList = nullptr;
  std::size_t _passCursor = 0;
  std::vector<Component*> _pendingStart;
  std::vector<Component*> _startBatch;  // the step-2 pass's list (kept: a waiting one comes back every frame)
  std::vector<Component*> _pendingWake;
  std::vector<GameObject*> _pendingDestroy;
  std::vector<Component*> _pendingComponentDestroy;
  std::vector<RawInput> _injected;
  std::uint64_t _nextCreationIndex = 1;
  int _buildDepth = 0;
  bool _componentsRemoved = false;

  std::string _activeScene;
  std::optional<std::string> _pendingScene;
  long long _frame = 0;
  int _phase = 0;
  double _lastClock = 0;
  double _physicsAccumulator = 0;
  std::optional<double> _nextFrameDuration;
  bool _quit = false;
  // Retrying a failing save: clock seconds of the next try and the wait before it.
  double _prefsRetryAt = 0;
  double _prefsRetryDelay = 0;
  // Clock seconds of the last hand-over to the writer; whether one is due whatever the
  // interval; the failures seen so far and whether the last write failed.
  double _lastSaveAt = -1e300;
  bool _saveSoon = false;
  int _saveFailuresSeen = 0;
  bool _prefsFailing = false;
  Event<> _onAfterInput, _onFrameEnd;
  Event<const std::string&> _onSceneLoaded;
};

// Makes a fresh copy of a template under `parent` and wakes its components before it
// returns, so the caller can go on configuring a woken object.
GameObject& instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine
