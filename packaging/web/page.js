// The page around the game: the canvas fitted to the window, the start
// screen's messages and progress, notices shown once, fullscreen, the keys
// kept from the page, and the start at the player's first gesture (one made
// while the game still downloads counts too). Module is the game runtime's
// settings object; loader.js fills in the downloaded files.
'use strict';
const stage = document.getElementById('stage');
const canvas = document.getElementById('canvas');
const overlay = document.getElementById('overlay');
const message = document.getElementById('message');
const progress = document.getElementById('progress');
const noticeBox = document.getElementById('notice');
const fullscreenButton = document.getElementById('fullscreen');
const gameWidth = canvas.width;
const gameHeight = canvas.height;
// 'loading', then 'ready', 'playing', 'ended'; or 'failed', 'elsewhere'.
let state = 'loading';
let startWanted = false;  // a gesture came while the game was loading
// In portrait the touch controls take this much below the picture (CSS px).
const touchControlsHeight = 250;

// A message on the start screen, with buttons ({ label, action }) under it.
function showMessage(text, ...buttons) {
  message.textContent = text;
  overlay.querySelectorAll('button').forEach((button) => button.remove());
  for (const { label, action } of buttons) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', action);
    overlay.append(button);
  }
  progress.hidden = true;
  overlay.hidden = false;
  overlay.querySelector('button')?.focus();
}

function fail(text) {
  state = 'failed';
  showMessage(text, { label: 'Try again', action: () => location.reload() });
}

function megabytes(bytes) {
  return (bytes / 1e6).toFixed(1) + ' MB';
}

function showProgress(received, total) {
  progress.hidden = false;
  progress.querySelector('progress').value = total ? received / total : 0;
  progress.querySelector('span').textContent = megabytes(received) + ' of ' + megabytes(total);
}

// A note over the game that fades after a while; each kind is shown once.
const noticesShown = new Set();
function noticeOnce(kind, text) {
  if (noticesShown.has(kind)) return;
  noticesShown.add(kind);
  noticeBox.textContent = text;
  noticeBox.hidden = false;
  setTimeout(() => { noticeBox.hidden = true; }, 8000);
}

// The largest size that fits, keeping 4:3. With a mouse: whole scales
// (nearest neighbour, crisp) whenever the game fits at least once, else
// smoothly smaller. With touch controls every pixel of a phone counts, so the
// picture takes all there is, above the controls in portrait.
function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const touch = document.body.classList.contains('touch');
  const portrait = stage.clientHeight > stage.clientWidth;
  const height = stage.clientHeight - (touch && portrait ? touchControlsHeight : 0);
  const fit = Math.min(stage.clientWidth * ratio / gameWidth, Math.max(height, 1) * ratio / gameHeight);
  const scale = fit >= 1 && !touch ? Math.floor(fit) : fit;
  canvas.style.width = (gameWidth * scale / ratio) + 'px';
  canvas.style.height = (gameHeight * scale / ratio) + 'px';
  canvas.classList.toggle('whole', Number.isInteger(scale));
}
window.addEventListener('resize', fitCanvas);

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen?.().catch(() => {});
  canvas.focus();
}
document.addEventListener('fullscreenchange', () => {
  fullscreenButton.textContent = document.fullscreenElement ? 'Leave fullscreen' : 'Fullscreen';
  fitCanvas();
});
fullscreenButton.addEventListener('click', toggleFullscreen);

// Where the browser has no fullscreen (iPhone) the installed page opens standalone.
if (!document.fullscreenEnabled) fullscreenButton.hidden = true;

// On a touch screen the tap that starts the game also fills the screen
// (browsers allow it only inside a gesture) and turns it to landscape where
// the browser can lock that; the player may leave fullscreen and play on.
let screenFilled = false;
function fillScreenOnTouch() {
  if (screenFilled || !document.body.classList.contains('touch') || !document.fullscreenEnabled) return;
  screenFilled = true;
  if (document.fullscreenElement) return;
  document.documentElement.requestFullscreen({ navigationUI: 'hide' })
    .then(() => screen.orientation?.lock?.('landscape'))
    .catch(() => {});
}

// Browsers start sound only after a gesture: every later one resumes it too.
function resumeAudio() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state === 'suspended') context.resume();
}

// The game's own keys and the wheel never scroll the page or move the focus;
// nor does a long press open a menu.
window.addEventListener('keydown', (event) => {
  if (state === 'playing' && !event.ctrlKey && !event.metaKey && !/^F\d+$/.test(event.key)) {
    event.preventDefault();
  }
});
window.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });
window.addEventListener('contextmenu', (event) => event.preventDefault());
canvas.addEventListener('blur', () => {
  if (state === 'playing') setTimeout(() => canvas.focus());
});

// The key that started the game reaches it too: the game's handlers are in
// place only once it runs, so the same key is sent again.
function replayKey(event) {
  const again = new KeyboardEvent('keydown', { key: event.key, code: event.code,
                                               location: event.location, bubbles: true });
  for (const name of ['keyCode', 'which']) {
    Object.defineProperty(again, name, { value: event[name] });
  }
  window.dispatchEvent(again);
}

function beginGame() {
  state = 'playing';
  overlay.hidden = true;
  canvas.focus();
  Module.callMain(onlineArguments());
}

function start(event) {
  resumeAudio();
  if (event.type === 'pointerdown') fillScreenOnTouch();
  if (event.target?.closest && event.target.closest('button')) return;  // the overlay's own buttons
  if (event.type === 'keydown' && (event.repeat || event.ctrlKey || event.metaKey || event.altKey)) return;
  if (state === 'loading') {
    startWanted = true;
    return;
  }
  if (state !== 'ready') return;
  event.preventDefault();
  beginGame();
  if (event.type === 'keydown') replayKey(event);
}
window.addEventListener('keydown', start);
overlay.addEventListener('pointerdown', start);

// Called once the runtime is up and the files are in its folder.
function gameReady() {
  state = 'ready';
  if (startWanted) {
    beginGame();
  } else {
    const touch = document.body.classList.contains('touch');
    showMessage(touch ? 'Tap to start' : 'Click or press a key to start');
  }
}

// What the game wrote last reaches the browser's storage before `then`.
function afterSaves(then) {
  if (Module.gameFolderBusy && Module.gameFolderBusy()) Module.onGameFolderSaved = then;
  else then();
}

var Module = {
  canvas,
  onRuntimeInitialized: gameReady,
  onAbort(what) {
    fail('The game stopped: ' + what);
  },
  onGameFolderSessionOnly() {
    noticeOnce('session-only', 'This browser keeps no storage for the page: ' +
               'volumes and records last until it closes.');
  },
  onGameFolderNotSaved() {
    noticeOnce('not-saved', 'The browser refused to store the settings (storage full?): ' +
               'they last until the page closes.');
  },
  onExit() {
    state = 'ended';
    if (document.fullscreenElement) document.exitFullscreen();
    showMessage('The game has ended.',
                { label: 'Play again', action: () => afterSaves(() => location.reload()) });
  },
};
fitCanvas();
