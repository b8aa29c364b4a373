// The browser build played in headless Chromium (Debian's, never a downloaded one), driven
// over its DevTools protocol by playwright-core. The page is served from a copy of
// build-web/site by web/serve.py on a free localhost port, with a remote.json of its own so
// the test sees the page read it. Everything the test knows of the game comes from the
// page's trace (?trace=1: one JSON line a console message), as a player's eyes would: it
// waits for the Game scene, touches balloons where the trace says they are to spell a word,
// checks that a second finger presses nothing, reloads and finds the progress stored, and
// looks at a screenshot.
//
//   node --test tests/web/browser_test.mjs       (scripts/test runs it after scripts/web build)
// Settings: LETTERLOFT_WEB_SITE (default build-web/site), CHROMIUM (default: chromium on PATH),
// LETTERLOFT_WEB_ISOLATION=0 serves the page without the cross-origin isolation headers (it
// then runs the program without threads; with them, the one with threads),
// LETTERLOFT_WEB_MEASURE=1 also prints the page's size and speed figures (transfer, first
// frame, frame time and WebGL draw calls of a full field; LETTERLOFT_WEB_MEASURE_RATES picks the
// start's CPU throttling rates (0: the start is not timed), LETTERLOFT_WEB_MEASURE_FIELDS which full fields are timed, of
// shared (the pictures and letters drawn from one shared texture, the default), unshared (each
// from its own, ?sprites=0) and unqueued (nor SDL's drawing queue, ?batching=0 as well);
// default shared,unshared).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

// import.meta.dirname needs Node.js 20.11; Debian 12 ships 18.
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(root, process.env.LETTERLOFT_WEB_SITE || 'build-web/site');
const measuring = process.env.LETTERLOFT_WEB_MEASURE === '1';
const isolated = process.env.LETTERLOFT_WEB_ISOLATION !== '0';
// A value the game's default would not give, so the trace shows remote.json was read.
const REMOTE_SCALE = '0.71';
// The browser's language, which the game follows at a first start: a Turkish phone's (the
// game's own first language; its tutorial word is the one the touches spell).
const LOCALE = 'tr-TR';

let folder, server, browser, context, page;
const lines = [];  // the main page's trace, across reloads, in order

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (Debian package chromium; or set CHROMIUM)');
}

