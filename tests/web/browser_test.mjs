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
// frame, frame time of a full field).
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
  context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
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
  const scale = lines.find((l) => l.kind === 'remote' && l.key === 'balloon_scale');
  assert.equal(scale?.value, REMOTE_SCALE, 'the spawner read the value served in remote.json');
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

test('size and speed figures', { skip: !measuring }, async () => {
  // A first visit in a fresh profile: what the page transfers (compressed, as served) and
  // when it draws; then, after the tutorial's word, a full field: no one plays until the
  // pile nearly reaches the thorn.
  const cold = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                          isMobile: true, hasTouch: true });
  const fresh = await cold.newPage();
  const seen = [];
  collect(fresh, seen);
  const sizes = [];
  fresh.on('requestfinished', (r) => sizes.push(r.sizes()));
  await fresh.goto(`${server.url}?trace=1`);
  await fresh.waitForFunction(() => window.letterloftFirstFrameMs !== undefined, null, { timeout: 30000 });
  console.log(`measure: first frame ${(await fresh.evaluate(() => window.letterloftFirstFrameMs)).toFixed(0)} ms after navigation (fresh profile)`);
  await waitFor((l) => l.kind === 'event' && l.name === 'GameManager.onNewGame', { what: 'new game', trace: seen });
  const bytes = (await Promise.all(sizes)).reduce((sum, z) => sum + z.responseBodySize, 0);
  console.log(`measure: transfer ${(bytes / 1e6).toFixed(2)} MB compressed in ${sizes.length} requests`);
  await spell(fresh, seen);
  await clearTheWay(fresh, seen);
  const start = Date.now();
  let best = null;
  while (Date.now() - start < 240000) {
    await new Promise((r) => setTimeout(r, 4000));
    const from = seen.length;
    await fresh.evaluate(() => Module._letterloft_trace_frames());
    const f = seen[await waitFor((l) => l.kind === 'frames', { from, trace: seen })];
    if (!best || f.balloons >= best.balloons) best = f;
    if (seen.some((l) => l.kind === 'event' && l.name === 'GameManager.onGameOver')) break;
  }
  console.log(`measure: frame ${best.median_ms} ms median, ${best.slowest_ms} ms slowest of the last ${best.count}, ${best.balloons} balloons`);
  await cold.close();
});
