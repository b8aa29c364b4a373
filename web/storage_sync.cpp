#include "web/storage_sync.h"

#include "engine/core/log.h"

namespace letterloft::web {

void StorageSync::afterFrame(bool storeDirty) {
  if (_changed && !storeDirty) {
    _changed = false;
    _flushed = true;
  }
  if (_flushed && !_syncing) begin();
}

void StorageSync::begin() {
  _flushed = false;
  _syncing = true;
  ++_started;
  _start([this](bool ok) { finished(ok); });
}

void StorageSync::finished(bool ok) {
  _syncing = false;
  if (!ok) {
    ++_failed;
    // Tried again with the next change: the file itself is intact in memory.
    engine::Debug::LogWarning("The stored settings could not be saved in the browser's storage.");
  }
  if (_flushed) begin();
}

}  // namespace letterloft::web
