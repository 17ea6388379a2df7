// The browser build played by touch in Debian's chromium, the way a player on a phone does it:
// the first launch (consent, home, Play, Skip, the four first levels, a heart lost through the
// in-level home button and a continue), then a reload that resumes the saved run. Every tap is
// a real touch event on the canvas at the place the game reports for its target; every step is
// checked in the game's trace. Screenshots go to build/web-test/.
//
// Run by scripts/web-test.sh (which builds the game and installs puppeteer-core first).
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const shots = path.join(root, 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

let server;
let browser;
let page;
let address;
const consoleLines = [];

// Serves build/web on 127.0.0.1 at a free port (the serving script prints the address).
function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn('/usr/bin/python3', [path.join(root, 'scripts/lib/serve.py'), path.join(root, 'build/web'), '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The trace of the page's current run: one object per JSON line.
async function trace() {
  const text = await page.evaluate(() => {
    try {
      return Module.FS.readFile('/tmp/trace.jsonl', { encoding: 'utf8' });
    } catch (e) {
      return '';
    }
  });
  return text.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
}

// Waits until the trace holds an event that matches, and returns it.
async function waitForEvent(what, match, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = (await trace()).find(match);
    if (found) return found;
    if (Date.now() > end) {
      const scenes = (await trace()).filter((e) => e.event === 'scene_loaded').map((e) => e.scene);
      throw new Error(`${what} did not happen within ${seconds} s (scenes so far: ${scenes.join(', ')})`);
    }
    await sleep(100);
  }
}

const sceneLoaded = (scene, seconds) =>
  waitForEvent(`the scene "${scene}" loading`, (e) => e.event === 'scene_loaded' && e.scene === scene, seconds);

// Where the game says a tap on the target lands, in CSS pixels of the page.
async function locate(target) {
  return page.evaluate((t) => {
    const answer = JSON.parse(Module.ccall('tess_locate', 'string', ['string'], [t]));
    const box = Module.canvas.getBoundingClientRect();
    if (answer.error) return answer;
    return { x: box.left + answer.x, y: box.top + answer.y };
  }, target);
}

// Taps the target with a finger, then checks that the game saw that touch land on it.
async function tap(target, hitPart, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let where = await locate(target);
  while (where.error && Date.now() < end) {
    await sleep(100);
    where = await locate(target);
  }
  assert.ok(!where.error, `${target}: ${where.error}`);
  const touchesBefore = (await trace()).filter((e) => e.event === 'touch').length;
  await page.touchscreen.tap(where.x, where.y);
  let touch;
  const end2 = Date.now() + 5000;
  for (;;) {
    const touches = (await trace()).filter((e) => e.event === 'touch');
    if (touches.length > touchesBefore) {
      touch = touches[touchesBefore];
      break;
    }
    assert.ok(Date.now() < end2, `the game saw no touch on ${target}`);
    await sleep(50);
  }
  if (hitPart) assert.match(touch.hit ?? '', hitPart, `the touch on ${target} hit ${touch.hit}`);
  return touch;
}

async function screenshot(name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return file;
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  address = await startServer();
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // Root in CI needs --no-sandbox; SwiftShader gives WebGL without a GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required'],
  });
  page = await browser.newPage();
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push(`page error: ${e.message}`));
  // A phone in portrait: touch only, twice as many pixels as CSS pixels.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

