// The browser edition as a player meets it: dist/fuzepop-web/ served on
// 127.0.0.1 and played in Debian's headless Chromium, in one profile that
// lives through a reload and a browser restart. Prints the first-frame time
// and the present pacing in stage 0 as figures; asserts none of them.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { chromium } from 'playwright-core';

import { canvasDigest as digestOf, chromiumFlags, chromiumPath, distDir, linuxTitles, serve, storedFile,
         timePresents, waitForLinuxTitle as waitForTitleOn } from './support.mjs';

let server;
let url;
let profile;
let context;
let page;
const problems = [];  // console errors and uncaught exceptions, from every page

async function openBrowser() {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: chromiumFlags,
    viewport: { width: 1400, height: 1100 },
  });
  await context.addInitScript(timePresents);
  page = context.pages()[0] ?? await context.newPage();
  page.on('console', (entry) => { if (entry.type() === 'error') problems.push(entry.text()); });
  page.on('pageerror', (error) => problems.push(String(error)));
}

async function loadPage() {
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('message').textContent.startsWith('Click'));
}

const canvasDigest = () => digestOf(page);
const waitForLinuxTitle = (timeoutMillis) => waitForTitleOn(page, timeoutMillis);

const presentCount = () => page.evaluate(() => window.presentTimes.length);
async function waitForPresents(count) {
  await page.waitForFunction((n) => window.presentTimes.length >= n, count, { timeout: 60000 });
}

// SAVE.DAT as the page's game folder keeps it in IndexedDB: its size and its
// first two 32-bit numbers (the music and effects volumes).
async function storedSave() {
  const bytes = await storedFile(page, 'SAVE.DAT');
  if (!bytes) return null;
  const view = new DataView(new Uint8Array(bytes).buffer);
  return { size: bytes.length, music: view.getInt32(0, true), effects: view.getInt32(4, true) };
}

async function waitForSave(expected) {
  let last;
  for (let i = 0; i < 50; ++i) {
    last = await storedSave();
    if (JSON.stringify(last) === JSON.stringify(expected)) break;
    await page.waitForTimeout(100);
  }
  return last;
}

async function wheelNotchOverCanvas() {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel(0, -120);
}

const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');

before(async () => {
  server = await serve(distDir);
  url = server.url;
  profile = mkdtempSync(path.join(tmpdir(), 'fuzepop-chromium-'));
  await openBrowser();
});

after(async () => {
  await context?.close();
  server?.stop();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test('the first visit: title equal to Linux, side select, a notch saved, sound, Esc', async () => {
  await loadPage();
  const startedAt = await page.evaluate(() => performance.now());
  await page.mouse.click(700, 500);
  await waitForPresents(1);
  const firstFrame = await page.evaluate((t) => window.presentTimes[0] - t, startedAt);
  console.log(`figure: first frame ${firstFrame.toFixed(0)} ms after the start click`);

  assert.equal(await page.title(), 'ルミナスタ ボンバリオ　～体験版～');
  const title = await waitForLinuxTitle(5000);
  assert.ok(linuxTitles.has(title), `title picture equal to Linux's: ${title}`);
  assert.equal(await audioState(), 'running');
  assert.ok(await page.evaluate(() => document.activeElement.id === 'canvas'), 'the canvas has the focus');

  // Confirms in the title's first second are ignored.
  await page.waitForTimeout(1200);
  await page.keyboard.press('z');
  await page.waitForTimeout(500);
  const looks = new Set([await canvasDigest()]);
  await page.waitForTimeout(300);
  looks.add(await canvasDigest());
  for (const look of looks) assert.ok(!linuxTitles.has(look), 'the title is gone');
  assert.equal(looks.size, 2, 'the side select moves');

  await wheelNotchOverCanvas();
  assert.deepEqual(await waitForSave({ size: 412, music: 153, effects: 128 }),
                   { size: 412, music: 153, effects: 128 });
  assert.equal(await page.evaluate(() => window.scrollY), 0, 'the wheel leaves the page where it was');

  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.getElementById('message').textContent === 'The game has ended.');
  assert.ok(await page.locator('#overlay button', { hasText: 'Play again' }).isVisible());
});

test('after a reload the key that starts the game reaches it; a second notch makes 178', async () => {
  await loadPage();
  // Down moves the title's highlight to the second item, a look the Linux
  // run never shows; Up brings the first back.
  await page.keyboard.press('ArrowDown');
  await waitForPresents(1);
  assert.equal(await audioState(), 'running');
  await page.waitForTimeout(500);
  assert.ok(!linuxTitles.has(await canvasDigest()), 'the starting Down moved the highlight');
  await page.keyboard.press('ArrowUp');
  assert.ok(linuxTitles.has(await waitForLinuxTitle(5000)), 'the title as on Linux again');
  await wheelNotchOverCanvas();
  assert.deepEqual(await waitForSave({ size: 412, music: 178, effects: 128 }),
                   { size: 412, music: 178, effects: 128 });
});

test('the volumes survive a browser restart', async () => {
  await context.close();
  await openBrowser();
  await loadPage();
  assert.deepEqual(await storedSave(), { size: 412, music: 178, effects: 128 });
});

test('Chromium finds the page installable, its manifest without errors', async () => {
  const session = await page.context().newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { errors } = await session.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  await session.detach();
});

test('stage 0 plays (the pacing of its presents is a figure)', async () => {
  // The scripted opening of the frame digests, by presents: Z opens the side
  // select, confirms side 0 and pages through the opening scene.
  await page.mouse.click(700, 500);
  const base = await presentCount();
  for (const frame of [40, 80, 160, 240]) {
    await waitForPresents(base + frame);
    await page.keyboard.press('z');
  }
  await waitForPresents(base + 450);
  // Each Z changes the screen: the largest interval in the presents after it.
  const opening = await page.evaluate((n) => window.presentTimes.slice(n), base);
  const changes = ['title to side select', 'side select to prologue', 'opening scene page',
                   'opening scene page'];
  [40, 80, 160, 240].forEach((frame, i) => {
    const slice = opening.slice(frame - 1, frame + 35);
    const largest = Math.max(...slice.slice(1).map((t, j) => t - slice[j]));
    console.log(`figure: screen change ${i + 1} (${changes[i]}): largest interval ${largest.toFixed(1)} ms`);
  });
  const from = await presentCount();
  await waitForPresents(from + 150);
  const times = await page.evaluate((n) => window.presentTimes.slice(n, n + 151), from);
  const intervals = times.slice(1).map((t, i) => t - times[i]);
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  const sorted = [...intervals].sort((a, b) => a - b);
  console.log(`figure: stage 0 presents every ${mean.toFixed(2)} ms on average over ${intervals.length}` +
              ` intervals (median ${sorted[75].toFixed(1)}, max ${sorted.at(-1).toFixed(1)})`);
  assert.ok(await page.locator('#overlay').isHidden(), 'the game still runs');
});

test('no console error on any page', () => {
  assert.deepEqual(problems, []);
});
