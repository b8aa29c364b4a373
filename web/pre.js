// Runs inside the game's module before main(): the page's data folder and the program's
// path, both set up before any of the game's code reads them.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The game's files sit as an installed game has them, beside the program's own place,
  // which the game reads from /proc/self/exe.
  FS.mkdirTree('/letterloft/bin');
  FS.symlink('/letterloft/bin/letterloft', '/proc/self/exe');
  // The stored settings live in /data, kept in IndexedDB: loaded before main() runs and
  // written back after every change the game flushes (see web/storage_sync.h).
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('letterloft-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('letterloft: the browser storage could not be read (' + err + '); playing without stored progress');
    removeRunDependency('letterloft-data');
  });
});
