#pragma once
// Hands the completion of one asynchronous SDK step back to the main thread. The SDK's
// continuation (on a worker thread) only calls success(); a routine on `parent` polls the
// flag once a frame and, once it is clear, runs onFinished on the main thread.
//
// Made with std::make_shared: the routine and the continuation each hold the listener,
// so a listener that is never released lives as long as its parent's routines.
#include <atomic>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "kit/no_param.h"

namespace letterloft {

class AsyncListener final : public std::enable_shared_from_this<AsyncListener> {
 public:
  explicit AsyncListener(engine::Component& parent);

  // The component whose routine polls the flag.
  engine::Ref<engine::Component> parent;
  // True while the step is outstanding; cleared (release) by success() on any thread.
  std::atomic<bool> running{false};
  // Runs once on the main thread after `running` has been cleared.
  kit::NoParam onFinished;

  // Sets `running` and starts the listening routine on `parent` (main thread).
  void startListen();
  // Any thread.
  void success();

  // The listening routine, while it polls.
  [[nodiscard]] const engine::RoutineHandle& routine() const { return _routine; }

 private:
  static engine::Routine listen(std::shared_ptr<AsyncListener> self);
  engine::RoutineHandle _routine;
};

}  // namespace letterloft
