// The browser build played by touch in Debian's chromium, the way a player on a phone does it:
// the first launch (consent, home, Play, Skip, the four first levels, a heart lost through the
// in-level home button and a continue), then a reload that resumes the saved run. Every tap is
// a real touch event on the canvas at the place the game reports for its target; every step is
// checked in the game's trace. Screenshots go to build/web-test/.
//
// Run by scripts/web-test.sh (which builds the game and installs puppeteer-core first).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  launch, locate, sceneLoaded, screenshot as shoot, serve, sleep, tap as tapOn, trace as traceOf,
  waitForEvent as waitFor,
} from './helpers.mjs';

let server;
let browser;
let page;
let address;
const consoleLines = [];

const trace = () => traceOf(page);
const waitForEvent = (what, match, seconds) => waitFor(page, what, match, seconds);
const tap = (target, hitPart, seconds) => tapOn(page, target, hitPart, seconds);
const screenshot = (name) => shoot(page, name);

before(async () => {
  server = await serve();
  address = server.address;
  browser = await launch();
  page = await browser.newPage();
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push(`page error: ${e.message}`));
  // A phone in portrait: touch only, twice as many pixels as CSS pixels.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test('first launch by touch, then a reload resumes the saved run', async (t) => {
  // A phone's slower connection (about 1 MB/s) for the first download, so that the loading bar
  // shows a while (the compressed download is about 2 MB).
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 40, downloadThroughput: 1e6, uploadThroughput: 1e6 });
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
    await sceneLoaded(page, 'Startup', 60);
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
    await sceneLoaded(page, 'HomeScene', 20);
    await sleep(1500);
    await screenshot('home.png');
    await tap('@MenuButtons.PlayButton', /Play/);
    await sceneLoaded(page, 'Introduction', 20);
    await sleep(1000);
    // Skip skips the whole opening, the tutorial's lines included.
    await tap('@Introduction.btnSkip', /Skip/);
    await sceneLoaded(page, 'SceneGetUp0', 60);
  });

  await t.test('the first levels are won by touch', async () => {
    await sleep(2000);
    await screenshot('level-getup.png');
    await tap('@SceneGetUp0._clock');
    await sleep(3000);
    await tap('@SceneGetUp0._light');
    await sceneLoaded(page, 'SceneGetUp1', 20);
    await sleep(2000);
    await tap('@SceneGetUp1._btnCutain');
    await sceneLoaded(page, 'SceneGetUp2', 20);
    await sleep(2000);
    await tap('@GetUp2._shadow');
    await sceneLoaded(page, 'SceneCity', 20);
    // The birds fly past: tap one where it is now, again and again, until they are all caught.
    const end = Date.now() + 60000;
    const kitchen = (e) => e.event === 'scene_loaded' && e.scene === 'Kitchen';
    while (!(await trace()).some(kitchen)) {
      assert.ok(Date.now() < end, 'the city level was not won within 60 s');
      const where = await locate(page, '@SceneCity._birdList');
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
    await sceneLoaded(page, 'GameOver', 20);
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
    await sceneLoaded(page, 'HomeScene', 60);
    // The consent stored in the host store holds: the home menu opens without a touch.
    const events = await trace();
    assert.equal(events.filter((e) => e.event === 'touch').length, 0, 'the consent was asked again');
    if (events.some((e) => e.event === 'host_call' && e.method === 'showPolicy')) {
      assert.ok(events.some((e) => e.event === 'log' && e.text === 'Privacy policy agreed earlier'));
    }
    await sleep(1500);
    await tap('Canvas/LoadPage/Offer/OK');
    await sceneLoaded(page, 'Kitchen', 20);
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
