// The page offline: after the first visit its service worker has cached the
// build, so a reload with no connection starts the game; a rebuilt page
// replaces every cached file at the next visit online. Runs on a copy of the
// dist folder, which the second test rebuilds. Prints the cache's size.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { distDir, launchBrowser, linuxTitles, serve, timePresents, waitForLinuxTitle,
         waitForMessage, waitForPresents } from './support.mjs';

const repository = path.resolve(import.meta.dirname, '../..');
let folder;
let server;
let browser;
let context;
let page;

before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'fuzepop-web-offline-'));
  cpSync(distDir, folder, { recursive: true });
  server = await serve(folder);
  browser = await launchBrowser();
  context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  await context.addInitScript(timePresents);
  page = await context.newPage();
});

after(async () => {
  await browser?.close();
  server?.stop();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

const buildOf = () => JSON.parse(readFileSync(path.join(folder, 'build.json'), 'utf8'));

// The page's caches once they settle on exactly one, the build's: its name,
// and each cached file's address and bytes.
async function settledCache(build, timeoutMillis = 120000) {
  const end = Date.now() + timeoutMillis;
  let found;
  while (Date.now() < end) {
    found = await page.evaluate(async () => {
      const names = await caches.keys();
      if (names.length !== 1) return { names };
      const cache = await caches.open(names[0]);
      const files = [];
      for (const request of await cache.keys()) {
        const bytes = (await (await cache.match(request)).arrayBuffer()).byteLength;
        files.push({ name: new URL(request.url).pathname.slice(1), bytes });
      }
      return { names, files };
    });
    if (found.names[0] === `fuzepop-${build.build}` && found.files.length === build.files.length + 2) {
      return found;
    }
    await page.waitForTimeout(250);
  }
  assert.fail(`no settled cache of build ${build.build}: ${JSON.stringify(found.names)}`);
}

test('after the first visit a reload with no connection starts the game', async () => {
  await page.goto(server.url);
  await waitForMessage(page, /^Click or press a key to start$/);
  const build = buildOf();
  const cache = await settledCache(build);
  const total = cache.files.reduce((sum, file) => sum + file.bytes, 0);
  console.log(`figure: the offline cache holds ${cache.files.length} entries, ${(total / 1e6).toFixed(2)} MB`);
  for (const file of build.files) {
    assert.equal(cache.files.find((cached) => cached.name === file.name)?.bytes, file.size, file.name);
  }

  await context.setOffline(true);
  await page.reload();
  await waitForMessage(page, /^Click or press a key to start$/);
  await page.mouse.click(500, 400);
  await waitForPresents(page, 1);
  assert.ok(linuxTitles.has(await waitForLinuxTitle(page, 10000)), 'the title as on Linux');
  await context.setOffline(false);
});

test('a rebuilt page replaces every cached file at the next visit online', async () => {
  const old = buildOf();
  appendFileSync(path.join(folder, 'page.css'), '/* rebuilt */\n');
  execFileSync('python3', [path.join(repository, 'scripts/web/build_manifest.py'), folder,
                           path.join(repository, 'packaging/web/sw.js'), ...old.files.map((file) => file.name)]);
  const rebuilt = buildOf();
  assert.notEqual(rebuilt.build, old.build);

  await page.reload();
  await settledCache(rebuilt);
  const cachedStyle = await page.evaluate(async () => (await (await caches.match('page.css')).text()));
  assert.match(cachedStyle, /rebuilt/);
  await page.reload();
  await waitForMessage(page, /^Click or press a key to start$/);
  assert.equal(await page.evaluate(async () => (await (await fetch('build.json')).json()).build), rebuilt.build);
});
