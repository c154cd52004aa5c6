// A match between the page in headless Chromium and a native peer (the bot
// at its keyboard), through the relay serving both the page and the rooms on
// one 127.0.0.1 port, each way round: both reach stage 0, and every state
// hash both sides recorded is equal. The page joins from a #join=CODE link or
// creates the room from its "Play online" panel and plays with keys; a record
// parameter keeps its match, read back from the page's storage. While the
// native side hosts, the page is hidden for a while: the native side says so.
//
//   FUZEPOP_RELAY       the relay program (build/fuzepop-relay)
//   FUZEPOP_MATCH_PEER  the native peer (build/fuzepop-match-peer)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { distDir, launchBrowser, waitForMessage } from './support.mjs';

const relayPath = process.env.FUZEPOP_RELAY;
const peerPath = process.env.FUZEPOP_MATCH_PEER;
// The native peer plays this many frames (32 ms each), then leaves.
const peerFrames = 300;

let relay;
let origin;
let browser;
const folders = [];
const children = [];

// Resolves with the first match of pattern in what a stream said (collect
// below); rejects after timeout.
function watchFor(output, pattern, timeout, what) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${what}: not within ${timeout} ms`)), timeout);
    const check = () => {
      const found = pattern.exec(output.text);
      if (!found) return;
      clearTimeout(timer);
      resolve(found);
    };
    output.listeners.push(check);
    check();
  });
}

// Rejects if promise takes longer than timeout.
function within(promise, timeout, what) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: not within ${timeout} ms`)), timeout);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

function collect(stream) {
  const output = { text: '', listeners: [] };
  stream.on('data', (chunk) => {
    output.text += chunk;
    for (const listener of output.listeners) listener();
  });
  return output;
}

// The native peer in a folder of its own holding the page's archives (the
// asset hashes of both sides must agree).
function startPeer(args) {
  const folder = mkdtempSync(path.join(tmpdir(), 'fuzepop-peer-'));
  folders.push(folder);
  for (const archive of ['CG.DXA', 'SOUND.DXA', 'MUSIC.DXA']) {
    symlinkSync(path.join(distDir, archive), path.join(folder, archive));
  }
  const child = spawn(peerPath, ['--frames', String(peerFrames), '--report', 'peer.rep',
                                 '--record', 'match.demo', ...args, '--relay', origin.replace('http', 'ws')],
                      { cwd: folder, stdio: ['ignore', 'ignore', 'pipe'] });
  children.push(child);
  const exited = new Promise((resolve) => child.on('exit', resolve));
  return { folder, stderr: collect(child.stderr), exited };
}

// The frames of stage play in the peer's report ("FRAME HASH PLAYING MILLIS").
function stageFrames(peer) {
  let text = '';
  try {
    text = readFileSync(path.join(peer.folder, 'peer.rep'), 'utf8');
  } catch {
    return [];
  }
  return text.split('\n').map((line) => line.split(' ')).filter((f) => f[2] === '1').map((f) => Number(f[0]));
}

async function waitForStagePlay(peer, frames, timeout) {
  const end = Date.now() + timeout;
  while (stageFrames(peer).length < frames) {
    assert.ok(Date.now() < end, `no ${frames} frames of stage play within ${timeout} ms`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// The "hash FRAME HASH" lines of a record, as a map.
function stateHashes(text) {
  return new Map([...text.matchAll(/^hash (\d+) ([0-9a-f]+)$/gm)].map((m) => [Number(m[1]), m[2]]));
}

// The match.demo the page's game wrote, from its game folder in IndexedDB.
function pageRecord(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/game');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/game/match.demo');
      get.onerror = () => reject(get.error);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
    };
  }));
}

