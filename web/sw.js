// The game's service worker: it keeps one build in the cache "tessarine-VERSION" and answers the
// page's requests from there, so that a second start needs no network at all.
//
// scripts/lib/web-dist.py writes the build in (its version, a hash of every file, and each
// file's own hash, which the page puts in the address: "tessarine.wasm?v=HASH"). A new build is
// a new sw.js: the browser installs it in the background while the old build plays on; the new
// worker fills its cache (a file whose hash did not change is copied from the old cache, not
// fetched again), takes over and drops the old cache, and the next start plays the new build.
'use strict';
const BUILD = "@BUILD@";
const CACHE = `tessarine-${BUILD.version}`;
const PAGE = new URL('./', self.location).href;
const addressOf = (file) => new URL(`${file.name}?v=${file.hash}`, self.location).href;
const ADDRESSES = [...BUILD.files, ...BUILD.shell].map(addressOf);

async function fill() {
  const cache = await caches.open(CACHE);
  // The page of this very build (the server always revalidates it).
  const page = await fetch(PAGE, { cache: 'no-cache' });
  if (!page.ok) throw new Error(`the page could not be fetched (${page.status})`);
  await cache.put(PAGE, page);
  for (const address of ADDRESSES) {
    if (await cache.match(address)) continue;
    // The page's first start put its downloads here already, or an older build had the file.
    const kept = await caches.match(address);
    if (kept) {
      await cache.put(address, kept);
      continue;
    }
    const response = await fetch(address, { cache: 'no-cache' });
    if (!response.ok) throw new Error(`${address} could not be fetched (${response.status})`);
    await cache.put(address, response);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tessarine-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Every start of the game is the page of this build, whatever its query (?lang=, ?trace).
  const key = request.mode === 'navigate' ? PAGE : url.href;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    return hit || fetch(request);
  })());
});