function startServer(dir) {
  return new Promise((ok, fail) => {
    const child = spawn('python3', [join(root, 'web/serve.py'), '--port', '0', ...(isolated ? [] : ['--no-isolation']), dir],
                        { env: { ...process.env, LETTERLOFT_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    child.on('error', fail);
    child.on('exit', (code) => fail(new Error(`web/serve.py exited with ${code}`)));
    child.stdout.on('data', (chunk) => {
      const m = /serve: (http:\/\/127\.0\.0\.1:\d+\/)/.exec(chunk.toString());
      if (m) ok({ child, url: m[1] });
    });
  });
}

// Waits until a trace line from index `from` on matches; returns its index.
async function waitFor(match, { from = 0, timeout = 30000, what = 'a trace line', trace = lines } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    for (let i = from; i < trace.length; ++i) if (match(trace[i])) return i;
    if (Date.now() > end) throw new Error(`no ${what} within ${timeout / 1000} s`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// Asks the page for a fresh "places" line and returns it.
async function places(on = page, trace = lines) {
  const from = trace.length;
  await on.evaluate(() => Module._letterloft_trace_places());
  return trace[await waitFor((l) => l.kind === 'places', { from, what: 'places line', trace })];
}

// Touches balloons where the trace places them until a word is found; the letters touched
// and the index of the found-word event.
async function spell(on = page, trace = lines) {
  const spelt = [];
  const deadline = Date.now() + 60000;
  for (;;) {
    const found = trace.findIndex((l) => l.kind === 'event' && l.name === 'WordController.onWordFound');
    if (found >= 0) return { spelt, found };
    assert.ok(Date.now() < deadline, `no word found within 60 s (touched ${spelt.join('')})`);
    const p = await places(on, trace);
    if (!p.next) {
      await new Promise((r) => setTimeout(r, 100));
      continue;
    }
    const from = trace.length;
    await on.touchscreen.tap(p.next.x, p.next.y);
    // The balloon pops, or (it moved away meanwhile) a fresh look decides again.
    const popped = await waitFor((l) => l.kind === 'pop' && l.name === p.next.name,
                                 { from, timeout: 1500, what: 'pop', trace }).catch(() => -1);
    if (popped >= 0) spelt.push(p.next.letter);
  }
}

// Until balloons are there to touch, does what a player does to get on: resumes a
// power-up's announcement, closes an ad, taps a tutorial panel away (they take a tap from
// 2 s after they open). Returns the last places line.
async function clearTheWay(on = page, trace = lines, timeout = 20000) {
  const end = Date.now() + timeout;
  let p = await places(on, trace);
  while (!p.balloons.length && Date.now() < end) {
    const button = p.buttons.find((b) => b.name === 'PowerUpResumeButton' || b.name === 'AdCloseButton');
    const opened = new Set();
    for (const l of trace) if (l.kind === 'tutorial') (l.op === 'opened' ? opened.add(l.name) : opened.delete(l.name));
    if (button) await on.touchscreen.tap(button.x, button.y);
    else if (opened.size && p.empty) await on.touchscreen.tap(p.empty.x, p.empty.y);
    await new Promise((r) => setTimeout(r, 500));
    p = await places(on, trace);
  }
  return p;
}

// Trace lines of a page's console, as they come.
function collect(on, trace) {
  on.on('console', (m) => {
    if (m.type() !== 'log') return;
    try {
      const line = JSON.parse(m.text());
      if (line && typeof line.kind === 'string') trace.push(line);
    } catch { /* not a trace line */ }
  });
  on.on('pageerror', (e) => trace.push({ kind: 'pageerror', text: e.message }));
}

// A page of its own in a fresh profile (a new player), or in `inContext`; `init` runs in
// the page before any of its scripts (to make IndexedDB fail, say).
// `noWorker` keeps the service worker out (requests it answers are not routed by the test).
async function freshPage({ viewport = { width: 390, height: 844 }, scale = 2, init, inContext, noWorker } = {}) {
  const ctx = inContext || await browser.newContext({ viewport, deviceScaleFactor: scale, isMobile: true, hasTouch: true, locale: LOCALE,
                                                      ...(noWorker ? { serviceWorkers: 'block' } : {}) });
  const on = await ctx.newPage();
  const trace = [];
  collect(on, trace);
  if (init) await on.addInitScript(init);
  return { ctx, on, trace };
}

async function openOn(on, trace) {
  const from = trace.length;
  await on.goto(`${server.url}?trace=1`);
  return waitFor((l) => l.kind === 'scene' && l.name === 'Game', { from, what: 'Game scene', trace });
}

// The band's text as the player sees it ('' when it is hidden).
function bandText(on) {
  return on.evaluate(() => {
    const band = document.getElementById('band');
    return band && getComputedStyle(band).display !== 'none' ? band.textContent : '';
  });
}

async function waitForBand(on, match, what) {
  const end = Date.now() + 20000;
  for (;;) {
    const text = await bandText(on);
    if (match(text)) return text;
    if (Date.now() > end) throw new Error(`no band ${what} within 20 s (it shows '${text}')`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The stored settings file as the browser's database holds it ('' when there is none).
function storedSettings(on) {
  return on.evaluate(() => new Promise((ok, fail) => {
    const req = indexedDB.open('/data');
    req.onerror = () => fail(req.error);
    req.onsuccess = () => {
      const db = req.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return ok({}); }
      const all = {};
      const tx = db.transaction(['FILE_DATA'], 'readonly');
      const cursor = tx.objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        if (c.value.contents) all[c.key] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
      tx.oncomplete = () => { db.close(); ok(all); };
      tx.onerror = () => fail(tx.error);
    };
  }));
}

async function open() {
  const from = lines.length;
  await page.goto(`${server.url}?trace=1`);
  return waitFor((l) => l.kind === 'scene' && l.name === 'Game', { from, what: 'Game scene' });
}

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'letterloft-web-'));
  cpSync(site, folder, { recursive: true });
  const remote = JSON.parse(readFileSync(join(folder, 'remote.json'), 'utf8'));
  remote.balloon_scale = REMOTE_SCALE;
  writeFileSync(join(folder, 'remote.json'), JSON.stringify(remote));
  server = await startServer(folder);
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // This machine has no network beyond localhost: no background connections.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
           '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  });
  // A phone: portrait, two device pixels per CSS pixel, touch.
  context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, locale: LOCALE,
                                       isMobile: true, hasTouch: true });
  page = await context.newPage();
  collect(page, lines);
});

after(async () => {
  await browser?.close();
  server?.child.removeAllListeners('exit');
  server?.child.kill();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

test(`the page loads the game (${isolated ? 'with' : 'without'} threads), reads remote.json and reaches the Game scene`, async () => {
  await open();
  assert.ok(!lines.some((l) => l.kind === 'pageerror'), 'no script error');
  const kinds = lines.filter((l) => l.kind === 'scene').map((l) => l.name);
  assert.deepEqual(kinds, ['Loading', 'Game']);
  const started = lines.find((l) => l.kind === 'page' && l.op === 'started');
  assert.equal(started?.threads, isolated, 'threads exactly where the page has shared memory');
  // The spawner reads it as it starts, which may be a frame after the scene's line.
  const scale = lines[await waitFor((l) => l.kind === 'remote' && l.key === 'balloon_scale',
                                    { what: 'the spawner reading balloon_scale', timeout: 10000 })];
  assert.equal(scale.value, REMOTE_SCALE, 'the spawner read the value served in remote.json');
  if (measuring) {
    const ms = await page.evaluate(() => window.letterloftFirstFrameMs);
    console.log(`measure: first frame ${ms.toFixed(0)} ms after navigation`);
  }
});

// The first launch opens the write tutorial, which starts the first game itself.
test('touching balloons where the trace places them spells a word', async () => {
  await waitFor((l) => l.kind === 'event' && l.name === 'GameManager.onNewGame', { what: 'new game' });
  const { spelt, found } = await spell();
  assert.equal(lines[found].arg, spelt.join(''), 'the word found is the letters touched');
  await waitFor((l) => l.kind === 'sound' && l.name === 'CorrectWord', { what: 'the found word\'s sound' });
  const pops = lines.filter((l) => l.kind === 'sound' && l.name === 'BalloonPop');
  assert.equal(pops.length, spelt.length, 'a pop sound for each balloon');
});

test('the pause screen offers no quit button (a page cannot close itself), and resume goes on', async () => {
  const button = (p, name) => p.buttons.find((b) => b.name === name);
  const pause = button(await places(), 'PauseButton');
  assert.ok(pause, 'the top bar\'s pause button can be touched in play');
  let from = lines.length;
  await page.touchscreen.tap(pause.x, pause.y);
  await waitFor((l) => l.kind === 'pause' && l.op === 'opened', { from, what: 'the pause screen' });
  const shown = await places();
  assert.ok(button(shown, 'ResumeButton'), 'the pause screen shows its resume button');
  assert.equal(button(shown, 'QuitButton'), undefined, 'no quit button on the page');
  from = lines.length;
  await page.touchscreen.tap(button(shown, 'ResumeButton').x, button(shown, 'ResumeButton').y);
  await waitFor((l) => l.kind === 'pause' && l.op === 'closed', { from, what: 'the game going on' });
});

test('a second finger on a balloon presses nothing while the first is down', async () => {
  const cdp = await context.newCDPSession(page);
  const p = await clearTheWay();
  assert.ok(p.balloons.length > 0, 'balloons on the field');
  assert.ok(p.empty, 'a place where a touch meets nothing');
  const target = p.balloons[0];
  // The first finger rests where nothing takes a press.
  const first = { x: p.empty.x, y: p.empty.y, id: 1 };
  const second = { x: target.x, y: target.y, id: 2 };
  const from = lines.length;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first, second] });
  await new Promise((r) => setTimeout(r, 100));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [first] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await new Promise((r) => setTimeout(r, 500));
  const pops = lines.slice(from).filter((l) => l.kind === 'pop');
  assert.deepEqual(pops, [], 'no balloon popped');
  await cdp.detach();
});

