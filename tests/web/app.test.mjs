// The browser build as an app a person keeps on a phone, on a 19.5:9 phone at 3x, a small 16:9
// phone at 2x and a 4:3 tablet (each in one of the game's languages, so every state is seen in
// all three): the first start, a second start with the server gone (the service worker's
// cache alone), a new build taken on the next start; a blocked and a stalled file that offer
// Retry and recover; two tabs with one writer; IndexedDB missing, refusing or full with the game
// playable and the player told; the page hidden and shown again. Prints the compressed sizes
// and the second start's time with the CPU four times slower. Screenshots: build/web-test/.
//
// Run by scripts/web-test.sh (which builds the game and installs puppeteer-core first).
import { existsSync, readFileSync, statSync, unlinkSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  DEVICES, build, copyOfBuild, launch, loadingScreen, locate, newPage, noteShown, root, sceneLoaded,
  screenshot, serve, sleep, tap, trace, waitForEvent,
} from './helpers.mjs';

// The page's words, read from the page itself, so a test checks the text the player sees.
// eslint-disable-next-line no-new-func
const words = new Function(`return ${/var WORDS = (\{[\s\S]*?\n {2}\});/.exec(
  readFileSync(path.join(build, 'index.html'), 'utf8'))[1]}`)();

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
});

// From the start-up screen to the home menu: in Simplified Chinese the age-advice page follows
// the notice, and its own button enters the game.
async function reachHome(page, lang) {
  await sceneLoaded(page, 'Startup', 60);
  const home = (e) => e.event === 'scene_loaded' && e.scene === 'HomeScene';
  const end = Date.now() + 60000;
  while (!(await trace(page)).some(home)) {
    assert.ok(Date.now() < end, 'the home menu did not open within 60 s');
    // The page shows after the notice; until then a tap there finds nothing.
    if (lang === 'zh-CN') {
      const where = await locate(page, 'AgeCanvas/Page/Enter');
      if (!where.error) await page.touchscreen.tap(where.x, where.y);
    }
    await sleep(500);
  }
}

// Starts the game on the page and plays to the home menu (agreeing to the policy on a first start).
async function toHome(page, address, lang, { firstStart }) {
  await page.goto(`${address}?trace&lang=${lang}`, { waitUntil: 'domcontentloaded' });
  await sceneLoaded(page, 'Startup', 60);
  if (firstStart) await tap(page, 'PolicyPanel/Panel/Agree', /Agree/);
  await reachHome(page, lang);
}

// Whether this start asked for the policy again (a touch on its panel).
async function askedConsent(page) {
  return (await trace(page)).some((e) => e.event === 'touch' && /Policy|Agree/.test(e.hit ?? ''));
}

// Waits until the data folder's copies to IndexedDB have all ended.
async function copied(page, seconds = 15) {
  const end = Date.now() + seconds * 1000;
  let state;
  do {
    state = await page.evaluate(() => Module.tessSyncState());
    if (!state.pending && state.copies > 0) return state;
    await sleep(100);
  } while (Date.now() < end);
  assert.fail(`the data folder was not copied: ${JSON.stringify(state)}`);
}

async function frameOf(page) {
  return page.evaluate(() => Module.ccall('tess_frame', 'number', [], []));
}

