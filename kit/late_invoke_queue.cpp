/*
 * Runs delayed actions as routines on their hosts and tracks them by id in one static map.
 * LateInvoke files a record, starts the routine and then stores its handle; the routine adds up
 * frame time, calls the action and removes its own record through finished. CancelAt and CancelAll
 * take records out of that map before stopping the routines.
 */
#include "kit/late_invoke_queue.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"

namespace kit {

std::map<int, HostedRoutine> LateInvokeQueue::_ACTIVE_ROUTINES;
int LateInvokeQueue::_InvokeCountSinceStartUp = 0;

namespace {
constexpr int kIdBlock = 2147;
// The last call number whose block still fits in a 32-bit int; the count wraps to 0
// after it instead of overflowing.
constexpr int kMaxCallNumber = (2147483647 - kIdBlock) / kIdBlock;
}  // namespace

struct LateInvokeQueueStatics {
  static void reset() {
    LateInvokeQueue::_ACTIVE_ROUTINES.clear();
    LateInvokeQueue::_InvokeCountSinceStartUp = 0;
  }
  static void finished(int id) {
    auto it = LateInvokeQueue::_ACTIVE_ROUTINES.find(id);
    // The action may itself have cancelled this id, and then the record is already gone.
    if (it == LateInvokeQueue::_ACTIVE_ROUTINES.end()) return;
    const HostedRoutine record = it->second;
    LateInvokeQueue::_ACTIVE_ROUTINES.erase(it);
    record.SolidStop();
  }
};

ENGINE_STATIC_RESET(KitLateInvokeQueue) { LateInvokeQueueStatics::reset(); }

namespace {
engine::Routine delayRoutine(int id, std::function<void()> action, float time) {
  float passed = 0;
  while (passed < time) {
    co_await engine::NextFrame{};
    passed += engine::Time::deltaTime();
  }
  if (action) action();
  LateInvokeQueueStatics::finished(id);
}
}  // namespace

int LateInvokeQueue::LateInvoke(engine::Component& host, std::function<void()> action, float time) {
  const int base = _InvokeCountSinceStartUp * kIdBlock;
  // On the third call the count is 2 and base is 4294, so the id lies in 4294..6440 and id / 2147
  // gives 2 again.
  const int id = engine::Random::Range(base, base + kIdBlock);
  _InvokeCountSinceStartUp =
      _InvokeCountSinceStartUp >= kMaxCallNumber ? 0 : _InvokeCountSinceStartUp + 1;
  // Filed before the start because a time of 0 or less runs the whole routine inside startRoutine:
  // finished must find the record to remove it, and the lookup below then skips the handle.
  _ACTIVE_ROUTINES.insert_or_assign(id, HostedRoutine(host));
  engine::RoutineHandle handle = host.startRoutine(delayRoutine(id, std::move(action), time));
  if (auto it = _ACTIVE_ROUTINES.find(id); it != _ACTIVE_ROUTINES.end())
    it->second._routine = handle;
  return id;
}

void LateInvokeQueue::CancelAt(int pid) {
  auto it = _ACTIVE_ROUTINES.find(pid);
  if (it == _ACTIVE_ROUTINES.end()) return;
  const HostedRoutine record = it->second;
  _ACTIVE_ROUTINES.erase(it);
  record.Stop();
}

void LateInvokeQueue::CancelAll() {
  // Detached first, so the loop never walks the shared map while routines are being stopped.
  const auto pending = std::move(_ACTIVE_ROUTINES);
  _ACTIVE_ROUTINES.clear();
  for (const auto& [id, record] : pending) record.SolidStop();
  _InvokeCountSinceStartUp = 0;
}

}  // namespace kit