// The page goes to the background (as when the player switches tabs): the game stops, so
// nothing more is written, and what it wrote is in IndexedDB once the last sync is done.
test('the game pauses while hidden, and its stored progress survives a reload', async () => {
  const hiddenAt = lines.length;
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const paused = await waitFor((l) => l.kind === 'page' && l.op === 'paused', { from: hiddenAt, what: 'pause' });
  const lastWrite = lines.findLastIndex((l) => l.kind === 'prefs');
  assert.ok(lastWrite >= 0, 'the game stored something');
  await waitFor((l) => l.kind === 'storage' && l.op === 'synced', { from: lastWrite, what: 'storage sync' });
  await new Promise((r) => setTimeout(r, 500));
  const frame = lines[paused].frame;
  assert.ok(!lines.slice(paused).some((l) => l.frame > frame + 1 && l.kind !== 'storage'),
            'no frame ran while hidden');
  const stored = new Map();
  for (const l of lines) if (l.kind === 'prefs') stored.set(l.key, l.value);
  assert.equal(stored.get('one_shottutorial_1'), 1, 'the write tutorial is marked as seen');

  const reloadAt = lines.length;
  await open();
  const text = await page.evaluate(() => Module.FS.readFile('/data/settings.txt', { encoding: 'utf8' }));
  const entries = new Map();
  for (const m of text.matchAll(/^(int|float|string) "((?:[^"\\]|\\.)*)" (.*)$/gm)) {
    entries.set(m[2], m[1] === 'string' ? JSON.parse(m[3]) : Number(m[3]));
  }
  for (const [key, value] of stored) {
    if (value === null) assert.ok(!entries.has(key), `${key} deleted`);
    else if (typeof value === 'number' && !Number.isInteger(value)) assert.ok(Math.abs(entries.get(key) - value) < 1e-3, key);
    else assert.equal(entries.get(key), value, key);
  }
  // A returning player: the start screen waits for play, no tutorial opens by itself.
  await waitFor((l) => l.kind === 'screen' && l.name === 'StartScreen' && l.open,
                { from: reloadAt, what: 'start screen after the reload' });
  assert.ok(!lines.slice(reloadAt).some((l) => l.kind === 'tutorial' && l.name === 'tutorial_1'),
            'the write tutorial stays closed');
});

