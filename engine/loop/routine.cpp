/*
 * Runs coroutines as timed routines: starting one runs it to its first wait, and later passes
 * resume it once that wait is over. Each started routine has one record, which holds its root
 * coroutine, the innermost suspended one and what that one waits for. An awaited routine gets no
 * record of its own: it suspends through its root's, found through g_current. Passes walk the
 * records in start order, and finished records stay in the list until compact() erases them.
 */
#include "engine/loop/routine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/loop/routine_scheduler.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// The record whose coroutine is executing now, null outside resume(). Saved and restored there,
// because a routine body may start another routine.
RoutineRecord* g_current = nullptr;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
  // The child's final suspend jumps to this handle, so a chain of awaited routines unwinds without
  // going through the scheduler.
  _h.promise().continuation = parent;
  return _h;  // start the child now; it hands control back to the parent when it ends
}

// Rethrowing carries the exception out of h.resume() into RoutineScheduler::resume, which logs it
// and ends the whole chain. A parent's try block around the co_await does not see it.
void RoutinePromise::unhandled_exception() { throw; }

void detail::suspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> pred) {
  RoutineScheduler::suspendCurrent(h, kind, seconds, std::move(pred));
}

void detail::suspendOnFlag(std::coroutine_handle<> h, const bool* flag) {
  // Must come first: it throws when no routine is running, so current() is not null on the next
  // line.
  RoutineScheduler::suspendCurrent(h, WaitKind::Flag, 0, {});
  RoutineScheduler::current()->flag = flag;
}

bool RoutineHandle::turnHasCome() const {
  auto r = _record.lock();
  return !r || r->finished || !Engine::exists() || Engine::current().routines().passReached(*r);
}

bool RoutineHandle::running() const {
  auto r = _record.lock();
  return r && !r->finished && !r->stopped;
}

void RoutineHandle::stop() const {
  auto r = _record.lock();
  if (r && !r->finished && !r->stopped && Engine::exists()) Engine::current().routines().stop(*r);
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineRecord* RoutineScheduler::current() { return g_current; }

void RoutineScheduler::suspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                                      std::function<bool()> pred) {
  RoutineRecord* r = g_current;
  if (!r) throw std::logic_error("a routine wait was awaited outside a routine started on a component");
  Engine& e = Engine::current();
  r->resumeAt = h;
  e.routines().setWait(*r, kind);
  r->target = seconds;
  r->elapsed = 0;
  r->predicate = std::move(pred);
  // These three stamps let the passes tell a wait made before them from one made during them, so a
  // routine that waits again in a loop is not resumed twice by one pass.
  r->waitFrame = e.frameCount();
  r->waitPhase = e.phase();
  r->waitStep = e.physics().stepCount();
}

RoutineHandle RoutineScheduler::start(Component& host, Routine routine) {
  if (!routine.valid()) return {};
  auto rec = std::make_shared<RoutineRecord>();
  rec->host = &host;
  rec->hostAnchor = host.anchor();
  rec->root = routine.release();
  rec->order = ++_started;
  // Counted before the first resume, since a routine that ends without waiting reaches finish(),
  // which takes the count back, before start() returns.
  ++host._routineCount;
  _records.push_back(rec);
  RoutineHandle handle{rec};
  resume(*rec, rec->root);
  return handle;
}

void RoutineScheduler::resume(RoutineRecord& r, std::coroutine_handle<> h) {
  RoutineRecord* saved = g_current;
  g_current = &r;
  r.running = true;
  // The old wait leaves the counters before the body runs; the body's next wait sets a new one.
  setWait(r, WaitKind::None);
  try {
    h.resume();
  } catch (const std::exception& ex) {
    Debug::LogError(std::string("Exception in a routine: ") + ex.what());
    r.stopped = true;
  } catch (...) {
    Debug::LogError("Exception in a routine");
    r.stopped = true;
  }
  r.running = false;
  g_current = saved;
  if (r.stopped || r.root.done()) finish(r);
}

void RoutineScheduler::finish(RoutineRecord& r) {
  if (r.finished) return;
  // Set before the frame is destroyed: destructors in it may call stop() on this same routine,
  // which then returns at once.
  r.finished = true;
  r.stopped = true;
  setWait(r, WaitKind::None);
  // The host may already be destroyed; the shared anchor outlives it and tells whether the pointer
  // can still be used.
  if (r.hostAnchor->alive) --r.host->_routineCount;
  if (r.root) {
    auto root = r.root;
    r.root = {};
    root.destroy();  // destroys child routines held in its frame too
  }
  r.predicate = nullptr;
  _needsCompact = true;
}