// The peer's stage play began, it left after its frames and the page was
// told; Esc ends the page's game, which writes its record.
async function compareRecords(page, peer) {
  assert.equal(await within(peer.exited, 30000, 'the native peer playing its frames'), 0);
  await page.keyboard.press('Escape');
  await waitForMessage(page, /^The game has ended\.$/, 10000);
  let browserText = '';
  for (let i = 0; i < 50 && !browserText; ++i) {
    browserText = await pageRecord(page);
    if (!browserText) await page.waitForTimeout(100);
  }
  const native = stateHashes(readFileSync(path.join(peer.folder, 'match.demo'), 'utf8'));
  const web = stateHashes(browserText);
  const both = [...native.keys()].filter((frame) => web.has(frame));
  const firstStageFrame = stageFrames(peer)[0];
  assert.ok(both.some((frame) => frame > firstStageFrame),
            `a state hash compared in stage play (from frame ${firstStageFrame}; frames ${both.join(' ')})`);
  for (const frame of both) assert.equal(web.get(frame), native.get(frame), `state hash of frame ${frame}`);
  return { compared: both.length, last: both.at(-1), firstStageFrame };
}

before(async () => {
  assert.ok(relayPath && peerPath, 'FUZEPOP_RELAY and FUZEPOP_MATCH_PEER name the relay and the native peer');
  relay = spawn(relayPath, ['--listen', '127.0.0.1:0', '--web', distDir], { stdio: ['ignore', 'pipe', 'ignore'] });
  const [, port] = await watchFor(collect(relay.stdout), /^listening on 127\.0\.0\.1:(\d+)/m, 10000, 'the relay');
  origin = `http://127.0.0.1:${port}`;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  for (const child of [relay, ...children]) child?.kill('SIGKILL');
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

// Hidden as a browser hides a page: visibilitychange, then its timers stop.
// (Headless Chromium under Playwright keeps every page visible: neither a
// tab brought to front, a minimised window nor a frozen lifecycle fires the
// event, and a frozen page ran on. The script debugger's pause does stop it.)
async function hidePage(page, session) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await session.send('Debugger.enable');
  await session.send('Debugger.pause');
}

async function showPage(page, session) {
  await session.send('Debugger.resume');
  await session.send('Debugger.disable');
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

test('the page joins a native host from a link, and is seen hidden', { timeout: 90000 }, async () => {
  const started = Date.now();
  const context = await browser.newContext();
  const page = await context.newPage();
  const peer = startPeer(['--host']);
  const [, code] = await watchFor(peer.stderr, /^fuzepop: Room ([A-Z0-9]{5})/m, 10000, 'the room code');
  await page.goto(`${origin}/#join=${code}&record`);
  await page.click('#online-join');
  await waitForStagePlay(peer, 30, 40000);

  const session = await context.newCDPSession(page);
  await hidePage(page, session);
  await watchFor(peer.stderr, /^fuzepop: Your partner's page is hidden/m, 10000, 'the hidden page noticed');
  await showPage(page, session);

  const { compared, last, firstStageFrame } = await compareRecords(page, peer);
  console.log(`figure: native host, page guest: ${compared} state hashes equal up to frame ${last}` +
              ` (stage play from frame ${firstStageFrame}), ${Date.now() - started} ms`);
  await context.close();
});

test('the page hosts from its panel, a native peer joins', { timeout: 90000 }, async () => {
  const started = Date.now();
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${origin}/#record`);
  await page.click('#online-host');
  await page.waitForFunction(() => /^[A-Z0-9]{5}$/.test(document.getElementById('online-room-code').textContent),
                             null, { timeout: 20000 });
  const code = await page.textContent('#online-room-code');
  const peer = startPeer(['--join', code]);
  // The host's Z through the title, the side select and the talk; the
  // native guest joins stage 0 with Enter.
  const end = Date.now() + 40000;
  while (stageFrames(peer).length === 0) {
    assert.ok(Date.now() < end, 'no stage play within 40 s');
    await page.keyboard.press('z');
    await page.waitForTimeout(400);
  }
  await waitForStagePlay(peer, 30, 10000);

  const { compared, last, firstStageFrame } = await compareRecords(page, peer);
  console.log(`figure: page host, native guest: ${compared} state hashes equal up to frame ${last}` +
              ` (stage play from frame ${firstStageFrame}), ${Date.now() - started} ms`);
  await context.close();
});
