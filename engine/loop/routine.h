#pragma once
// Timed routines: C++20 coroutines hosted on a component.
//
//   Routine blink(Sprite& s) {
//     while (true) { s.visible = !s.visible; co_await WaitForSeconds{0.5f}; }
//   }
//   RoutineHandle h = component.startRoutine(blink(sprite));
//
// A routine runs synchronously up to its first wait. Waits: NextFrame (resumes in the
// next frame), WaitForSeconds (scaled time, counted with Time::deltaTime, so it stands
// still at time scale 0), WaitForSecondsRealtime (real time), EndOfFrame, FixedStep (after
// the next physics step), WaitUntil / WaitWhile (tested once a frame), and another
// Routine (runs it as a child and resumes when it ends). A wait always lasts at least
// until the next frame, except EndOfFrame and FixedStep which may end in the same frame.
// Stopping the host's routines, deactivating the host's object or destroying it ends
// every routine on that host without running the rest of its body; disabling the
// component does not.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineRecord;

struct RoutinePromise;

class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  [[nodiscard]] bool valid() const { return static_cast<bool>(_h); }
  Handle release() {
    Handle h = _h;
    _h = {};
    return h;
  }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle _h;
};

struct RoutinePromise {
  std::coroutine_handle<> continuation;  // the awaiting parent, if any
  Routine get_return_object() { return Routine{Routine::Handle::from_promise(*this)}; }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Routine::Handle h) noexcept {
      if (auto c = h.promise().continuation) return c;
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedStep, Predicate, Flag };

namespace detail {
// Records the wait on the routine that is running now (there is always one while a
// routine body runs) and suspends it.
void suspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> pred);
void suspendOnFlag(std::coroutine_handle<> h, const bool* flag);
}  // namespace detail

template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::suspendCurrent(h, K, 0, {}); }
  void await_resume() const noexcept {}
};
using NextFrame = SimpleWait<WaitKind::NextFrame>;
using EndOfFrame = SimpleWait<WaitKind::EndOfFrame>;
using FixedStep = SimpleWait<WaitKind::FixedStep>;

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::suspendCurrent(h, WaitKind::ScaledSeconds, seconds, {}); }
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::suspendCurrent(h, WaitKind::RealSeconds, seconds, {}); }
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<> h) const { detail::suspendCurrent(h, WaitKind::Predicate, 0, predicate); }
  void await_resume() const noexcept {}
};
// Until `*flag` is true, tested once a frame in the routine's turn (a plain load, for
// routines that some other code wakes: hundreds of them cost next to nothing while they
// wait). The flag must outlive the wait.
struct WaitForFlag {
  const bool* flag;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { detail::suspendOnFlag(h, flag); }
  void await_resume() const noexcept {}
};
inline WaitUntil WaitWhile(std::function<bool()> p) {
  return WaitUntil{[p = std::move(p)] { return !p(); }};
}

// Handle to a started routine; empty once the routine has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRecord> r) : _record(std::move(r)) {}
  [[nodiscard]] bool running() const;
  void stop() const;
  explicit operator bool() const { return running(); }
  // Whether the routine's turn in this frame's pass over the routines (step 6) has come:
  // true once that pass has reached it or is over (and for an ended routine), false before
  // the pass and while routines started ahead of it run.
  [[nodiscard]] bool turnHasCome() const;
  [[nodiscard]] bool operator==(const RoutineHandle& o) const { return !_record.owner_before(o._record) && !o._record.owner_before(_record); }

 private:
  std::weak_ptr<RoutineRecord> _record;
};

}  // namespace engine
