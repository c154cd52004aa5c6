// The download: build.json lists every file's size and SHA-256; the runtime,
// its .wasm, the asset archives and the font are fetched with one progress
// bar, each checked against the list, and only then is the runtime started
// (with the bytes handed to it). A file that fails, arrives cut short or
// damaged, or a connection that drops, ends in a message naming the file with
// a retry that fetches only what is still missing.
'use strict';
const runtimeFile = 'fuzepop-1280.js';
const wasmFile = 'fuzepop-1280.wasm';
const gameFiles = [
  { url: 'CG.DXA', path: '/game/CG.DXA' },
  { url: 'SOUND.DXA', path: '/game/SOUND.DXA' },
  { url: 'MUSIC.DXA', path: '/game/MUSIC.DXA' },
  { url: 'fuzepop-gothic.ttf', path: '/fonts/gothic.ttf' },
];
const downloads = [runtimeFile, wasmFile, ...gameFiles.map((file) => file.url)];
const downloaded = new Map();  // name -> checked bytes, kept across retries of one build
let downloadedBuild = null;

class LoadError extends Error {}

async function fetchBuildList() {
  let response;
  try {
    response = await fetch('build.json', { cache: 'no-cache' });
  } catch (error) {
    throw new LoadError('The connection dropped while fetching build.json.');
  }
  if (!response.ok) throw new LoadError(`build.json could not be fetched (${response.status}).`);
  try {
    const list = await response.json();
    if (list.build !== downloadedBuild) downloaded.clear();  // a new build came meanwhile
    downloadedBuild = list.build;
    return new Map(list.files.map((file) => [file.name, file]));
  } catch (error) {
    throw new LoadError('build.json arrived damaged.');
  }
}

async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Fetches one file, counting its bytes into onBytes as they come.
async function download(name, expected, onBytes) {
  if (!expected) throw new LoadError(`${name} is missing from build.json.`);
  let response;
  try {
    response = await fetch(name, { cache: 'no-cache' });
  } catch (error) {
    throw new LoadError(`The connection dropped while downloading ${name}.`);
  }
  if (!response.ok) {
    throw new LoadError(`${name} could not be downloaded (${response.status} ${response.statusText}).`.replace(' )', ')'));
  }
  const bytes = new Uint8Array(expected.size);
  let received = 0;
  try {
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length > bytes.length) {
        throw new LoadError(`${name} arrived damaged: longer than this build's ${expected.size} bytes.`);
      }
      bytes.set(value, received);
      received += value.length;
      onBytes(value.length);
    }
  } catch (error) {
    onBytes(-received);
    if (error instanceof LoadError) throw error;
    throw new LoadError(`The connection dropped while downloading ${name}.`);
  }
  if (received !== expected.size) {
    onBytes(-received);
    throw new LoadError(`${name} arrived damaged: ${received} of its ${expected.size} bytes.`);
  }
  // Without a secure origin there is no crypto.subtle: the size check is all.
  if (globalThis.crypto && crypto.subtle && await sha256Hex(bytes) !== expected.sha256) {
    onBytes(-received);
    throw new LoadError(`${name} arrived damaged: its contents are not this build's.`);
  }
  return bytes;
}

async function downloadAll() {
  const list = await fetchBuildList();
  const total = downloads.reduce((sum, name) => sum + (list.get(name)?.size ?? 0), 0);
  let received = [...downloaded.values()].reduce((sum, bytes) => sum + bytes.length, 0);
  showProgress(received, total);
  const onBytes = (count) => {
    received += count;
    showProgress(received, total);
  };
  // Every file is tried, so that one retry fetches all that failed.
  const results = await Promise.allSettled(downloads.filter((name) => !downloaded.has(name)).map(
    async (name) => downloaded.set(name, await download(name, list.get(name), onBytes))));
  const failure = results.find((result) => result.status === 'rejected');
  if (failure) throw failure.reason;
}

// The runtime runs from the checked text; it finds its .wasm and the game's
// files in Module.
function startRuntime() {
  Module.wasmBinary = downloaded.get(wasmFile);
  Module.gameFiles = gameFiles.map((file) => ({ path: file.path, bytes: downloaded.get(file.url) }));
  const script = document.createElement('script');
  script.textContent = new TextDecoder().decode(downloaded.get(runtimeFile));
  downloaded.clear();
  document.body.append(script);
  // Now that the page has its files, the worker caches them for offline
  // starts (mostly from the browser's cache, which has them fresh). A worker
  // there already is asked whether a new build has come: registering again
  // does not ask, and the browser's own check may come much later.
  navigator.serviceWorker?.register('sw.js').then((registration) => registration.update()).catch(
    (error) => console.warn('The offline copy is not updated:', error.message));
}

async function load() {
  if (!await claimGame()) return;  // one_tab.js: another tab plays
  state = 'loading';
  showMessage('Loading…');
  try {
    await downloadAll();
  } catch (error) {
    state = 'failed';
    const text = error instanceof LoadError ? error.message : 'The game could not be loaded: ' + error;
    showMessage(text, { label: 'Try again', action: retry });
    return;
  }
  progress.hidden = true;
  startRuntime();
}

function retry() {
  load();
}

load();
