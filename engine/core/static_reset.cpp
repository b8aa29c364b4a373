#include "engine/core/static_reset.h"

#include <vector>

namespace engine {

namespace {
// Function-local so that registrations from other files' static initialisers find the
// list constructed whatever order the files are initialised in.
std::vector<std::function<void()>>& registry() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticReset::add(std::function<void()> reset) { registry().push_back(std::move(reset)); }

// By index: a reset may register another, which may grow the list while it runs.
void StaticReset::runAll() {
  auto& resets = registry();
  for (std::size_t i = 0; i < resets.size(); ++i) {
    auto reset = resets[i];
    reset();
  }
}

}  // namespace engine
