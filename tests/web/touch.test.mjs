// The touch controls on a phone-sized page (device scale 3, touch, mobile),
// driven through Chromium's own touch events with several fingers at once
// (a DevTools session's Input.dispatchTouchEvent): the bomb button, the pad
// and its slide, two fingers together, and a page that never scrolls or
// zooms. Screenshots of both orientations go to FUZEPOP_WEB_SHOTS (or the
// temporary folder); what the controls cover of the picture is printed.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { canvasDigest, distDir, launchBrowser, linuxTitles, serve, timePresents, waitForLinuxTitle,
         waitForMessage, waitForPresents } from './support.mjs';

const shotsDir = process.env.FUZEPOP_WEB_SHOTS || path.join(tmpdir(), 'fuzepop-web-shots');

let server;
let browser;

before(async () => {
  server = await serve(distDir);
  browser = await launchBrowser();
  mkdirSync(shotsDir, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// The keys the controls send, in order: '+h' pressed, '-h' released.
function logSentKeys() {
  window.sentKeys = [];
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, (event) => {
      if (!event.isTrusted) window.sentKeys.push((type === 'keydown' ? '+' : '-') + event.key);
    });
  }
}

async function openPhone(width, height) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  await context.addInitScript(timePresents);
  await context.addInitScript(logSentKeys);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  const fingers = new Map();  // id -> { x, y }
  const points = (entries) => entries.map(([id, { x, y }]) => ({ x, y, id: Number(id) }));
  // Puts fingers down or moves them (all the fingers down are sent), or
  // lifts them (null: only those lifted are sent).
  page.touch = async (changes) => {
    const lifted = Object.keys(changes).filter((id) => changes[id] === null);
    if (lifted.length > 0) {
      const touchPoints = points(lifted.map((id) => [id, fingers.get(id)]));
      for (const id of lifted) fingers.delete(id);
      await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints });
      return;
    }
    const type = Object.keys(changes).some((id) => !fingers.has(id)) ? 'touchStart' : 'touchMove';
    for (const [id, point] of Object.entries(changes)) fingers.set(id, point);
    await session.send('Input.dispatchTouchEvent', { type, touchPoints: points([...fingers]) });
  };
  page.tap = async (point) => {
    await page.touch({ 9: point });
    await page.waitForTimeout(80);
    await page.touch({ 9: null });
  };
  await page.goto(server.url);
  await waitForMessage(page, /^Tap to start$/);
  return { context, page };
}

async function centreOf(page, selector, dx = 0, dy = 0) {
  const box = await page.locator(selector).boundingBox();
  return { x: box.x + box.width / 2 + dx * box.width / 2, y: box.y + box.height / 2 + dy * box.height / 2 };
}

const sentKeys = (page) => page.evaluate(() => window.sentKeys.splice(0));

const layouts = [
  { name: 'landscape', width: 844, height: 390 },
  { name: 'portrait', width: 390, height: 844 },
];

for (const { name, width, height } of layouts) {
  test(`${name} ${width} x ${height}: the picture keeps 4:3 as large as fits beside the controls`, async () => {
    const { context, page } = await openPhone(width, height);
    await page.tap(await centreOf(page, '#overlay'));
    await waitForPresents(page, 1);
    assert.ok(linuxTitles.has(await waitForLinuxTitle(page, 10000)), 'the title as on Linux');
    await page.screenshot({ path: path.join(shotsDir, `touch-${width}x${height}.png`) });

    const picture = await page.locator('#canvas').boundingBox();
    assert.ok(Math.abs(picture.width * 3 - picture.height * 4) < 2, `4:3: ${picture.width} x ${picture.height}`);
    if (name === 'landscape') assert.ok(Math.abs(picture.height - height) < 1, 'the full height');
    else assert.ok(Math.abs(picture.width - width) < 1, 'the full width');
    const covered = [];
    for (const selector of ['#pad', '#bomb', '#small']) {
      const box = await page.locator(selector).boundingBox();
      const across = Math.min(box.x + box.width, picture.x + picture.width) - Math.max(box.x, picture.x);
      const down = Math.min(box.y + box.height, picture.y + picture.height) - Math.max(box.y, picture.y);
      if (across > 0 && down > 0) covered.push(`${selector} ${across.toFixed(0)} x ${down.toFixed(0)} px`);
    }
    console.log(`figure: ${width} x ${height}: picture ${picture.width.toFixed(0)} x ${picture.height.toFixed(0)}` +
                ` CSS px at ${picture.x.toFixed(0)}, ${picture.y.toFixed(0)}; the controls cover` +
                ` ${covered.length ? covered.join(', ') : 'none of it'}`);
    await context.close();
  });
}

