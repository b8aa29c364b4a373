/*
 * Steps a change from noted to flushed to synced, with afterFrame and finished both able to start
 * the next sync.
 */
#include "web/storage_sync.h"

#include "engine/core/log.h"

namespace letterloft::web {

void StorageSync::afterFrame(bool storeDirty, double now) {
  _now = now;
  if (_changed && !storeDirty) {
    _changed = false;
    _flushed = true;
  }
  if (!_kept || _syncing) return;
  if (_flushed || (_retry && now >= _retryAt)) begin();
}

void StorageSync::begin() {
  // The flags are set before _start because it may report back at once; a flush arriving during
  // the sync sets _flushed again, and finished() then begins another.
  _flushed = false;
  _retry = false;
  _syncing = true;
  ++_started;
  _start([this](SyncResult result) { finished(result); });
}

void StorageSync::finished(SyncResult result) {
  _syncing = false;
  if (result == SyncResult::NotKept) {
    _kept = false;
    return;
  }
  if (result == SyncResult::Failed) {
    ++_failed;
    // The file itself is intact in memory; the whole folder goes again.
    _retry = true;
    _retryAt = _now + kRetrySeconds;
    engine::Debug::LogWarning("The stored settings could not be saved in the browser's storage; trying again.");
  }
  if (_flushed) begin();
}

}  // namespace letterloft::web
