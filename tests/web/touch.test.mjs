// The touch controls on a phone-sized page (device scale 3, touch, mobile),
// driven through Chromium's own touch events with several fingers at once
// (a DevTools session's Input.dispatchTouchEvent): the bomb button, the pad
// and its slide, two fingers together, and a page that never scrolls or
// zooms. The game played by touch is kept (--record: every frame's input, on
// the paced virtual clock) and replayed by the Linux build, which must show
// the very frame the page showed last. The tap that starts fills the screen.
// Screenshots of each layout, "Play online" shown with a room, go to
// FUZEPOP_WEB_SHOTS (or the temporary folder); what the controls cover of the
// picture is printed.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { addGameArguments, canvasDigest, distDir, launchBrowser, linuxTitles, matchPeer, serve, storedFile,
         timePresents, waitForLinuxTitle, waitForMessage, waitForPresents } from './support.mjs';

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

// The orientations the page asked to lock (headless Chromium has no screen
// to turn, so the request is noted and refused).
function logOrientationLocks() {
  window.orientationLocks = [];
  if (!screen.orientation) return;
  screen.orientation.lock = (orientation) => {
    window.orientationLocks.push(orientation);
    return Promise.reject(new DOMException('no screen to turn', 'NotSupportedError'));
  };
}

async function openPhone(width, height) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  await context.addInitScript(timePresents);
  await context.addInitScript(logSentKeys);
  await context.addInitScript(logOrientationLocks);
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

// How far two boxes overlap, across and down (either at most 0: not at all).
function overlap(a, b) {
  return [Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x),
          Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y)];
}

const layouts = [
  { name: 'landscape', width: 844, height: 390 },
  { name: 'portrait', width: 390, height: 844 },
  { name: 'landscape', width: 740, height: 360 },  // margins under 150 px: the pad goes over the picture
];

for (const { name, width, height } of layouts) {
  test(`${name} ${width} x ${height}: the picture keeps 4:3 as large as fits beside the controls and "Play online"`,
       async () => {
    const { context, page } = await openPhone(width, height);
    await page.tap(await centreOf(page, '#overlay'));
    await waitForPresents(page, 1);
    assert.ok(linuxTitles.has(await waitForLinuxTitle(page, 10000)), 'the title as on Linux');
    // "Play online" at its fullest: as a host sees it once the relay gave a room.
    await page.evaluate(() => {
      document.getElementById('online-room-code').textContent = 'KT4QM';
      document.getElementById('online-link').value = location.origin + '/#join=KT4QM';
      document.getElementById('online-room').hidden = false;
    });
    await page.screenshot({ path: path.join(shotsDir, `touch-${width}x${height}.png`) });

    const picture = await page.locator('#canvas').boundingBox();
    assert.ok(Math.abs(picture.width * 3 - picture.height * 4) < 2, `4:3: ${picture.width} x ${picture.height}`);
    if (name === 'landscape') assert.ok(Math.abs(picture.height - height) < 1, 'the full height');
    else assert.ok(Math.abs(picture.width - width) < 1, 'the full width');
    const covered = [];
    const controls = {};
    for (const selector of ['#pad', '#bomb', '#small']) {
      controls[selector] = await page.locator(selector).boundingBox();
      const [across, down] = overlap(controls[selector], picture);
      if (across > 0 && down > 0) covered.push(`${selector} ${across.toFixed(0)} x ${down.toFixed(0)} px`);
    }
    console.log(`figure: ${width} x ${height}: picture ${picture.width.toFixed(0)} x ${picture.height.toFixed(0)}` +
                ` CSS px at ${picture.x.toFixed(0)}, ${picture.y.toFixed(0)}; the controls cover` +
                ` ${covered.length ? covered.join(', ') : 'none of it'}`);

    const panel = await page.locator('#online').boundingBox();
    assert.ok(panel.x >= 0 && panel.y >= 0 && panel.x + panel.width <= width && panel.y + panel.height <= height,
              `"Play online" on the screen: ${JSON.stringify(panel)}`);
    for (const [what, box] of Object.entries({ picture, ...controls })) {
      const [across, down] = overlap(panel, box);
      assert.ok(across <= 0 || down <= 0, `"Play online" clear of ${what}: ${across} x ${down} px`);
    }
    const link = await page.locator('#online-link').boundingBox();
    assert.ok(link.width >= 80, `the join link readable: ${link.width} px`);
    await context.close();
  });
}