test('the server sends each file compressed, with the cache headers it needs', async () => {
  const server = await serve();
  const index = readFileSync(path.join(build, 'index.html'), 'utf8');
  const wasmHash = /"name":"tessarine.wasm","size":\d+,"hash":"(\w+)"/.exec(index)[1];
  const get = (file, encoding) => new Promise((resolve, reject) => {
    http.get(`${server.address}${file}`, { headers: encoding ? { 'Accept-Encoding': encoding } : {} }, (res) => {
      let size = 0;
      res.on('data', (c) => { size += c.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, size }));
    }).on('error', reject);
  });
  const cases = [
    { file: `tessarine.wasm?v=${wasmHash}`, accept: 'gzip, deflate, br', encoding: 'br', cache: /immutable/, type: 'application/wasm' },
    { file: `tessarine.wasm?v=${wasmHash}`, accept: 'gzip', encoding: 'gzip', cache: /immutable/, type: 'application/wasm' },
    { file: `tessarine.wasm?v=${wasmHash}`, accept: '', encoding: undefined, cache: /immutable/, type: 'application/wasm' },
    // An address whose hash is not the file's (an older build's) is never kept.
    { file: 'tessarine.wasm?v=0000000000000000', accept: 'br', encoding: 'br', cache: /^no-cache$/, type: 'application/wasm' },
    { file: '', accept: 'br', encoding: 'br', cache: /^no-cache$/, type: 'text/html; charset=utf-8' },
    { file: 'sw.js', accept: 'gzip', encoding: 'gzip', cache: /^no-cache$/, type: 'text/javascript; charset=utf-8' },
    { file: 'manifest.webmanifest', accept: 'br', encoding: 'br', cache: /^no-cache$/, type: 'application/manifest+json' },
    { file: 'icon-192.png', accept: 'br', encoding: undefined, cache: /^no-cache$/, type: 'image/png' },
  ];
  try {
    for (const c of cases) {
      const answer = await get(c.file, c.accept);
      assert.equal(answer.status, 200, c.file);
      assert.equal(answer.headers['content-encoding'], c.encoding, `${c.file} with "${c.accept}"`);
      assert.match(answer.headers['cache-control'], c.cache, c.file);
      assert.equal(answer.headers['content-type'], c.type, c.file);
      assert.equal(Number(answer.headers['content-length']), answer.size, c.file);
    }
    for (const file of ['../README.md', '.hidden', 'nothing.js']) {
      assert.equal((await get(file, '')).status, 404, file);
    }
  } finally {
    await server.stop();
  }
  // What a first visit downloads, in each encoding.
  const first = ['index.html', 'sw.js', 'manifest.webmanifest', 'icon-192.png', 'tessarine.js', 'tessarine.wasm', 'tessarine.data'];
  const size = (f) => statSync(path.join(build, f)).size;
  const variant = (f, ending) => { try { return size(f + ending); } catch { return size(f); } };
  const total = (fn) => first.reduce((sum, f) => sum + fn(f), 0);
  const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;
  console.log(`Browser build, a first visit: ${mb(total(size))} uncompressed, ${mb(total((f) => variant(f, '.gz')))} gzip, ${mb(total((f) => variant(f, '.br')))} brotli`);
  assert.ok(total((f) => variant(f, '.gz')) <= 2.5e6, 'a first visit downloads more than 2.5 MB with gzip');
});

