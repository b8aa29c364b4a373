/*
 * Polls the wrapped source, then strips pointer events with a nonzero id from what it added.
 */
#include "web/primary_pointer.h"

#include <algorithm>

namespace letterloft::web {

namespace {
bool furtherFinger(const engine::RawInput& in) {
  const bool pointer = in.kind == engine::RawInputKind::PointerDown ||
                       in.kind == engine::RawInputKind::PointerUp ||
                       in.kind == engine::RawInputKind::PointerMove;
  return pointer && in.pointerId != 0;
}
}  // namespace

void PrimaryPointerInput::poll(std::vector<engine::RawInput>& out) {
  // Marks where the source starts to append, so events already in `out` are left alone.
  const std::size_t from = out.size();
  _source.poll(out);
  keepPrimary(out, from);
}

void PrimaryPointerInput::keepPrimary(std::vector<engine::RawInput>& inputs, std::size_t from) {
  // Nothing was added; this also keeps the iterator below from passing the end.
  if (from >= inputs.size()) return;
  inputs.erase(std::remove_if(inputs.begin() + static_cast<std::ptrdiff_t>(from), inputs.end(),
                              furtherFinger),
               inputs.end());
}

}  // namespace letterloft::web
