#pragma once
// The engine's list of running routines, in the order they were started.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/loop/routine.h"

namespace engine {

struct RoutineRecord {
  Component* host = nullptr;
  std::shared_ptr<Object::Anchor> hostAnchor;
  Routine::Handle root;
  std::coroutine_handle<> resumeAt;  // innermost suspended coroutine of the chain
  WaitKind wait = WaitKind::None;
  double target = 0;   // seconds to wait
  double elapsed = 0;  // seconds waited so far
  std::function<bool()> predicate;
  const bool* flag = nullptr;  // WaitKind::Flag
  std::uint64_t order = 0;     // start order: the passes visit records by it
  long long waitFrame = 0;
  int waitPhase = 0;
  long long waitStep = 0;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle start(Component& host, Routine routine);
  void stop(RoutineRecord& r);
  void stopHost(const Component* host);
  void stopAll();

  // Step 6: frame, seconds and predicate waits.
  void resumeFrameWaits(long long frame, double scaledDelta, double realDelta);
  // Step 8.
  void resumeEndOfFrame(long long frame);
  // After physics step number `step`.
  void resumeFixedStep(long long step);

  [[nodiscard]] std::size_t count() const;
  [[nodiscard]] static RoutineRecord* current();
  static void suspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> pred);
  // Whether this frame's step-6 pass has reached `r` (see RoutineHandle::turnHasCome).
  [[nodiscard]] bool passReached(const RoutineRecord& r) const;

 private:
  void setWait(RoutineRecord& r, WaitKind kind);
  void resume(RoutineRecord& r, std::coroutine_handle<> h);
  void finish(RoutineRecord& r);
  void compact();
  std::vector<std::shared_ptr<RoutineRecord>> _records;
  // How many routines wait on each kind, so the per-step passes can skip an empty scan.
  std::size_t _waiting[static_cast<int>(WaitKind::Flag) + 1] = {};
  std::uint64_t _started = 0;
  // The record the step-6 pass is at (its order), and the frame it last ran in.
  std::uint64_t _passAt = 0;
  long long _passFrame = -1;
  bool _passRunning = false;
  bool _needsCompact = false;
};

}  // namespace engine
