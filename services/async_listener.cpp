/*
 * Carries a completion from a worker thread to the main thread through one atomic flag, which
 * startListen() raises, success() clears and the polling routine watches before it invokes
 * onFinished.
 */
#include "services/async_listener.h"

#include <utility>

namespace letterloft {

AsyncListener::AsyncListener(engine::Component& parent) : parent(parent) {}

void AsyncListener::startListen() {
  // Raised before the routine starts, because a routine that found the flag clear would finish at
  // once.
  running.store(true, std::memory_order_release);
  if (engine::Component* host = parent.get()) _routine = host->startRoutine(listen(shared_from_this()));
}

void AsyncListener::success() { running.store(false, std::memory_order_release); }

engine::Routine AsyncListener::listen(std::shared_ptr<AsyncListener> self) {
  while (self->running.load(std::memory_order_acquire)) co_await engine::NextFrame{};
  self->onFinished.invoke();
}

}  // namespace letterloft