test('the screenshot shows the game, not a blank canvas', async () => {
  const png = decodePng(await page.screenshot());
  const counts = new Map();
  for (let i = 0; i < png.pixels.length; i += 4) {
    const rgb = (png.pixels[i] << 16) | (png.pixels[i + 1] << 8) | png.pixels[i + 2];
    counts.set(rgb, (counts.get(rgb) || 0) + 1);
  }
  const total = png.width * png.height;
  const commonest = Math.max(...counts.values());
  assert.ok(counts.size > 50, `only ${counts.size} colours`);
  assert.ok(commonest < 0.9 * total, 'one colour covers nearly everything');
});

// The picture sits between bars on a landscape phone and a tablet held sideways: a finger
// lands where the trace places a balloon, so a word is spelt by touch, as in portrait.
for (const shape of [{ name: 'a landscape phone', viewport: { width: 915, height: 412 }, scale: 2.625 },
                     { name: 'a landscape tablet', viewport: { width: 1180, height: 820 }, scale: 2 }]) {
  test(`touch spells a word on ${shape.name} (picture between bars)`, async () => {
    const { ctx, on, trace } = await freshPage(shape);
    try {
      await openOn(on, trace);
      await waitFor((l) => l.kind === 'event' && l.name === 'GameManager.onNewGame', { what: 'new game', trace });
      const { spelt, found } = await spell(on, trace);
      assert.equal(trace[found].arg, spelt.join(''), 'the word found is the letters touched');
    } finally {
      await ctx.close();
    }
  });
}

// IndexedDB failing in each way a browser can make it fail. The game plays on in every
// case; the band says what happened; a failed save is tried again and, once the database
// takes writes again, the band goes.
const failures = {
  // put() refused at once, as a browser over its quota may.
  quota: () => {
    const put = IDBObjectStore.prototype.put;
    window.letterloftFail = true;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.letterloftFail) throw new DOMException('the quota is used up', 'QuotaExceededError');
      return put.apply(this, args);
    };
  },
  // The write's transaction aborted after it began (a quota reached while it commits).
  aborted: () => {
    const put = IDBObjectStore.prototype.put;
    window.letterloftFail = true;
    IDBObjectStore.prototype.put = function (...args) {
      const req = put.apply(this, args);
      if (window.letterloftFail) this.transaction.abort();
      return req;
    };
  },
};
for (const [name, init] of Object.entries(failures)) {
  test(`a save that fails (${name}) shows the band and is tried again until it works`, async () => {
    const { ctx, on, trace } = await freshPage({ init });
    try {
      await openOn(on, trace);
      assert.ok(!trace.some((l) => l.kind === 'pageerror'), 'no script error');
      await waitFor((l) => l.kind === 'storage' && l.op === 'failed', { what: 'a failed save', trace });
      const text = await waitForBand(on, (t) => t.includes('kaydedilemiyor'), 'saying progress is not saved');
      if (name === 'quota') assert.match(text, /QuotaExceededError/);
      const from = trace.length;
      await on.evaluate(() => { window.letterloftFail = false; });
      await waitFor((l) => l.kind === 'storage' && l.op === 'synced', { from, what: 'a save tried again', trace });
      await waitForBand(on, (t) => t === '', 'gone');
      const stored = await storedSettings(on);
      assert.match(stored['/data/settings.txt'] || '', /^letterloft-prefs 1/, 'the settings reached the database');
    } finally {
      await ctx.close();
    }
  });
}

test('without IndexedDB the game plays and says progress will not be kept', async () => {
  const { ctx, on, trace } = await freshPage({ init: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } });
  try {
    await openOn(on, trace);
    assert.ok(!trace.some((l) => l.kind === 'pageerror'), 'no script error');
    await waitForBand(on, (t) => t.includes('saklamıyor'), 'saying nothing is kept');
    await waitFor((l) => l.kind === 'event' && l.name === 'GameManager.onNewGame', { what: 'new game', trace });
    await spell(on, trace);
    assert.ok(!trace.some((l) => l.kind === 'storage' && l.op === 'failed'), 'nothing tried in vain');
  } finally {
    await ctx.close();
  }
});