test('first launch by touch, then a reload resumes the saved run', async (t) => {
  // A phone's connection (about 4 MB/s) for the first download, so that the loading bar shows.
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 40, downloadThroughput: 4e6, uploadThroughput: 1e6 });
  await page.goto(`${address}?trace`, { waitUntil: 'domcontentloaded' });

  await t.test('a loading bar fills while the game downloads', async () => {
    await page.waitForFunction(() => /Loading… [1-9]\d?%/.test(document.getElementById('status').textContent),
      { timeout: 30000 });
    await screenshot('loading.png');
    const bar = await page.evaluate(() => document.getElementById('fill').style.width);
    assert.match(bar, /^[1-9]\d?%$/);
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.waitForFunction(() => document.getElementById('loading').style.display === 'none',
      { timeout: 60000 });
  });

  await t.test('the page fits a phone: the canvas fills the viewport at the device pixel ratio', async () => {
    await sceneLoaded('Startup', 60);
    const size = await page.evaluate(() => ({
      css: [Module.canvas.clientWidth, Module.canvas.clientHeight],
      pixels: [Module.canvas.width, Module.canvas.height],
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
    }));
    assert.deepEqual(size.css, [390, 844]);
    assert.deepEqual(size.pixels, [780, 1688]);
    assert.deepEqual(size.scroll, [390, 844], 'the page scrolls');
    // The canvas follows the viewport: another phone, then back.
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
    await sleep(500);
    const resized = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.ok(Math.abs(resized[0] - 412 * 2.625) <= 1 && Math.abs(resized[1] - 915 * 2.625) <= 1,
      `the canvas did not follow the viewport: ${resized}`);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await sleep(500);
    assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [780, 1688]);
    const startup = (await trace()).filter((e) => e.event === 'log').map((e) => e.text);
    assert.ok(startup.some((l) => l.startsWith('Drawing with the')), 'no renderer line in the log');
  });

  await t.test('consent: the policy panel is agreed to by touch', async () => {
    await tap('PolicyPanel/Panel/Agree', /Agree/);
    await waitForEvent('the consent answer', (e) => e.event === 'host_answer' && e.message === 'onNativePolicyDidAgree');
    await waitForEvent('the consent log line', (e) => e.event === 'log' && e.text === 'Privacy policy agreed');
  });

  await t.test('home, Play and Skip lead to the first level', async () => {
    await sceneLoaded('HomeScene', 20);
    await sleep(1500);
    await screenshot('home.png');
    await tap('@MenuButtons.PlayButton', /Play/);
    await sceneLoaded('Introduction', 20);
    await sleep(1000);
    await tap('@Introduction.btnSkip', /Skip/);
    await sceneLoaded('Tutorial', 20);
    await sceneLoaded('SceneGetUp0', 60);
  });

  await t.test('the first levels are won by touch', async () => {
    await sleep(2000);
    await screenshot('level-getup.png');
    await tap('@SceneGetUp0._clock');
    await sleep(3000);
    await tap('@SceneGetUp0._light');
    await sceneLoaded('SceneGetUp1', 20);
    await sleep(2000);
    await tap('@SceneGetUp1._btnCutain');
    await sceneLoaded('SceneGetUp2', 20);
    await sleep(2000);
    await tap('@GetUp2._shadow');
    await sceneLoaded('SceneCity', 20);
    // The birds fly past: tap one where it is now, again and again, until they are all caught.
    const end = Date.now() + 60000;
    const kitchen = (e) => e.event === 'scene_loaded' && e.scene === 'Kitchen';
    while (!(await trace()).some(kitchen)) {
      assert.ok(Date.now() < end, 'the city level was not won within 60 s');
      const where = await locate('@SceneCity._birdList');
      if (!where.error) await page.touchscreen.tap(where.x, where.y);
      await sleep(600);
    }
    const won = (await trace()).filter((e) => e.event === 'level_won').map((e) => e.scene);
    assert.deepEqual(won, ['SceneGetUp0', 'SceneGetUp1', 'SceneGetUp2', 'SceneCity']);
    assert.ok((await trace()).some((e) => e.event === 'save'), 'no run save before the levels');
  });

  let heartsAfterLoss;
  let kitchenRow;
  await t.test('a heart is lost through the in-level home button, and the game continues', async () => {
    await sleep(2000);
    // The first tap warns that leaving costs a heart; the second leaves.
    await tap('@GameButtons.HomeButton');
    await tap('@GameButtons.HomeButton');
    await sceneLoaded('GameOver', 20);
    const over = await waitForEvent('the game over', (e) => e.event === 'game_over');
    assert.equal(over.type, 0);
    heartsAfterLoss = over.hp;
    await sleep(2000);
    await tap('@GameOverScene.btnContinue');
    await waitForEvent('the kitchen again',
      (e) => e.event === 'scene_loaded' && e.scene === 'Kitchen' && e.frame > over.frame);
    const save = await waitForEvent('the run saved for the continue', (e) => e.event === 'save' && e.frame > over.frame);
    const before = (await trace()).filter((e) => e.event === 'save' && e.frame < over.frame).at(-1);
    assert.equal(save.row, before.row, 'the continue saved another row than the kitchen');
    kitchenRow = save.row;
  });

  await t.test('the save reaches IndexedDB', async () => {
    // Every store commit asks for a copy; wait until the last one has ended.
    const end = Date.now() + 10000;
    let state = await page.evaluate(() => Module.tessSyncState());
    while ((state.pending || state.copies === 0) && Date.now() < end) {
      await sleep(100);
      state = await page.evaluate(() => Module.tessSyncState());
    }
    assert.ok(!state.pending && state.copies > 0, `the data folder was not copied: ${JSON.stringify(state)}`);
  });

  await t.test('after a reload the saved run resumes with its hearts', async () => {
    await page.reload({ waitUntil: 'load' });
    await sceneLoaded('HomeScene', 60);
    // The consent stored in the host store holds: the home menu opens without a touch.
    const events = await trace();
    assert.equal(events.filter((e) => e.event === 'touch').length, 0, 'the consent was asked again');
    if (events.some((e) => e.event === 'host_call' && e.method === 'showPolicy')) {
      assert.ok(events.some((e) => e.event === 'log' && e.text === 'Privacy policy agreed earlier'));
    }
    await sleep(1500);
    await tap('Canvas/LoadPage/Panel/OK');
    await sceneLoaded('Kitchen', 20);
    const resumed = await waitForEvent('the resumed run saved', (e) => e.event === 'save');
    assert.equal(resumed.row, kitchenRow);
    await sleep(2000);
    // The first tap warns that leaving costs a heart; the second leaves.
    await tap('@GameButtons.HomeButton');
    await tap('@GameButtons.HomeButton');
    const over = await waitForEvent('the game over', (e) => e.event === 'game_over');
    assert.equal(over.hp, heartsAfterLoss - 1, 'the resumed run did not keep its hearts');
  });
});

after(() => {
  const errors = consoleLines.filter((l) => l.startsWith('page error'));
  if (errors.length) console.log(errors.join('\n'));
});
