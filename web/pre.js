// Runs inside the game's module before main(): the program's path, one game per browser
// (a second tab waits), and the page's data folder loaded from the browser's database.
//
// The data folder (/data, the stored settings) lives in memory while the game runs and is
// kept in IndexedDB: loaded before main() runs, written back whenever the game asks
// (web/storage_sync.h). The database is the one earlier versions of the page kept through
// emscripten's IDBFS (named after the folder, its file store and timestamp index), so a
// returning player's progress is found. Every failure is shown on the page and the next
// save tries again; a start that could not read the database never writes over it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The game's files sit as an installed game has them, beside the program's own place,
  // which the game reads from /proc/self/exe.
  FS.mkdirTree('/letterloft/bin');
  FS.symlink('/letterloft/bin/letterloft', '/proc/self/exe');
  // ?batching=0 draws every picture and triangle list with a draw call of its own, as SDL
  // does unless told to queue (for measuring what the queue saves).
  if (typeof location !== 'undefined' && /[?&]batching=0(&|$)/.test(location.search)) ENV.SDL_RENDER_BATCHING = '0';
  // ?sprites=0 draws each picture and letter from its own texture, not from the one they
  // share (for measuring what sharing it saves).
  if (typeof location !== 'undefined' && /[?&]sprites=0(&|$)/.test(location.search)) ENV.LETTERLOFT_GATHER_SPRITES = '0';
  FS.mkdir('/data');
  var store = Module.letterloftStore = makeStore('/data');
  var page = Module.letterloftPage || {};
  addRunDependency('letterloft-data');
  // One game per browser: a second tab (or window) waits for the first to close, and
  // never reads or writes the stored progress meanwhile.
  holdTheGame(function () {
    store.load(function () { removeRunDependency('letterloft-data'); });
  });

  function holdTheGame(then) {
    var locks = typeof navigator !== 'undefined' && navigator.locks;
    if (!locks || typeof locks.request !== 'function') return then();
    var name = 'letterloft-game';
    // The lock is held for the page's life: its promise never settles.
    var forever = function () { return new Promise(function () {}); };
    locks.request(name, { ifAvailable: true }, function (lock) {
      if (lock) {
        then();
        return forever();
      }
      if (page.elsewhere) page.elsewhere(true);
      console.warn('letterloft: the game is open in another tab; this one waits for it to close');
      locks.request(name, function () {
        if (page.elsewhere) page.elsewhere(false);
        then();
        return forever();
      });
      return undefined;
    }).catch(function (err) {
      console.warn('letterloft: the tab lock failed (' + err + '); starting anyway');
      then();
    });
  }

  function makeStore(folder) {
    var STORE = 'FILE_DATA', VERSION = 21;
    // A request that neither succeeds nor fails in this time counts as failed.
    var TIMEOUT_MS = 10000;
    var db = null;
    // 'ready': loaded (or found empty) and kept; 'unreadable': the start could not read
    // the database, so nothing is written until it is found empty; 'none': this browser
    // keeps nothing.
    var state = 'ready';
    var saved = {};  // path -> modification time last written
    var problem = '';

    function say(text) { if (page.storage) page.storage(state, text); }
    function describe(err) {
      if (!err) return 'unknown error';
      if (err.name && err.message) return err.name + ': ' + err.message;
      return String(err.name || err.message || err);
    }
    function factory() {
      try {
        return typeof indexedDB !== 'undefined' && indexedDB ? indexedDB : null;
      } catch (e) {
        return null;  // a refused access can throw on the mere look-up
      }
    }

    // Opens the database once; `done(err)`.
    function open(done) {
      if (db) return done(null);
      var idb = factory();
      if (!idb) return done(new Error('no IndexedDB'));
      var finished = false;
      var finish = function (err, result) {
        if (finished) return;
        finished = true;
        clearTimeout(timer);
        if (!err) {
          db = result;
          // Another version of the page upgrading, or the browser closing it: opened again
          // at the next save.
          db.onversionchange = function () { db.close(); db = null; };
          db.onclose = function () { db = null; };
        } else if (result) {
          try { result.close(); } catch (e) { /* gone */ }
        }
        done(err);
      };
      var timer = setTimeout(function () { finish(new Error('the database did not open in time')); }, TIMEOUT_MS);
      var req;
      try {
        req = idb.open(folder, VERSION);
      } catch (e) {
        return finish(e);
      }
      req.onupgradeneeded = function () {
        try {
          var base = req.result, tx = req.transaction;
          var files = base.objectStoreNames.contains(STORE) ? tx.objectStore(STORE) : base.createObjectStore(STORE);
          if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
        } catch (e) {
          finish(e);
        }
      };
      req.onsuccess = function () {
        var base = req.result;
        if (!base.objectStoreNames.contains(STORE)) return finish(new Error('the database has no file store'), base);
        finish(null, base);
      };
      req.onerror = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        finish(req.error || new Error('the database could not be opened'));
      };
      req.onblocked = function () { /* waits for the other page; the timeout decides */ };
    }

    // Every entry of the database: `done(err, {path: entry})`.
    function readAll(done) {
      var entries = {}, tx, finished = false;
      var finish = function (err) { if (!finished) { finished = true; done(err, entries); } };
      try {
        tx = db.transaction([STORE], 'readonly');
        var files = tx.objectStore(STORE);
        var cursor = files.openCursor();
        cursor.onsuccess = function () {
          var c = cursor.result;
          if (!c) return;
          entries[c.key] = c.value;
          c.continue();
        };
      } catch (e) {
        return finish(e);
      }
      tx.oncomplete = function () { finish(null); };
      tx.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); finish(tx.error || new Error('reading failed')); };
      tx.onabort = function () { finish(tx.error || new Error('reading was aborted')); };
    }

    function localEntries() {
      var out = {}, check = [folder];
      while (check.length) {
        var dir = check.pop();
        FS.readdir(dir).forEach(function (name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name, stat = FS.stat(path);
          if (FS.isDir(stat.mode)) check.push(path);
          out[path] = stat;
        });
      }
      return out;
    }

    function fill(entries) {
      Object.keys(entries).sort().forEach(function (path) {
        var e = entries[path];
        if (!e || path.indexOf(folder + '/') !== 0) return;
        if (FS.isDir(e.mode)) FS.mkdirTree(path, e.mode);
        else if (FS.isFile(e.mode) && e.contents) FS.writeFile(path, e.contents, { canOwn: false });
        else return;
        var t = e.timestamp instanceof Date ? e.timestamp.getTime() : Date.now();
        FS.utime(path, t, t);
        saved[path] = t;
      });
    }

    function load(done) {
      if (!factory()) {
        state = 'none';
        console.warn('letterloft: this browser keeps no IndexedDB here; the game plays, but its progress will not be kept');
        say('');
        return done();
      }
      open(function (err) {
        if (err) return unreadable(err, done);
        readAll(function (err, entries) {
          if (err) return unreadable(err, done);
          try {
            fill(entries);
          } catch (e) {
            return unreadable(e, done);
          }
          done();
        });
      });
    }

    function unreadable(err, done) {
      state = 'unreadable';
      problem = describe(err);
      console.warn('letterloft: the stored progress could not be read (' + problem +
                   '); nothing is saved over it in this session');
      say(problem);
      done();
    }

    // Writes every file of the folder that changed since the last save and removes the
    // ones that went; `done(1)` saved, `done(2)` nothing is kept here, `done(0)` failed.
    function save(done) {
      if (state === 'none') return done(2);
      open(function (err) {
        if (err) return failed(err, done);
        if (state === 'unreadable') {
          // Saved over only once it is known to hold nothing.
          return readAll(function (err, entries) {
            if (err) return failed(err, done);
            if (Object.keys(entries).length) return failed(new Error('the stored progress was not read at the start; reload the page'), done);
            state = 'ready';
            write(done);
          });
        }
        write(done);
      });
    }

    function write(done) {
      var local, tx, finished = false, now = {};
      var finish = function (err) {
        if (finished) return;
        finished = true;
        if (err) return failed(err, done);
        saved = now;
        if (problem) console.log('letterloft: the browser storage saves again');
        problem = '';
        say('');
        done(1);
      };
      try {
        local = localEntries();
        tx = db.transaction([STORE], 'readwrite');
        var files = tx.objectStore(STORE);
        Object.keys(local).sort().forEach(function (path) {
          var stat = local[path], t = stat.mtime.getTime();
          now[path] = t;
          if (saved[path] === t) return;
          var entry = { timestamp: stat.mtime, mode: stat.mode };
          if (FS.isFile(stat.mode)) entry.contents = FS.readFile(path);
          files.put(entry, path);
        });
        Object.keys(saved).forEach(function (path) { if (!(path in local)) files.delete(path); });
      } catch (e) {
        try { if (tx) tx.abort(); } catch (e2) { /* already over */ }
        return finish(e);
      }
      tx.oncomplete = function () { finish(null); };
      tx.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); finish(tx.error || (e && e.target && e.target.error) || new Error('writing failed')); };
      tx.onabort = function () { finish(tx.error || new Error('the write was aborted')); };
    }

    function failed(err, done) {
      problem = describe(err);
      // A broken connection is opened again at the next try.
      if (db && err && err.name === 'InvalidStateError') { try { db.close(); } catch (e) { /* gone */ } db = null; }
      console.warn('letterloft: saving to the browser storage failed: ' + problem);
      say(problem);
      done(0);
    }

    return {
      load: load,
      save: save,
      state: function () { return state; },
      problem: function () { return problem; },
    };
  }
});
