// What the browser tests share: a server of the browser build on 127.0.0.1, Debian's chromium
// through puppeteer-core, and the game's trace and tap targets read from the page.
import { spawn } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const build = path.join(root, 'build/web');
export const shots = path.join(root, 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A copy of the build in a folder of its own, which a test may change (a new build).
export function copyOfBuild() {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'tessarine-web-'));
  cpSync(build, folder, { recursive: true });
  return folder;
}

// Serves the folder on 127.0.0.1 (port 0: a free one); resolves to { address, port, stop() }.
export function serve(folder = build, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(root, 'scripts/lib/serve.py'), folder, String(port)],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const m = /at (http:\/\/127\.0\.0\.1:(\d+)\/)/.exec(text);
      if (m) {
        resolve({
          address: m[1],
          port: Number(m[2]),
          stop: () => new Promise((done) => {
            if (server.exitCode !== null) return done();
            server.on('exit', () => done());
            server.kill();
          }),
        });
      }
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

export function launch() {
  mkdirSync(shots, { recursive: true });
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required', '--disable-background-networking',
    '--disable-component-update', '--no-first-run', '--disable-sync'];
  // Chromium's sandbox cannot start as root (CI runs as root); as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, args });
}

// The phones and the tablet the tests play on, in portrait, with touch.
export const DEVICES = [
  { name: 'phone-19.5x9', lang: 'en', viewport: { width: 390, height: 844, deviceScaleFactor: 3 } },
  { name: 'small-16x9', lang: 'zh-CN', viewport: { width: 360, height: 640, deviceScaleFactor: 2 } },
  { name: 'tablet-4x3', lang: 'zh-TW', viewport: { width: 768, height: 1024, deviceScaleFactor: 2 } },
];

export async function newPage(context, device) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => page.lines.push(`page error: ${e.message}`));
  await page.setViewport({ ...device.viewport, isMobile: true, hasTouch: true });
  return page;
}

// The trace of the page's current run: one object per JSON line.
export async function trace(page) {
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
export async function waitForEvent(page, what, match, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = (await trace(page)).find(match);
    if (found) return found;
    if (Date.now() > end) {
      const scenes = (await trace(page)).filter((e) => e.event === 'scene_loaded').map((e) => e.scene);
      throw new Error(`${what} did not happen within ${seconds} s (scenes so far: ${scenes.join(', ')})`);
    }
    await sleep(100);
  }
}

export const sceneLoaded = (page, scene, seconds) =>
  waitForEvent(page, `the scene "${scene}" loading`, (e) => e.event === 'scene_loaded' && e.scene === scene, seconds);

// Where the game says a tap on the target lands, in CSS pixels of the page.
export async function locate(page, target) {
  return page.evaluate((t) => {
    const answer = JSON.parse(Module.ccall('tess_locate', 'string', ['string'], [t]));
    const box = Module.canvas.getBoundingClientRect();
    if (answer.error) return answer;
    return { x: box.left + answer.x, y: box.top + answer.y };
  }, target);
}

// Taps the target with a finger, then checks that the game saw that touch land on it.
export async function tap(page, target, hitPart, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let where = await locate(page, target);
  while (where.error && Date.now() < end) {
    await sleep(100);
    where = await locate(page, target);
  }
  assert.ok(!where.error, `${target}: ${where.error}`);
  const touchesBefore = (await trace(page)).filter((e) => e.event === 'touch').length;
  await page.touchscreen.tap(where.x, where.y);
  let touch;
  const end2 = Date.now() + 5000;
  for (;;) {
    const touches = (await trace(page)).filter((e) => e.event === 'touch');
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

export async function screenshot(page, name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return file;
}

// What the loading screen says and offers.
export const loadingScreen = (page) => page.evaluate(() => ({
  shown: document.getElementById('loading').style.display !== 'none',
  text: document.getElementById('status').textContent,
  button: getComputedStyle(document.getElementById('action')).display !== 'none'
    ? document.getElementById('action').textContent : null,
}));

// The note over the game, when one shows.
export const noteShown = (page) => page.evaluate(() => {
  const note = document.getElementById('note');
  return getComputedStyle(note).display !== 'none' ? note.textContent : null;
});
