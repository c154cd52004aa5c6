// What the page's tests share: a static server for a dist folder on
// 127.0.0.1, Debian's headless Chromium, the canvas's checksum and the Linux
// build's title frames to compare it with.
//
//   FUZEPOP_WEB_DIST     the folder scripts/web/dist wrote
//   FUZEPOP_LINUX_FRAMES the Linux build's frame digests of the scripted
//                        openings (FrameDigest.* with FUZEPOP_FRAME_DIGESTS)
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';

import { chromium } from 'playwright-core';

export const distDir = process.env.FUZEPOP_WEB_DIST;
// One checksum a line: side 0's opening, then side 1's; each shows the title
// until Z is pressed at frame 40.
const linuxOpenings = readFileSync(process.env.FUZEPOP_LINUX_FRAMES, 'utf8').split('\n').filter(Boolean);
export const linuxTitles = new Set([...linuxOpenings.slice(0, 40),
                                    ...linuxOpenings.slice(linuxOpenings.length / 2).slice(0, 40)]);
export const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
export const chromiumPath = '/usr/bin/chromium';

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

// Every present (SDL's putImageData) is timed, from before the page's own code.
export function timePresents() {
  window.presentTimes = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.presentTimes.push(performance.now());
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

// The canvas's picture in the checksum the game's tests use (FNV-1a over the
// width, the height and the 0x00RRGGBB pixels, little-endian), as hex.
export function canvasDigest(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let hi = 0xcbf29ce4;
    let lo = 0x84222325;
    const add = (byte) => {
      lo = (lo ^ byte) >>> 0;
      const low = lo * 0x1b3;  // times 2^40 + 0x1b3, in 32-bit halves
      hi = (hi * 0x1b3 + Math.floor(low / 4294967296) + ((lo << 8) >>> 0)) >>> 0;
      lo = low >>> 0;
    };
    for (const size of [canvas.width, canvas.height]) {
      for (let shift = 0; shift < 32; shift += 8) add((size >>> shift) & 0xff);
    }
    for (let i = 0; i < data.length; i += 4) {
      add(data[i + 2]);
      add(data[i + 1]);
      add(data[i]);
      add(0);
    }
    return ((BigInt(hi) << 32n) | BigInt(lo)).toString(16);
  });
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