for (const device of DEVICES) {
  const say = words[device.lang];
  const shot = (page, what) => screenshot(page, `${device.name}-${device.lang}-${what}.png`);

  test(`${device.name} (${device.lang}): first start, offline second start, an update`, async () => {
    const folder = copyOfBuild();
    let server = await serve(folder);
    const context = await browser.createBrowserContext();
    const page = await newPage(context, device);
    try {
      await toHome(page, server.address, device.lang, { firstStart: true });
      await copied(page);
      // The service worker has taken the page over and kept the build.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      const kept = await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('tessarine-')));
      assert.equal(kept.length, 1, `caches: ${kept}`);
      await sleep(1000);
      await shot(page, 'home');

      // No server at all: the second start comes from the cache alone, CPU four times slower.
      await server.stop();
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      const started = Date.now();
      await page.goto(`${server.address}?trace&lang=${device.lang}`, { waitUntil: 'domcontentloaded' });
      await sceneLoaded(page, 'Startup', 60);
      const picture = (Date.now() - started) / 1000;
      await reachHome(page, device.lang);
      const seconds = (Date.now() - started) / 1000;
      const marks = await page.evaluate(() => JSON.stringify(performance.getEntriesByType('mark').map((m) => [m.name, Math.round(m.startTime)])));
      console.log(`${device.name}: a second start offline, CPU 4x slower: the start-up screen after ${picture.toFixed(2)} s, the home menu after ${seconds.toFixed(2)} s (the start-up screen's notice stays ${2} s) ${marks}`);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      assert.equal(await askedConsent(page), false, 'the consent was asked again');
      await sleep(1000);
      await shot(page, 'offline-start');

      // A new build on the server: the next start still plays the kept one, and installs the
      // new one behind it; the start after that plays the new build and says so, once.
      const version = /"version":"(\w+)"/.exec(readFileSync(path.join(folder, 'index.html'), 'utf8'))[1];
      const next = 'f'.repeat(16);
      for (const f of ['index.html', 'sw.js']) {
        writeFileSync(path.join(folder, f), readFileSync(path.join(folder, f), 'utf8').replace(version, next));
        // The precompressed copies would still be the old build's.
        for (const e of ['.gz', '.br']) if (existsSync(path.join(folder, f + e))) unlinkSync(path.join(folder, f + e));
      }
      server = await serve(folder, server.port);
      await page.goto(`${server.address}?trace&lang=${device.lang}`, { waitUntil: 'domcontentloaded' });
      await reachHome(page, device.lang);
      assert.equal(await noteShown(page), null, 'an update was announced before it was installed');
      await page.waitForFunction(async (v) => (await caches.keys()).includes(`tessarine-${v}`)
        && !(await caches.keys()).some((k) => k.startsWith('tessarine-') && k !== `tessarine-${v}`), { timeout: 30000, polling: 200 }, next);
      await page.goto(`${server.address}?trace&lang=${device.lang}`, { waitUntil: 'domcontentloaded' });
      await reachHome(page, device.lang);
      assert.equal(await page.evaluate(() => /"version":"(\w+)"/.exec(document.documentElement.innerHTML)[1]), next);
      assert.equal(await noteShown(page), say.updated);
      await shot(page, 'updated');
      await page.goto(`${server.address}?trace&lang=${device.lang}`, { waitUntil: 'domcontentloaded' });
      await reachHome(page, device.lang);
      assert.equal(await noteShown(page), null, 'the update was announced twice');
    } finally {
      await context.close();
      await server.stop();
    }
  });

  test(`${device.name} (${device.lang}): a blocked or stalled file offers Retry, which recovers`, async () => {
    const server = await serve();
    try {
      const cases = [
        { what: 'blocked', file: 'tessarine.data', query: '', hold: (req) => req.abort('failed'), say: say.failed },
        { what: 'stalled', file: 'tessarine.wasm', query: '&stall=1500', hold: () => {}, say: say.stalled },
      ];
      for (const c of cases) {
        const context = await browser.createBrowserContext();
        const page = await newPage(context, device);
        try {
          let blocking = true;
          await page.setRequestInterception(true);
          page.on('request', (req) => {
            if (blocking && req.url().includes(c.file)) c.hold(req);
            else req.continue();
          });
          await page.goto(`${server.address}?trace&lang=${device.lang}${c.query}`, { waitUntil: 'domcontentloaded' });
          await page.waitForFunction(() => getComputedStyle(document.getElementById('action')).display !== 'none', { timeout: 20000 });
          const screen = await loadingScreen(page);
          assert.equal(screen.text, c.say, c.what);
          assert.equal(screen.button, say.retry, c.what);
          await shot(page, `${c.what}-retry`);
          blocking = false;
          await page.tap('#action');
          await sceneLoaded(page, 'Startup', 60);
          assert.equal((await loadingScreen(page)).shown, false, `${c.what}: the loading screen stayed`);
        } finally {
          await context.close();
        }
      }
    } finally {
      await server.stop();
    }
  });

  test(`${device.name} (${device.lang}): two tabs, one writer`, async () => {
    const server = await serve();
    const context = await browser.createBrowserContext();
    try {
      const first = await newPage(context, device);
      await toHome(first, server.address, device.lang, { firstStart: true });
      await copied(first);
      const second = await newPage(context, device);
      await second.goto(`${server.address}?trace&lang=${device.lang}`, { waitUntil: 'domcontentloaded' });
      await second.waitForFunction(() => getComputedStyle(document.getElementById('action')).display !== 'none', { timeout: 20000 });
      assert.deepEqual(await loadingScreen(second), { shown: true, text: say.otherTab, button: say.playHere });
      assert.equal(await second.evaluate(() => typeof Module), 'undefined', 'the second tab started the game');
      await shot(second, 'second-tab');
      // The first tab, in the background now, keeps the game (paused) until the second takes over.
      assert.equal((await loadingScreen(first)).shown, false, 'the first tab stopped before it was asked');
      assert.equal((await first.evaluate(() => Module.tessSyncState())).writing, true);

      await second.tap('#action');
      await reachHome(second, device.lang);
      // What the first tab saved is what the second reads: the policy is not asked again.
      assert.equal(await askedConsent(second), false, 'the consent was asked again');
      await first.waitForFunction(() => getComputedStyle(document.getElementById('action')).display !== 'none', { timeout: 10000 });
      assert.deepEqual(await loadingScreen(first), { shown: true, text: say.movedAway, button: say.playHere });
      assert.equal((await first.evaluate(() => Module.tessSyncState())).writing, false, 'the first tab still writes');
      assert.equal((await second.evaluate(() => Module.tessSyncState())).writing, true);
      const stopped = await frameOf(first);
      await sleep(500);
      assert.equal(await frameOf(first), stopped, 'the first tab still runs frames');
      assert.ok((await trace(first)).some((e) => e.event === 'log' && /goes on in another tab/.test(e.text)));
      await first.bringToFront();
      await shot(first, 'moved-away');

      // And back: the first tab takes the game again, the second stops.
      await Promise.all([first.waitForNavigation({ waitUntil: 'domcontentloaded' }), first.tap('#action')]);
      await reachHome(first, device.lang);
      await second.waitForFunction(() => getComputedStyle(document.getElementById('action')).display !== 'none', { timeout: 10000 });
      assert.equal((await second.evaluate(() => Module.tessSyncState())).writing, false);
    } finally {
      await context.close();
      await server.stop();
    }
  });

  test(`${device.name} (${device.lang}): without IndexedDB the game plays and says progress cannot be kept`, async () => {
    const server = await serve();
    const cases = [
      { what: 'missing', mode: 'memory', say: say.noStorage,
        before: () => Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true }) },
      { what: 'refused', mode: 'memory', say: say.noStorage,
        before: () => {
          const refuse = () => {
            const request = {};
            setTimeout(() => {
              request.error = new DOMException('The user denied permission', 'SecurityError');
              if (request.onerror) request.onerror({ target: request });
            });
            return request;
          };
          Object.defineProperty(window, 'indexedDB', { get: () => ({ open: refuse }), configurable: true });
        } },
      { what: 'full', mode: 'indexeddb', say: say.storageFull,
        before: () => {
          window.tessFull = true;
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function (...args) {
            if (window.tessFull) throw new DOMException('The quota is used up', 'QuotaExceededError');
            return put.apply(this, args);
          };
        } },
    ];
    try {
      for (const c of cases) {
        const context = await browser.createBrowserContext();
        const page = await newPage(context, device);
        try {
          await page.evaluateOnNewDocument(c.before);
          await toHome(page, server.address, device.lang, { firstStart: true });
          await page.waitForFunction(() => getComputedStyle(document.getElementById('note')).display !== 'none', { timeout: 15000 });
          assert.equal(await noteShown(page), c.say, c.what);
          const state = await page.evaluate(() => Module.tessSyncState());
          assert.equal(state.mode, c.mode, c.what);
          assert.equal(state.copies, 0, `${c.what}: a copy was counted as saved`);
          await shot(page, `storage-${c.what}`);
          // The game plays on from memory: Play opens the story.
          await tap(page, '@MenuButtons.PlayButton', /Play/);
          await sceneLoaded(page, 'Introduction', 20);
          if (c.what === 'full') {
            assert.ok(state.pending && state.failures > 0, `the failed copy is not waiting: ${JSON.stringify(state)}`);
            // Room again: the copy that waits gets through, and the next start finds the consent.
            await page.evaluate(() => { window.tessFull = false; });
            await copied(page, 40);
            await page.evaluate(() => { window.tessFull = false; });
            await page.evaluateOnNewDocument(() => { window.tessFull = false; });
            await toHome(page, server.address, device.lang, { firstStart: false });
            assert.equal(await askedConsent(page), false, 'the consent was lost');
          }
        } finally {
          await context.close();
        }
      }
    } finally {
      await server.stop();
    }
  });

  test(`${device.name} (${device.lang}): the page hidden pauses the game and its sound, shown again it goes on`, async () => {
    const server = await serve();
    const context = await browser.createBrowserContext();
    try {
      const page = await newPage(context, device);
      await toHome(page, server.address, device.lang, { firstStart: true });
      // Another tab in front hides the page, as a phone's home button or app switcher does.
      let other = null;
      const setHidden = async (hidden) => {
        if (hidden) {
          other = await context.newPage();
          await other.bringToFront();
        } else {
          await page.bringToFront();
          await other.close();
        }
      };
      const sound = () => page.evaluate(() => Module.SDL2.audioContext.state);
      await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
      await setHidden(true);
      assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
      await waitForEvent(page, 'the pause', (e) => e.event === 'log' && e.text === 'The page is hidden: the game pauses', 5);
      await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', { timeout: 5000 });
      const frame = await frameOf(page);
      await sleep(1000);
      assert.equal(await frameOf(page), frame, 'the game stepped while hidden');

      await setHidden(false);
      await waitForEvent(page, 'the resume', (e) => e.event === 'log' && e.text === 'The page is shown again: the game goes on', 5);
      await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
      await sleep(500);
      assert.ok(await frameOf(page) > frame, 'the game did not go on');
      assert.equal(await sound(), 'running');
      await shot(page, 'shown-again');
    } finally {
      await context.close();
      await server.stop();
    }
  });

  test(`${device.name} (${device.lang}): the home menu of a page: no Quit, About and Rate for a browser player`, async () => {
    const server = await serve();
    const context = await browser.createBrowserContext();
    try {
      const page = await newPage(context, device);
      await toHome(page, server.address, device.lang, { firstStart: true });
      // The game's ordinary lines are information in the console, not errors.
      assert.ok(page.lines.some((l) => /^log: Drawing with the/.test(l)), page.lines.join('\n'));
      assert.deepEqual(page.lines.filter((l) => /^error:|^page error/.test(l)), []);
      // Where Quit stands on the desktop, a tap finds nothing of it, and the game plays on.
      const quit = await tap(page, '@MenuButtons.ExitButton');
      assert.doesNotMatch(quit.hit ?? '', /Exit/, 'a page shows a Quit button');
      await sleep(500);
      assert.equal((await loadingScreen(page)).shown, false, 'the game ended');
      const tables = Object.fromEntries(['en', 'zh-CN', 'zh-TW'].map((l) => [l,
        JSON.parse(readFileSync(path.join(root, `assets/i18n/${l}.json`), 'utf8'))]));
      for (const [button, key, name] of [['Canvas/LikeButton', 'Home.LikeNoticeWeb', 'rate'],
        ['@MenuButtons.AboutMeButton', 'Home.AboutNoticeWeb', 'about']]) {
        await tap(page, button);
        await sleep(600);
        await shot(page, `${name}-notice`);
        assert.doesNotMatch(tables[device.lang][key], /computer/);
      }
    } finally {
      await context.close();
      await server.stop();
    }
  });
}