// A returning player whose database cannot be opened at one start (a refused open, a
// broken profile): that start plays from defaults and never writes over the stored
// progress; the next good start finds it whole.
test('a start that cannot read the stored progress never writes over it', async () => {
  const { ctx, on, trace } = await freshPage();
  try {
    await openOn(on, trace);
    await waitFor((l) => l.kind === 'prefs' && l.key === 'one_shottutorial_1', { what: 'tutorial stored', trace });
    await waitFor((l) => l.kind === 'storage' && l.op === 'synced', { what: 'a save', trace });
    await new Promise((r) => setTimeout(r, 500));
    const before = (await storedSettings(on))['/data/settings.txt'];
    assert.match(before, /one_shottutorial_1/);
    await on.close();

    const failing = await freshPage({ inContext: ctx, init: () => {
      IDBFactory.prototype.open = function () {
        const req = { result: undefined, error: new DOMException('refused', 'UnknownError') };
        setTimeout(() => req.onerror && req.onerror({ preventDefault() {} }), 10);
        return req;
      };
    } });
    await openOn(failing.on, failing.trace);
    assert.ok(!failing.trace.some((l) => l.kind === 'pageerror'), 'no script error');
    await waitForBand(failing.on, (t) => t.includes('okunamadı'), 'saying the progress was not read');
    // A new player's start: the tutorial opens and writes, and those writes go nowhere.
    await waitFor((l) => l.kind === 'prefs', { what: 'a write', trace: failing.trace });
    await waitFor((l) => l.kind === 'storage' && l.op === 'failed', { what: 'a refused save', trace: failing.trace });
    await failing.on.close();

    const again = await freshPage({ inContext: ctx });
    await openOn(again.on, again.trace);
    assert.equal((await storedSettings(again.on))['/data/settings.txt'], before, 'the stored progress as it was');
    await waitFor((l) => l.kind === 'screen' && l.name === 'StartScreen' && l.open, { what: 'a returning player\'s start', trace: again.trace });
  } finally {
    await ctx.close();
  }
});

// A settings file damaged in the database is moved aside (kept beside, as on the desktop)
// and the game starts from defaults with a notice; a remote.json that does not parse is
// logged and the game keeps its defaults, with no page error in either case.
test('a damaged stored settings file and a damaged remote.json do not stop the page', async () => {
  const { ctx, on, trace } = await freshPage({ noWorker: true });
  try {
    await on.route('**/remote.json', (route) => route.fulfill({ contentType: 'application/json', body: '{"balloon_scale": "0.5",}' }));
    // Any page of the site's origin: it puts the damaged file where the game keeps its own.
    await on.goto(`${server.url}manifest.webmanifest`);
    await on.evaluate(() => new Promise((ok, fail) => {
      const req = indexedDB.open('/data', 21);
      req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      req.onerror = () => fail(req.error);
      req.onsuccess = () => {
        const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
        const now = new Date();
        tx.objectStore('FILE_DATA').put({ timestamp: now, mode: 0o40777 }, '/data');
        tx.objectStore('FILE_DATA').put({ timestamp: now, mode: 0o100666,
                                          contents: new TextEncoder().encode('letterloft-prefs 1\nint "level" 7\nend 5\n') }, '/data/settings.txt');
        tx.oncomplete = () => { req.result.close(); ok(); };
        tx.onerror = () => fail(tx.error);
      };
    }));
    const warnings = [];
    on.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    await openOn(on, trace);
    assert.ok(!trace.some((l) => l.kind === 'pageerror'), 'no script error');
    await waitForBand(on, (t) => t.includes('bozuktu'), 'telling the settings were damaged');
    assert.ok(warnings.some((w) => /malformed/.test(w)), 'the log says the file was moved aside');
    assert.ok(warnings.some((w) => /remote\.json/.test(w)), 'the log names remote.json');
    const scale = trace.find((l) => l.kind === 'remote' && l.key === 'balloon_scale');
    assert.notEqual(scale?.value, '0.5', 'nothing of the damaged remote.json is used');
    // A new player's start, and the damaged file kept beside the new one in the database.
    await waitFor((l) => l.kind === 'event' && l.name === 'GameManager.onNewGame', { what: 'new game', trace });
    await waitFor((l) => l.kind === 'storage' && l.op === 'synced', { what: 'a save', trace });
    await new Promise((r) => setTimeout(r, 500));
    const stored = await storedSettings(on);
    const aside = Object.keys(stored).filter((k) => k.startsWith('/data/settings.txt.corrupt-'));
    assert.equal(aside.length, 1, 'the damaged file moved aside');
    assert.match(stored[aside[0]], /int "level" 7/);
    assert.doesNotMatch(stored['/data/settings.txt'] || '', /"level" 7/);
  } finally {
    await ctx.close();
  }
});

// The main page still runs: a second tab of the same browser says the game is open
// elsewhere and starts nothing; once the first closes, the second starts the game.
test('a second tab says the game is open elsewhere and starts only when the first closes', async () => {
  const second = await freshPage({ inContext: context });
  await second.on.goto(`${server.url}?trace=1`);
  await second.on.waitForFunction(() => document.getElementById('note-text').textContent.includes('başka bir sekmede'), null, { timeout: 15000 });
  await new Promise((r) => setTimeout(r, 1500));
  assert.ok(!second.trace.some((l) => l.kind === 'page' || l.kind === 'prefs'), 'nothing of the game ran in the second tab');
  const settingsBefore = await page.evaluate(() => Module.FS.readFile('/data/settings.txt', { encoding: 'utf8' }));
  await page.close();
  await waitFor((l) => l.kind === 'scene' && l.name === 'Game', { what: 'Game scene in the second tab', trace: second.trace });
  const read = await second.on.evaluate(() => Module.FS.readFile('/data/settings.txt', { encoding: 'utf8' }));
  assert.equal(read, settingsBefore, 'the second tab found the first one\'s progress');
  page = second.on;
  lines.length = 0;
  lines.push(...second.trace);
  second.on.removeAllListeners('console');
  collect(page, lines);
});

