// The page's service worker: keeps the page and every game file of one build
// (listed in build.json) in a cache named after the build, so that the game
// starts with no connection. scripts/web/build_manifest.py stamps the build's
// name in below, so a new build is a new worker: it fetches and checks all of
// its files before it takes over, then drops the caches of older builds. A
// page is always served from one build's cache, never a mix of two.
'use strict';
const build = '@BUILD@';
const cacheName = 'fuzepop-' + build;
const cachePrefix = 'fuzepop-';

async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Every listed file, checked against its size and hash; a file that fails
// fails the install, and the old worker and cache stay.
async function cacheBuild() {
  const listResponse = await fetch('build.json', { cache: 'no-cache' });
  if (!listResponse.ok) throw new Error('build.json: ' + listResponse.status);
  const list = await listResponse.clone().json();
  if (list.build !== build) throw new Error('build.json is of another build: ' + list.build);
  const cache = await caches.open(cacheName);
  await Promise.all(list.files.map(async (file) => {
    const response = await fetch(file.name, { cache: 'no-cache' });
    if (!response.ok) throw new Error(file.name + ': ' + response.status);
    const bytes = new Uint8Array(await response.clone().arrayBuffer());
    if (bytes.length !== file.size || await sha256Hex(bytes) !== file.sha256) {
      throw new Error(file.name + ' is damaged');
    }
    await cache.put(file.name, response);
    // The page is asked for by its folder's address too.
    if (file.name === 'index.html') {
      await cache.put('./', new Response(bytes, { headers: { 'Content-Type': 'text/html' } }));
    }
  }));
  await cache.put('build.json', listResponse);
}

self.addEventListener('install', (event) => {
  event.waitUntil(cacheBuild().then(() => self.skipWaiting(), async (error) => {
    await caches.delete(cacheName);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(cachePrefix) && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// This build's files from its cache; anything else (the licences) from the
// network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const cached = await cache.match(request, { ignoreSearch: true }) ||
                   (request.mode === 'navigate' ? await cache.match('./') : undefined);
    return cached || fetch(request);
  })());
});
