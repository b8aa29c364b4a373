#pragma once
// The completions of the simulated back-end SDK's asynchronous steps. Each step runs its
// continuation on a worker thread of its own, as the real SDK does, but the thread is
// held until the engine's clock has passed the step's due time, and the main thread then
// waits for it to finish. So a step always completes in the same frame of a headless run
// (the first frame whose clock reaches the due time, right after input, before any
// routine polls), and what the continuation does is over before the main thread goes on.
//
// Due steps are released once a frame, after input (Engine::onAfterInput), in the order
// of their due times and, for equal times, of their requests. Main thread only, except
// the continuations themselves. Static state: every pending step is dropped (its thread
// joined, its continuation not run) when an Engine is created and at exit.
#include <cstddef>
#include <functional>

namespace letterloft {

class SimulatedSdkTasks {
 public:
  // Runs `continuation` on a worker thread once `latency` seconds of the engine's clock
  // have passed (0 or less: at the next release). Needs a current Engine.
  static void runAfter(double latency, std::function<void()> continuation);
  // Releases every step that is due and waits for each to finish. The engine calls it
  // once a frame; tests may call it between frames.
  static void releaseDue();
  // Drops every pending step without running it.
  static void cancelAll();
  [[nodiscard]] static std::size_t pending();
};

}  // namespace letterloft
