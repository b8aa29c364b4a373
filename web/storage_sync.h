#pragma once
// When the browser's copy of the stored settings is brought up to date. The store writes
// its file into the page's in-memory file system at the end of any frame that changed
// something; that folder is only kept in the browser's database (IndexedDB) once it is
// synced, which is asynchronous. So after every frame whose changes the store has
// written, one sync starts; changes that come while a sync runs get another one right
// after it, so nothing that was flushed stays unsynced, and syncs never overlap.
#include <functional>

namespace letterloft::web {

class StorageSync {
 public:
  // `start` begins one sync and calls `done(ok)` when it has finished (at once or later).
  using Done = std::function<void(bool ok)>;
  explicit StorageSync(std::function<void(Done done)> start) : _start(std::move(start)) {}

  // A stored setting was written or deleted (not yet on disk).
  void noteChange() { _changed = true; }
  // After each frame, with whether the store still holds writes it has not flushed.
  void afterFrame(bool storeDirty);

  [[nodiscard]] bool syncing() const { return _syncing; }
  [[nodiscard]] int started() const { return _started; }
  [[nodiscard]] int failed() const { return _failed; }

 private:
  void begin();
  void finished(bool ok);

  std::function<void(Done)> _start;
  bool _changed = false;  // written since the last sync began
  bool _flushed = false;  // of those, flushed to the file and waiting for a sync
  bool _syncing = false;
  int _started = 0, _failed = 0;
};

}  // namespace letterloft::web
