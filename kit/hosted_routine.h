#pragma once
// A routine and the component that hosts it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"

namespace kit {

class HostedRoutine {
 public:
  HostedRoutine(engine::Component& host, engine::RoutineHandle routine = {})
      : _host(host), _routine(routine) {}

  // Stops the routine if the host still exists and the handle is set.
  void Stop() const {
    if (_host && _routine) _host->stopRoutine(_routine);
  }
  // Stops it without those tests (a handle of a gone host is simply inert).
  void SolidStop() const { _routine.stop(); }

  [[nodiscard]] engine::Component* host() const { return _host.get(); }
  [[nodiscard]] const engine::RoutineHandle& routine() const { return _routine; }

 private:
  friend class LateInvokeQueue;
  engine::Ref<engine::Component> _host;
  engine::RoutineHandle _routine;
};

}  // namespace kit