// After the first visit the service worker holds the page, the program and the game's
// files: with the network gone, a reload reaches the Game scene (remote.json is then
// missing and the game keeps its defaults).
test('the page starts offline after its first visit', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  await context.setOffline(true);
  try {
    await open();
    assert.ok(!lines.some((l) => l.kind === 'pageerror'), 'no script error');
  } finally {
    await context.setOffline(false);
  }
});

// A new build on the host (here: a changed page file and its new worker) is found at the
// next start, cached, and served from then on; the old build's cache goes.
test('a new build is picked up at the next start', async () => {
  const versionOf = (text) => /const VERSION = '([0-9a-f]+)'/.exec(text)[1];
  const before = versionOf(readFileSync(join(folder, 'sw.js'), 'utf8'));
  const manifest = JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8'));
  manifest.short_name = 'Letterloft 2';
  writeFileSync(join(folder, 'manifest.webmanifest'), JSON.stringify(manifest));
  execFileSync('python3', [join(root, 'web/make_service_worker.py'), folder]);
  const after = versionOf(readFileSync(join(folder, 'sw.js'), 'utf8'));
  assert.notEqual(after, before, 'a new version for new contents');
  await open();
  // The new worker caches the new build and, once it takes over, drops the old cache;
  // the start after that runs the new build.
  await page.waitForFunction((v) => caches.keys().then((k) => k.length === 1 && k[0] === 'letterloft-' + v), after,
                             { timeout: 30000, polling: 200 });
  await open();
  const served = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  assert.equal(served.short_name, 'Letterloft 2');
  assert.deepEqual(await page.evaluate(() => caches.keys()), [`letterloft-${after}`], 'only the new build is kept');
});

// The first download holds the default language and the fallback; another comes when the
// start screen's switch chooses it, with the page's progress bar, is stored as the choice,
// and is fetched again before the next start (from the service worker's cache), offline too.
test('a language other than the first screen\'s is fetched when chosen, kept, and found offline at the next start', async () => {
  const { ctx, on, trace } = await freshPage();
  const fetched = [];
  ctx.on('requestfinished', async (r) => {
    if (!/\/languages\//.test(r.url())) return;
    const answer = await r.response();
    fetched.push({ url: r.url(), worker: r.serviceWorker() !== null, fromWorker: !!(answer && answer.fromServiceWorker()) });
  });
  try {
    // The first start goes straight into the tutorial's game; the next shows the start screen.
    await openOn(on, trace);
    const begun = await waitFor((l) => l.kind === 'event' && l.name === 'GameManager.onNewGame', { what: 'new game', trace });
    await waitFor((l) => l.kind === 'storage' && l.op === 'synced', { from: begun, what: 'the first game stored', trace });
    await on.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await openOn(on, trace);
    const pageFetched = () => fetched.filter((f) => !f.worker);
    assert.deepEqual(pageFetched(), [], 'no other language is fetched for the first screen');
    const stored = () => on.evaluate(() => Module.FS.readFile('/data/settings.txt', { encoding: 'utf8' }));
    const hasWords = (code) => on.evaluate((code) => Module.FS.analyzePath(`/letterloft/share/letterloft/languages/${code}/words.txt`).exists, code);
    assert.equal(await hasWords('de-de'), false, 'the pack holds no German word list');
    // tr-tr is the first screen's; the switch goes on to the next code, wrapping round: de-de.
    let p = await places(on, trace);
    const deadline = Date.now() + 20000;
    while (!p.buttons.some((b) => b.name === 'LanguageButton') && Date.now() < deadline) {
      await new Promise((r) => setTimeout(r, 300));
      p = await places(on, trace);
    }
    const button = p.buttons.find((b) => b.name === 'LanguageButton');
    assert.ok(button, 'the start screen\'s language switch can be touched');
    const from = trace.length;
    await on.touchscreen.tap(button.x, button.y);
    await waitFor((l) => l.kind === 'scene' && l.name === 'Game', { from, what: 'the game in the new language', trace, timeout: 30000 });
    assert.equal(await hasWords('de-de'), true, 'the German word list came');
    assert.ok(pageFetched().some((f) => f.url.endsWith('/languages/de-de/words.txt')), 'fetched as its own files');
    await on.waitForFunction(() => Module.FS.readFile('/data/settings.txt', { encoding: 'utf8' }).includes('"de-de"'), null, { timeout: 10000 });
    // The next start, offline: the stored choice's files come from the worker's cache
    // before the game starts, and the game starts in it.
    await on.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    await ctx.setOffline(true);
    fetched.length = 0;
    await openOn(on, trace);
    assert.equal(await hasWords('de-de'), true, 'the stored language was fetched before the start');
    assert.ok(pageFetched().every((f) => f.fromWorker), 'from the service worker\'s cache');
    assert.ok((await stored()).includes('"de-de"'), 'still the stored choice');
    assert.ok(!trace.some((l) => l.kind === 'pageerror'), 'no script error');
  } finally {
    await ctx.setOffline(false);
    await ctx.close();
  }
});

// The phone the figures are for: 412 x 915 CSS pixels at 2.625 device pixels each, touch.
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, locale: LOCALE };

