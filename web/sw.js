// The page's service worker: the game starts without a network once it has been opened.
// On its first visit the page installs this worker, which puts the page, the program this
// browser runs and the game's files into a cache named after the build; from then on every
// start is served from that cache. A new build has a new worker (its name list and version
// below are written by web/make_service_worker.py), which the browser finds at the next
// start: it caches the new files, takes over and drops the old cache, so the start after
// it runs the new build. remote.json is never cached: it comes from the network or not at
// all (the game then keeps its defaults). The word lists of languages other than the first
// screen's (languages/<code>/) are fetched only when a player chooses one, and kept then.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'letterloft-' + VERSION;
// Files every page needs, and each program's own.
const SHARED = @SHARED@;
const PLAIN = @PLAIN@;
const THREADS = @THREADS@;

self.addEventListener('install', (event) => {
  // The same choice the page makes: the program with threads only with shared memory.
  const threads = self.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function';
  const files = ['./'].concat(SHARED, threads ? THREADS : PLAIN);
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('letterloft-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin || url.pathname.endsWith('/remote.json')) return;
  // The page's address may carry a query (?trace=1): the cached page answers it.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then((hit) => hit || fetch(request).then((answer) => {
      if (answer.ok && url.search === '') cache.put(request, answer.clone());
      return answer;
    }))));
});
