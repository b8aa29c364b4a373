#pragma once
// Runs an action after a delay of scaled time on a host component. Each pending call
// gets an integer id, from which it can be cancelled; CancelAll cancels every one.
//
// Ids of successive calls fall into separate blocks of 2147: id / 2147 is the number of
// the call since start-up (or since the last CancelAll).
#include <functional>
#include <map>

#include "engine/core/component.h"
#include "kit/hosted_routine.h"

namespace kit {

class LateInvokeQueue {
 public:
  // Schedules `action` after `time` scaled seconds on `host`; returns the call's id. A
  // time of 0 or less runs the action before returning and leaves no pending entry.
  static int LateInvoke(engine::Component& host, std::function<void()> action, float time);
  // The same for an action with arguments, captured now and passed when it runs.
  template <class F, class A1>
  static int LateInvoke(engine::Component& host, F action, A1 a1, float time) {
    return LateInvoke(host, std::function<void()>([action, a1]() mutable { action(a1); }), time);
  }
  template <class F, class A1, class A2>
  static int LateInvoke(engine::Component& host, F action, A1 a1, A2 a2, float time) {
    return LateInvoke(host, std::function<void()>([action, a1, a2]() mutable { action(a1, a2); }),
                      time);
  }
  template <class F, class A1, class A2, class A3>
  static int LateInvoke(engine::Component& host, F action, A1 a1, A2 a2, A3 a3, float time) {
    return LateInvoke(
        host, std::function<void()>([action, a1, a2, a3]() mutable { action(a1, a2, a3); }), time);
  }
  template <class F, class A1, class A2, class A3, class A4>
  static int LateInvoke(engine::Component& host, F action, A1 a1, A2 a2, A3 a3, A4 a4, float time) {
    return LateInvoke(
        host, std::function<void()>([action, a1, a2, a3, a4]() mutable { action(a1, a2, a3, a4); }),
        time);
  }

  // Cancels the pending call with that id; nothing when there is none.
  static void CancelAt(int pid);
  // Cancels every pending call and counts calls from 0 again.
  static void CancelAll();

  // Whether the call with that id is still waiting.
  [[nodiscard]] static bool IsPending(int pid) { return _ACTIVE_ROUTINES.count(pid) != 0; }

 private:
  friend struct LateInvokeQueueStatics;
  static std::map<int, HostedRoutine> _ACTIVE_ROUTINES;
  static int _InvokeCountSinceStartUp;
};

}  // namespace kit