// The page's own frames over `ms`: the intervals between animation frames (p50, p95, how
// many took longer than 1.5 display frames, i.e. dropped one) and the frames per second.
function frameTimes(on, ms) {
  return on.evaluate((ms) => new Promise((ok) => {
    const times = [];
    const start = performance.now();
    // Frames in which the page drew (made a WebGL draw call, when they are counted): a
    // frame whose picture has not changed is not drawn again.
    let drawn = 0, draws = window.letterloftGl ? window.letterloftGl.draws : 0;
    function tick(t) {
      times.push(t);
      if (window.letterloftGl && window.letterloftGl.draws !== draws) {
        drawn += 1;
        draws = window.letterloftGl.draws;
      }
      if (t - start < ms) requestAnimationFrame(tick);
      else {
        const d = times.slice(1).map((x, i) => x - times[i]).sort((a, b) => a - b);
        const at = (q) => d[Math.min(d.length - 1, Math.floor(q * d.length))];
        ok({ fps: (d.length * 1000) / (times[times.length - 1] - times[0]), p50: at(0.5), p95: at(0.95),
             dropped: d.filter((x) => x > 1.5 * (1000 / 60)).length, frames: d.length, drawn });
      }
    }
    requestAnimationFrame(tick);
  }), ms);
}

test('size and speed figures', { skip: !measuring }, async () => {
  const say = (text) => console.log(`measure: ${text}`);
  // First and second visit (fresh profile, then the same one again) and the start's
  // times, at 1x, 4x and 6x CPU throttling.
  for (const rate of (process.env.LETTERLOFT_WEB_MEASURE_RATES || '1,4,6').split(',').map(Number).filter((r) => r > 0)) {
    const ctx = await browser.newContext(PHONE);
    // The page's own requests, and the service worker's (its first install), apart;
    // bodies as sent (compressed), a 304's none.
    let bytes = 0, requests = 0, workerBytes = 0, workerRequests = 0, unchanged = 0;
    ctx.on('requestfinished', async (r) => {
      const worker = r.serviceWorker() !== null;
      if (worker) workerRequests += 1; else requests += 1;
      try {
        const answer = await r.response();
        if (answer && answer.status() === 304) { unchanged += 1; return; }
        if (answer && answer.fromServiceWorker()) return;
        const z = await r.sizes();
        if (worker) workerBytes += Math.max(0, z.responseBodySize); else bytes += Math.max(0, z.responseBodySize);
      } catch { /* the page went */ }
    });
    for (const visit of ['first', 'second']) {
      const on = await ctx.newPage();
      const trace = [];
      collect(on, trace);
      const cdp = await ctx.newCDPSession(on);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      bytes = 0; requests = 0; workerBytes = 0; workerRequests = 0; unchanged = 0;
      const t0 = Date.now();
      await on.goto(`${server.url}?trace=1`);
      await waitFor((l) => l.kind === 'scene' && l.name === 'Game', { what: 'Game scene', trace, timeout: 120000 });
      const game = Date.now() - t0;
      const first = await on.evaluate(() => window.letterloftFirstFrameMs);
      if (visit === 'first') await on.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
      await new Promise((r) => setTimeout(r, 1500));
      const memory = await on.evaluate(() => ({ heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
                                               wasm: Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0 }));
      say(`${rate}x ${visit} visit: page ${(bytes / 1e6).toFixed(3)} MB in ${requests} requests, service worker ${(workerBytes / 1e6).toFixed(3)} MB in ${workerRequests}, ${unchanged} answered 304; first frame ${first.toFixed(0)} ms, Game scene ${game} ms; wasm memory ${(memory.wasm / 1048576).toFixed(0)} MiB, JS heap ${(memory.heap / 1048576).toFixed(1)} MiB`);
      await cdp.detach();
      await on.close();
    }
    await ctx.close();
  }
  // A full field at the phone's density: after the tutorial's word no one plays, and the
  // pile grows until it nearly reaches the thorn; the frames are timed at 1x, 4x and 6x,
  // with the pictures and letters drawn from one shared texture, each from its own, and
  // (each from its own) without SDL's drawing queue (one draw call for a run of items of
  // one texture).
  for (const kind of (process.env.LETTERLOFT_WEB_MEASURE_FIELDS || 'shared,unshared').split(',')) {
    const query = { shared: '', unshared: '&sprites=0', unqueued: '&sprites=0&batching=0' }[kind];
    assert.notEqual(query, undefined, `LETTERLOFT_WEB_MEASURE_FIELDS: ${kind} is none of shared, unshared, unqueued`);
    await fullField(kind, query, say);
  }
});