test('touch plays: bomb confirms, pad and bomb at once, a slide turns, the page stays at rest', async () => {
  const { context, page } = await openPhone(844, 390);
  await page.tap(await centreOf(page, '#overlay'));
  await waitForPresents(page, 1);
  assert.ok(linuxTitles.has(await waitForLinuxTitle(page, 10000)), 'the title as on Linux');

  // The scripted opening by presents, as on the keyboard: the bomb button
  // confirms the title (after its first second), side 0, and the opening scene.
  const bomb = await centreOf(page, '#bomb');
  const base = await page.evaluate(() => window.presentTimes.length);
  for (const frame of [40, 80, 160, 240]) {
    await waitForPresents(page, base + frame);
    await page.tap(bomb);
    if (frame === 40) {
      await page.waitForTimeout(300);
      assert.ok(!linuxTitles.has(await canvasDigest(page)), 'the bomb button left the title');
    }
  }
  await waitForPresents(page, base + 450);
  assert.deepEqual(await sentKeys(page), ['+z', '-z', '+z', '-z', '+z', '-z', '+z', '-z']);

  // Stage 0: a thumb holds right on the pad while the other taps bomb.
  const right = await centreOf(page, '#pad', 0.75, 0);
  const down = await centreOf(page, '#pad', 0, 0.75);
  const before = await canvasDigest(page);
  await page.touch({ 1: right });
  await page.waitForTimeout(400);
  await page.touch({ 2: bomb });
  await page.waitForTimeout(100);
  await page.touch({ 2: null });
  await page.waitForTimeout(400);
  await page.touch({ 1: null });
  assert.deepEqual(await sentKeys(page), ['+h', '+z', '-z', '-h']);
  assert.notEqual(await canvasDigest(page), before, 'the stage moved on');

  // A slide from right to down without lifting: right, right and down, down.
  await page.touch({ 1: right });
  for (const share of [0.25, 0.5, 0.75, 1]) {
    await page.touch({ 1: { x: right.x + (down.x - right.x) * share, y: right.y + (down.y - right.y) * share } });
  }
  assert.deepEqual(await sentKeys(page), ['+h', '+g', '-h']);
  await page.touch({ 1: null });
  assert.deepEqual(await sentKeys(page), ['-g']);

  // Swipes and pinches over the picture and the margins.
  const middle = await centreOf(page, '#canvas');
  for (const [from, to] of [[{ x: 420, y: 300 }, { x: 420, y: 20 }], [{ x: 60, y: 40 }, { x: 800, y: 350 }],
                            [{ x: 420, y: 20 }, { x: 420, y: 380 }]]) {
    await page.touch({ 3: from });
    for (let step = 1; step <= 5; ++step) {
      await page.touch({ 3: { x: from.x + (to.x - from.x) * step / 5, y: from.y + (to.y - from.y) * step / 5 } });
    }
    await page.touch({ 3: null });
  }
  await page.touch({ 4: { x: middle.x - 20, y: middle.y }, 5: { x: middle.x + 20, y: middle.y } });
  for (let step = 1; step <= 5; ++step) {
    await page.touch({ 4: { x: middle.x - 20 - 30 * step, y: middle.y }, 5: { x: middle.x + 20 + 30 * step, y: middle.y } });
  }
  await page.touch({ 4: null, 5: null });
  const view = await page.evaluate(() => ({ scrollX, scrollY, scale: visualViewport.scale,
                                            left: visualViewport.offsetLeft, top: visualViewport.offsetTop }));
  assert.deepEqual(view, { scrollX: 0, scrollY: 0, scale: 1, left: 0, top: 0 });
  assert.ok(await page.locator('#overlay').isHidden(), 'the game runs on');

  // A key hides the controls; a touch brings them back.
  await page.keyboard.press('Shift');
  assert.ok(await page.locator('#pad').isHidden());
  await page.tap(middle);
  assert.ok(await page.locator('#pad').isVisible());
  await context.close();
});
