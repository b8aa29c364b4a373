#pragma once
// When the browser's copy of the stored settings is brought up to date. The store writes
// its file into the page's in-memory file system at the end of any frame that changed
// something; that folder is only kept in the browser's database (IndexedDB) once it is
// synced, which is asynchronous. So after every frame whose changes the store has
// written, one sync starts; changes that come while a sync runs get another one right
// after it, so nothing that was flushed stays unsynced, and syncs never overlap. A sync
// that failed (the database refused, a full quota, an aborted transaction) is tried again
// with the next change, and after kRetrySeconds of frames without one.
#include <functional>

namespace letterloft::web {

// How a sync ended.
enum class SyncResult {
  Saved,      // the database holds the folder as it is now
  Failed,     // it does not: tried again
  NotKept,    // this browser keeps nothing (no IndexedDB): never tried again
};

class StorageSync {
 public:
  static constexpr double kRetrySeconds = 3;

  // `start` begins one sync and calls `done(result)` when it has finished (at once or later).
  using Done = std::function<void(SyncResult)>;
  explicit StorageSync(std::function<void(Done done)> start) : _start(std::move(start)) {}

  // A stored setting was written or deleted (not yet on disk).
  void noteChange() { _changed = true; }
  // After each frame, with whether the store still holds writes it has not flushed and
  // the page's clock (seconds).
  void afterFrame(bool storeDirty, double now = 0);

  [[nodiscard]] bool syncing() const { return _syncing; }
  [[nodiscard]] int started() const { return _started; }
  [[nodiscard]] int failed() const { return _failed; }

 private:
  void begin();
  void finished(SyncResult result);

  std::function<void(Done)> _start;
  bool _changed = false;  // written since the last sync began
  bool _flushed = false;  // of those, flushed to the file and waiting for a sync
  bool _syncing = false;
  bool _retry = false;    // the last sync failed: again at _retryAt
  bool _kept = true;      // false once the browser said it keeps nothing
  double _now = 0, _retryAt = 0;
  int _started = 0, _failed = 0;
};

}  // namespace letterloft::web