async function fullField(kind, query, say) {
  // At the phone's own 2.625, then at the page's cap (2 device pixels a CSS pixel), at 1.5
  // and at 1 (how much of the frame's time the pixels take: the fill rate of the software
  // GPU). A field whose pile reaches the thorn stops moving (the game is over): the
  // settings left are timed on a field filled again.
  const settings = [[4, 2.625], [1, 2.625], [6, 2.625], [4, 2], [1, 2], [6, 2], [4, 1.5], [4, 1], [1, 1]];
  const left = kind === 'shared' ? settings : settings.slice(0, 3);
  for (let fills = 0; left.length > 0 && fills < 4; ++fills) {
    const { ctx, on, trace, cdp } = await filledField(query);
    const over = () => trace.some((l) => l.kind === 'event' && l.name === 'GameManager.onGameOver');
    while (left.length > 0 && !over()) {
      const [rate, cap] = left[0];
      await cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await on.evaluate((cap) => { window.letterloftPixelRatioCap = cap; window.dispatchEvent(new Event('resize')); }, cap);
      await new Promise((r) => setTimeout(r, 1000));
      const gl0 = await on.evaluate(() => ({ ...window.letterloftGl }));
      const f = await frameTimes(on, 4000);
      const gl1 = await on.evaluate(() => ({ ...window.letterloftGl }));
      if (over()) break;
      left.shift();
      // LETTERLOFT_WEB_MEASURE_SHOTS=DIR keeps a picture of each field timed, for a look.
      if (process.env.LETTERLOFT_WEB_MEASURE_SHOTS)
        await on.screenshot({ path: join(process.env.LETTERLOFT_WEB_MEASURE_SHOTS, `${kind}-${rate}x-${cap}.png`) });
      const from = trace.length;
      await on.evaluate(() => Module._letterloft_trace_frames());
      const g = trace[await waitFor((l) => l.kind === 'frames', { from, trace })];
      const canvas = await on.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      say(`${kind} full field (${g.balloons} balloons, canvas ${canvas[0]}x${canvas[1]}, pixel ratio ${cap}) at ${rate}x: ${f.fps.toFixed(1)} fps, frame interval p50 ${f.p50.toFixed(1)} ms, p95 ${f.p95.toFixed(1)} ms, ${f.dropped} of ${f.frames} dropped, ${f.drawn} drawn; the game's own time a frame median ${g.median_ms} ms, slowest ${g.slowest_ms} ms; WebGL a drawn frame ${((gl1.draws - gl0.draws) / Math.max(1, f.drawn)).toFixed(1)} draw calls, ${((gl1.uploads - gl0.uploads) / Math.max(1, f.drawn)).toFixed(1)} vertex uploads`);
    }
    await ctx.close();
  }
}

// A page whose field has filled: after the tutorial's word no one plays, and the pile grows
// until it nearly reaches the thorn.
async function filledField(query) {
  const ctx = await browser.newContext(PHONE);
  const on = await ctx.newPage();
  // WebGL's draw calls and vertex uploads, counted as the page makes them.
  await on.addInitScript(() => {
    const gl = (window.letterloftGl = { draws: 0, uploads: 0 });
    for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!type) continue;
      for (const [name, key] of [['drawArrays', 'draws'], ['drawElements', 'draws'], ['bufferData', 'uploads'], ['bufferSubData', 'uploads']]) {
        const plain = type.prototype[name];
        type.prototype[name] = function (...args) { gl[key] += 1; return plain.apply(this, args); };
      }
    }
  });
  const trace = [];
  collect(on, trace);
  {
    const from = trace.length;
    await on.goto(`${server.url}?trace=1${query}`);
    await waitFor((l) => l.kind === 'scene' && l.name === 'Game', { from, what: 'Game scene', trace });
  }
  await waitFor((l) => l.kind === 'event' && l.name === 'GameManager.onNewGame', { what: 'new game', trace });
  await spell(on, trace);
  await clearTheWay(on, trace);
  const cdp = await ctx.newCDPSession(on);
  const start = Date.now();
  let balloons = 0;
  while (Date.now() - start < 150000 && balloons < 78) {
    await new Promise((r) => setTimeout(r, 2000));
    const from = trace.length;
    await on.evaluate(() => Module._letterloft_trace_frames());
    balloons = trace[await waitFor((l) => l.kind === 'frames', { from, trace })].balloons;
    if (trace.some((l) => l.kind === 'event' && l.name === 'GameManager.onGameOver')) break;
  }
  return { ctx, on, trace, cdp };
}
