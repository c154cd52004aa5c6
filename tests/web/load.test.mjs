// The page's download and start under faults: files missing, cut short,
// damaged or dropped, a runtime that aborts, no IndexedDB, a storage quota
// that refuses every save, two tabs; and the progress bar, the retry, and a
// click made while the files still download. Each case runs in a fresh
// browser context with no service worker, so that the faults the test puts
// in the way reach the page.
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { distDir, launchBrowser, linuxTitles, messageText, serve, timePresents, waitForLinuxTitle,
         waitForMessage, waitForPresents } from './support.mjs';

const buildList = JSON.parse(readFileSync(path.join(distDir, 'build.json'), 'utf8'));
const sizeOf = (name) => buildList.files.find((file) => file.name === name).size;
const readyMessage = /^Click or press a key to start$/;

let server;
let browser;

before(async () => {
  server = await serve(distDir);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

async function newPage(context) {
  const page = await context.newPage();
  page.warnings = [];
  page.on('console', (entry) => { if (entry.type() === 'warning') page.warnings.push(entry.text()); });
  return page;
}

async function newContext() {
  const context = await browser.newContext({ serviceWorkers: 'block', viewport: { width: 1000, height: 800 } });
  await context.addInitScript(timePresents);
  return context;
}

// Answers a request with the file's bytes changed by `change`.
const servedChanged = (change) => async (route) => {
  const response = await route.fetch();
  await route.fulfill({ response, body: change(await response.body()) });
};

const loadFaults = [
  { fault: 'the .wasm missing', file: 'fuzepop-1280.wasm', answer: (route) => route.fulfill({ status: 404 }),
    message: /^fuzepop-1280\.wasm could not be downloaded \(404/ },
  { fault: 'the runtime missing', file: 'fuzepop-1280.js', answer: (route) => route.fulfill({ status: 404 }),
    message: /^fuzepop-1280\.js could not be downloaded \(404/ },
  { fault: 'CG.DXA cut to half', file: 'CG.DXA', answer: servedChanged((bytes) => bytes.subarray(0, bytes.length / 2)),
    message: new RegExp(`^CG\\.DXA arrived damaged: ${Math.floor(sizeOf('CG.DXA') / 2)} of its ${sizeOf('CG.DXA')} bytes`) },
  { fault: 'CG.DXA replaced by garbage of its size', file: 'CG.DXA',
    answer: servedChanged((bytes) => randomBytes(bytes.length)),
    message: /^CG\.DXA arrived damaged: its contents are not this build's/ },
  { fault: 'the connection dropping', file: 'SOUND.DXA', answer: (route) => route.abort('connectionreset'),
    message: /^The connection dropped while downloading SOUND\.DXA/ },
  { fault: 'build.json missing', file: 'build.json', answer: (route) => route.fulfill({ status: 404 }),
    message: /^build\.json could not be fetched \(404\)/ },
];

for (const { fault, file, answer, message } of loadFaults) {
  test(`${fault}: a message naming the file, and Try again loads the game`, async () => {
    const context = await newContext();
    const page = await newPage(context);
    await page.route(`**/${file}`, answer);
    await page.goto(server.url);
    await waitForMessage(page, message);
    await page.unrouteAll();
    await page.getByRole('button', { name: 'Try again' }).click();
    await waitForMessage(page, readyMessage);
    await context.close();
  });
}

test('a runtime that aborts while it starts: a message and Try again', async () => {
  const context = await newContext();
  // The first start of the page finds no way to compile its .wasm.
  await context.addInitScript(() => {
    if (sessionStorage.getItem('aborted')) return;
    sessionStorage.setItem('aborted', '1');
    WebAssembly.instantiate = () => Promise.reject(new Error('compiling is refused'));
  });
  const page = await newPage(context);
  await page.goto(server.url);
  await waitForMessage(page, /^The game stopped: .*compiling is refused/);
  await page.getByRole('button', { name: 'Try again' }).click();
  await waitForMessage(page, readyMessage);
  await context.close();
});

test('the progress bar reaches the total; a click during the download starts the game', async () => {
  const context = await newContext();
  await context.addInitScript(() => {
    window.progressTexts = [];
    new MutationObserver(() => {
      const text = document.querySelector('#progress span')?.textContent;
      if (text && text !== window.progressTexts.at(-1)) window.progressTexts.push(text);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  const page = await newPage(context);
  // CG.DXA comes a second late: the click lands while it downloads.
  await page.route('**/CG.DXA', async (route) => {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await route.continue();
  });
  await page.goto(server.url);
  await waitForMessage(page, /^Loading…$/);
  await page.mouse.click(500, 400);
  await waitForPresents(page, 1);
  assert.ok(await page.locator('#overlay').isHidden(), 'the game runs with no second click');
  assert.ok(linuxTitles.has(await waitForLinuxTitle(page, 5000)), 'the title as on Linux');

  const texts = await page.evaluate(() => window.progressTexts);
  const total = ['fuzepop-1280.js', 'fuzepop-1280.wasm', 'CG.DXA', 'SOUND.DXA', 'MUSIC.DXA',
                 'fuzepop-gothic.ttf'].reduce((sum, name) => sum + sizeOf(name), 0);
  const totalText = (total / 1e6).toFixed(1) + ' MB';
  assert.ok(texts.length >= 2, `progress shown as it went: ${texts}`);
  assert.equal(texts.at(-1), `${totalText} of ${totalText}`);
  const received = texts.map((text) => parseFloat(text));
  assert.deepEqual(received, [...received].sort((a, b) => a - b), 'the bar only grows');
  await context.close();
});

// Presses a wheel notch over the canvas: a volume change, which writes SAVE.DAT.
async function wheelNotch(page) {
  await page.mouse.move(500, 400);
  await page.mouse.wheel(0, -120);
}

// The game runs on: its presents go on and Esc ends it.
async function assertGameRunsAndEnds(page) {
  const before = await page.evaluate(() => window.presentTimes.length);
  await waitForPresents(page, before + 20, 10000);
  await page.keyboard.press('Escape');
  await waitForMessage(page, /^The game has ended\.$/, 10000);
}

test('no IndexedDB: the game plays, saying once that the settings last for the session', async () => {
  const context = await newContext();
  await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  const page = await newPage(context);
  await page.goto(server.url);
  await waitForMessage(page, readyMessage);
  await page.mouse.click(500, 400);
  assert.ok(linuxTitles.has(await waitForLinuxTitle(page, 10000)), 'the title as on Linux');
  assert.match(await page.locator('#notice').textContent(), /last until it closes/);
  for (let i = 0; i < 3; ++i) await wheelNotch(page);
  await assertGameRunsAndEnds(page);
  assert.equal(page.warnings.filter((text) => /session only/.test(text)).length, 1);
  await context.close();
});

test('a storage quota of one byte: the saves fail, once said, and the game runs on', async () => {
  const context = await newContext();
  const page = await newPage(context);
  await page.goto(server.url);  // the first visit makes the game folder's database
  await waitForMessage(page, readyMessage);
  const session = await context.newCDPSession(page);
  await session.send('Storage.overrideQuotaForOrigin', { origin: server.url.replace(/\/$/, ''), quotaSize: 1 });
  await page.reload();
  await waitForMessage(page, readyMessage);
  await page.mouse.click(500, 400);
  await waitForPresents(page, 30);
  for (let i = 0; i < 5; ++i) {
    await wheelNotch(page);
    await page.waitForTimeout(200);
  }
  await page.mouse.down();  // the effects volume: a write every frame while held
  await page.waitForTimeout(500);
  await page.mouse.up();
  assert.match(await page.locator('#notice').textContent(), /refused to store the settings/);
  await assertGameRunsAndEnds(page);
  assert.equal(page.warnings.filter((text) => /could not be saved/.test(text)).length, 1,
               `warned once: ${page.warnings}`);
  await context.close();
});

test('two tabs: the second says the game is open elsewhere, and can take it over', async () => {
  const context = await newContext();
  const first = await newPage(context);
  await first.goto(server.url);
  await waitForMessage(first, readyMessage);
  await first.mouse.click(500, 400);
  await waitForPresents(first, 1);

  const second = await newPage(context);
  await second.goto(server.url);
  await waitForMessage(second, /^The game is open in another tab\.$/);
  await second.getByRole('button', { name: 'Play here instead' }).click();
  await waitForPresents(second, 1);  // the click started it
  await waitForMessage(first, /^The game is open in another tab\.$/);
  assert.equal(await messageText(first), 'The game is open in another tab.');
  await context.close();
});
