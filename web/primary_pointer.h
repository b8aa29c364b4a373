#pragma once
// Input as a phone game expects it: one pointer. Wraps a back-end and drops every pointer
// event of a further finger (pointer ids above 0), so a second finger on the glass neither
// presses nor moves anything while the first is down; the first finger (or the mouse) and
// everything else passes unchanged, in order.
#include <vector>

#include "engine/input/input_events.h"

namespace letterloft::web {

class PrimaryPointerInput final : public engine::InputBackend {
 public:
  // `source` must outlive this.
  explicit PrimaryPointerInput(engine::InputBackend& source) : _source(source) {}

  void poll(std::vector<engine::RawInput>& out) override;
  // Removes the further fingers' events from `inputs` (what poll does to the source's).
  static void keepPrimary(std::vector<engine::RawInput>& inputs, std::size_t from = 0);

 private:
  engine::InputBackend& _source;
};

}  // namespace letterloft::web