// The game as the page kept it, replayed on Linux: its report line.
function replayOnLinux(demoBytes) {
  const folder = mkdtempSync(path.join(tmpdir(), 'fuzepop-touch-'));
  try {
    const demo = path.join(folder, 'touch.demo');
    writeFileSync(demo, Buffer.from(demoBytes));
    return execFileSync(matchPeer, ['--replay', demo], { encoding: 'utf8', timeout: 120000 });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('touch plays as on Linux: bomb confirms, pad and bomb at once walk and lay a bomb, a slide turns, ' +
     'the page stays at rest, the tap that starts fills the screen, a room code can be typed', async () => {
  const { context, page } = await openPhone(844, 390);
  await addGameArguments(page, '--record', 'touch.demo');
  // "Play online"'s code field takes a tap and the phone's keyboard; the controls stay.
  await page.tap(await centreOf(page, '#online-code'));
  await page.keyboard.type('kt4');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.getElementById('online-code').value]),
                   ['online-code', 'kt4']);
  assert.ok(await page.locator('#pad').isVisible(), 'typing a code keeps the touch controls');
  await page.tap(await centreOf(page, '#overlay'));
  await waitForPresents(page, 1);
  assert.ok(linuxTitles.has(await waitForLinuxTitle(page, 10000)), 'the title as on Linux');
  assert.deepEqual(await page.evaluate(() => [document.fullscreenElement?.tagName, window.orientationLocks]),
                   ['HTML', ['landscape']], 'the tap that started filled the screen and asked for landscape');
  // The player leaves fullscreen: the game goes on (the opening below).
  await page.evaluate(() => document.exitFullscreen());

  // The opening by presents: the bomb button confirms the title (after its
  // first second), side 0 and the prologue; Skip skips the talk (twice, as a
  // busy machine may take a tap before the talk); the stage's countdown runs.
  const bomb = await centreOf(page, '#bomb');
  const skip = await centreOf(page, '#small [data-key=q]');
  const base = await page.evaluate(() => window.presentTimes.length);
  for (const [frame, button] of [[40, bomb], [80, bomb], [160, bomb], [200, skip], [240, skip]]) {
    await waitForPresents(page, base + frame);
    await page.tap(button);
    if (frame === 40) {
      await page.waitForTimeout(300);
      assert.ok(!linuxTitles.has(await canvasDigest(page)), 'the bomb button left the title');
    }
  }
  await waitForPresents(page, base + 420);
  assert.deepEqual(await sentKeys(page), ['+z', '-z', '+z', '-z', '+z', '-z', '+q', '-q', '+q', '-q']);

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
  await page.screenshot({ path: path.join(shotsDir, 'touch-stage0-bomb.png') });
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

  // The End button ends the game; the Linux build replays what it kept (the
  // state every 30 frames, the input of every frame) to the last frame shown.
  await page.tap(await centreOf(page, '#small [data-key=Escape]'));
  await waitForMessage(page, /^The game has ended/);
  const shown = await canvasDigest(page, { lastPresent: true });
  let kept = null;
  for (let attempt = 0; attempt < 50 && !kept; ++attempt) {
    kept = await storedFile(page, 'touch.demo');
    if (!kept) await page.waitForTimeout(100);
  }
  assert.ok(kept, 'the game was kept');
  const report = replayOnLinux(kept);
  const replayed = /all equal; stage played from frame (\d+); frame (\d+) shown last: ([0-9a-f]+)$/m.exec(report);
  assert.ok(replayed, `the Linux replay meets every state: ${report}`);
  assert.equal(replayed[3], shown, 'the last frame as on Linux');
  // The kept input, frame by frame (a line is a run of frames: count, keys in hex).
  const played = Number(replayed[1]);
  let frame = 1;
  let walked = 0;
  let bombWhileWalking = 0;
  for (const [, count, held] of Buffer.from(kept).toString('latin1').matchAll(/^(\d+) (\S+) /gm)) {
    const keys = held.split(',');
    for (let i = 0; i < Number(count); ++i, ++frame) {
      if (frame < played || !keys.includes('23')) continue;  // H: right
      walked += 1;
      if (keys.includes('2c')) bombWhileWalking += 1;  // Z: bomb
    }
  }
  assert.ok(played > 0 && walked >= 10 && bombWhileWalking >= 1,
            `in stage 0 the pad's right held (${walked} frames) and bomb tapped with it (${bombWhileWalking})`);
  console.log(`figure: the game played by touch, replayed on Linux to the same last frame (${replayed[2]}),` +
              ` stage 0 played from frame ${played}`);
  await context.close();
});
