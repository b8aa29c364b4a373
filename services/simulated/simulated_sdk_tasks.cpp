#include "services/simulated/simulated_sdk_tasks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/threads.h"

namespace letterloft {

namespace {

// One pending step. The worker waits on `gate` until the main thread opens it (run) or
// drops the step (cancel); either way the main thread then joins it.
struct Task {
  double due = 0;  // engine clock, seconds
  std::uint64_t order = 0;
  std::function<void()> continuation;
  std::mutex mutex;
  std::condition_variable gate;
  bool open = false;
  bool cancelled = false;
  std::thread worker;
};

void workerBody(Task& t) {
  {
    std::unique_lock lock(t.mutex);
    t.gate.wait(lock, [&] { return t.open || t.cancelled; });
    if (t.cancelled) return;
  }
  try {
    t.continuation();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("simulated back-end SDK: a continuation threw: ") + e.what());
  } catch (...) {
    engine::Debug::LogError("simulated back-end SDK: a continuation threw");
  }
}

void finish(Task& t, bool run) {
  {
    std::lock_guard lock(t.mutex);
    (run ? t.open : t.cancelled) = true;
  }
  t.gate.notify_one();
  if (t.worker.joinable()) {
    t.worker.join();
  } else if (run) {
    workerBody(t);  // no worker threads in this build: the step runs here, at its release
  }
}

// Tasks live in a list so their addresses stay put while workers use them. The registry's
// destructor (process exit) drops what is left, so no thread outlives it.
struct Registry {
  std::list<Task> tasks;
  std::uint64_t nextOrder = 0;
  const engine::Engine* hooked = nullptr;  // the engine whose frames release tasks

  void cancelAll() {
    for (Task& t : tasks) finish(t, false);
    tasks.clear();
  }
  ~Registry() { cancelAll(); }
};

Registry& registry() {
  static Registry r;
  return r;
}

void hookFrames() {
  Registry& r = registry();
  engine::Engine& e = engine::Engine::current();
  if (r.hooked == &e) return;
  r.hooked = &e;
  e.onAfterInput().add([] { SimulatedSdkTasks::releaseDue(); });
}

}  // namespace

ENGINE_STATIC_RESET(SimulatedSdkTasks) {
  SimulatedSdkTasks::cancelAll();
  registry().hooked = nullptr;
}

void SimulatedSdkTasks::runAfter(double latency, std::function<void()> continuation) {
  hookFrames();
  Registry& r = registry();
  Task& t = r.tasks.emplace_back();
  t.due = engine::Engine::current().clock().now() + std::max(latency, 0.0);
  t.order = r.nextOrder++;
  t.continuation = std::move(continuation);
  if (engine::kWorkerThreads) t.worker = std::thread(workerBody, std::ref(t));
}

void SimulatedSdkTasks::releaseDue() {
  Registry& r = registry();
  if (r.tasks.empty() || !engine::Engine::exists()) return;
  const double now = engine::Engine::current().clock().now();
  // A step that a continuation requests waits for a later release.
  const std::uint64_t requestedBefore = r.nextOrder;
  while (true) {
    auto next = r.tasks.end();
    for (auto it = r.tasks.begin(); it != r.tasks.end(); ++it)
      if (it->due <= now && it->order < requestedBefore && (next == r.tasks.end() || std::pair(it->due, it->order) < std::pair(next->due, next->order)))
        next = it;
    if (next == r.tasks.end()) return;
    Task& t = *next;
    finish(t, true);
    r.tasks.erase(next);
  }
}

void SimulatedSdkTasks::cancelAll() { registry().cancelAll(); }

std::size_t SimulatedSdkTasks::pending() { return registry().tasks.size(); }

}  // namespace letterloft
