// What the page's tests share: a static server for a dist folder on
// 127.0.0.1, Debian's headless Chromium, the canvas's checksum and the Linux
// build's title frames to compare it with.
//
//   FUZEPOP_WEB_DIST     the folder scripts/web/dist wrote
//   FUZEPOP_LINUX_FRAMES the Linux build's frame digests of the scripted
//                        openings (FrameDigest.* with FUZEPOP_FRAME_DIGESTS)
//   FUZEPOP_MATCH_PEER   the Linux build's fuzepop-match-peer, which replays a
//                        game the page kept (default: build/ of this checkout)
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

export const distDir = process.env.FUZEPOP_WEB_DIST;
// One checksum a line: side 0's opening, then side 1's; each shows the title
// until Z is pressed at frame 40.
// (A measuring script that compares no frames goes without.)
const linuxFrames = process.env.FUZEPOP_LINUX_FRAMES;
const linuxOpenings = linuxFrames ? readFileSync(linuxFrames, 'utf8').split('\n').filter(Boolean) : [];
export const linuxTitles = new Set([...linuxOpenings.slice(0, 40),
                                    ...linuxOpenings.slice(linuxOpenings.length / 2).slice(0, 40)]);
export const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
export const chromiumPath = '/usr/bin/chromium';
export const matchPeer = process.env.FUZEPOP_MATCH_PEER ||
    path.join(path.dirname(fileURLToPath(import.meta.url)), '../../build/fuzepop-match-peer');

// Serves a folder at http://127.0.0.1:PORT/; stop() ends the server.
export async function serve(folder) {
  const server = spawn('python3', ['-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  const port = await new Promise((resolve, reject) => {
    server.on('exit', () => reject(new Error('the web server stopped')));
    server.stdout.on('data', (chunk) => {
      const found = /port (\d+)/.exec(String(chunk));
      if (found) resolve(found[1]);
    });
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

export function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumFlags });
}

// Every present (SDL's putImageData of the whole picture) is timed, from
// before the page's own code; the last one's picture is kept, as the canvas
// loses it when the game ends.
export function timePresents() {
  window.presentTimes = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.presentTimes.push(performance.now());
    window.lastPresent = args[0];
    return put.apply(this, args);
  };
}

export const messageText = (page) => page.evaluate(() => document.getElementById('message').textContent);

export async function waitForMessage(page, pattern, timeout = 60000) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('message').textContent),
                             pattern.source, { timeout });
}

export async function waitForPresents(page, count, timeout = 60000) {
  await page.waitForFunction((n) => window.presentTimes.length >= n, count, { timeout });
}

// The canvas's picture (or with lastPresent, the picture last presented) in
// the checksum the game's tests use (FNV-1a over the width, the height and
// the 0x00RRGGBB pixels, little-endian), as hex.
export function canvasDigest(page, { lastPresent = false } = {}) {
  return page.evaluate((fromLastPresent) => {
    const canvas = document.getElementById('canvas');
    const { data, width, height } = fromLastPresent
      ? window.lastPresent : canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let hi = 0xcbf29ce4;
    let lo = 0x84222325;
    const add = (byte) => {
      lo = (lo ^ byte) >>> 0;
      const low = lo * 0x1b3;  // times 2^40 + 0x1b3, in 32-bit halves
      hi = (hi * 0x1b3 + Math.floor(low / 4294967296) + ((lo << 8) >>> 0)) >>> 0;
      lo = low >>> 0;
    };
    for (const size of [width, height]) {
      for (let shift = 0; shift < 32; shift += 8) add((size >>> shift) & 0xff);
    }
    for (let i = 0; i < data.length; i += 4) {
      add(data[i + 2]);
      add(data[i + 1]);
      add(data[i]);
      add(0);
    }
    return ((BigInt(hi) << 32n) | BigInt(lo)).toString(16);
  }, lastPresent);
}

export async function waitForLinuxTitle(page, timeoutMillis) {
  const end = Date.now() + timeoutMillis;
  let digest;
  while (Date.now() < end) {
    digest = await canvasDigest(page);
    if (linuxTitles.has(digest)) return digest;
  }
  return `none (last ${digest})`;
}

// Starts the game with more arguments on its command line (as a test's
// --record or --replay); called before the tap that starts it.
export function addGameArguments(page, ...more) {
  return page.evaluate((extra) => {
    const callMain = Module.callMain;
    Module.callMain = (args) => callMain([...args, ...extra]);
  }, more);
}

// A file of the game's folder as the page keeps it in IndexedDB, as an array
// of bytes; null while there is none.
export function storedFile(page, name) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/game');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/game/' + file);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => resolve(get.result?.contents ? Array.from(get.result.contents) : null);
    };
  }), name);
}