void RoutineScheduler::stop(RoutineRecord& r) {
  if (r.finished) return;
  r.stopped = true;
  if (!r.running) finish(r);  // a running one is finished when it next suspends
}

void RoutineScheduler::stopHost(const Component* host) {
  if (host->_routineCount == 0) return;  // most components host none: skip the scan
  for (std::size_t i = 0; i < _records.size(); ++i) {
    // A copy of the shared pointer, since destroying a frame can run code that adds records and
    // reallocates the list.
    auto rec = _records[i];
    if (rec->host == host) stop(*rec);
  }
}

void RoutineScheduler::stopAll() {
  for (std::size_t i = 0; i < _records.size(); ++i) {
    auto rec = _records[i];
    stop(*rec);
  }
  compact();
}

// The passes hold records by reference: routines started meanwhile are appended (their
// records stay where they are on the heap) and finished ones are erased only by compact(),
// after the pass.
void RoutineScheduler::resumeFrameWaits(long long frame, double scaledDelta, double realDelta) {
  const std::size_t n = _records.size();  // routines started during this pass wait their turn
  _passFrame = frame;
  _passRunning = true;
  for (std::size_t i = 0; i < n; ++i) {
    RoutineRecord& r = *_records[i];
    _passAt = r.order;
    // A wait made in frame 10 is first tested in frame 11, even if it was made before this pass.
    if (r.finished || r.running || r.waitFrame >= frame) continue;
    bool go = false;
    switch (r.wait) {
      case WaitKind::NextFrame: go = true; break;
      case WaitKind::ScaledSeconds:
        r.elapsed += scaledDelta;
        // With a 0.5 s target and 0.2 s frames, elapsed goes 0.2, 0.4, 0.6 and the third frame
        // resumes it. The extra 0.1 s is not carried over, as the next wait starts from 0.
        go = r.elapsed >= r.target;
        break;
      case WaitKind::RealSeconds:
        r.elapsed += realDelta;
        go = r.elapsed >= r.target;
        break;
      case WaitKind::Predicate: go = r.predicate && r.predicate(); break;
      case WaitKind::Flag: go = *r.flag; break;
      default: break;
    }
    if (go) resume(r, r.resumeAt);
  }
  _passRunning = false;
  compact();
}

bool RoutineScheduler::passReached(const RoutineRecord& r) const {
  if (_passFrame != Engine::current().frameCount()) return false;  // not yet this frame
  // While the pass is at order 5, routines 3 and 5 have had their turn and 7 has not.
  return !_passRunning || _passAt >= r.order;
}

void RoutineScheduler::setWait(RoutineRecord& r, WaitKind kind) {
  if (r.wait != WaitKind::None) --_waiting[static_cast<int>(r.wait)];
  r.wait = kind;
  if (kind != WaitKind::None) ++_waiting[static_cast<int>(kind)];
}

void RoutineScheduler::resumeEndOfFrame(long long frame) {
  if (_waiting[static_cast<int>(WaitKind::EndOfFrame)] == 0) return compact();
  const std::size_t n = _records.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineRecord& r = *_records[i];
    if (r.finished || r.running || r.wait != WaitKind::EndOfFrame) continue;
    // A wait made in step 5 ends in this same frame; one made in step 8 holds until the end of the
    // next, so a loop on EndOfFrame runs once a frame.
    if (r.waitFrame == frame && r.waitPhase >= 8) continue;
    resume(r, r.resumeAt);
  }
  compact();
}

void RoutineScheduler::resumeFixedStep(long long step) {
  if (_waiting[static_cast<int>(WaitKind::FixedStep)] == 0) return;
  const std::size_t n = _records.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineRecord& r = *_records[i];
    // A wait recorded at step count 4 resumes after step 5.
    if (r.finished || r.running || r.wait != WaitKind::FixedStep || r.waitStep >= step) continue;
    resume(r, r.resumeAt);
  }
  compact();
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(), [](auto& r) { return !r->finished; }));
}

void RoutineScheduler::compact() {
  if (!_needsCompact) return;
  _needsCompact = false;
  // Keeps the remaining records in start order, which the passes and passReached() rely on.
  std::erase_if(_records, [](auto& r) { return r->finished; });
}

}  // namespace engine
