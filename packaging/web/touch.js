// The touch controls: an eight-way pad (a finger slides from one direction to
// the next), the bomb button and the small buttons. They drive player 1 the
// way the keyboard does, by the same key events (T F G H, Z, Q, W, Esc) the
// game's runtime reads, and the volumes by the wheel and mouse buttons. Shown
// at the first touch or on a coarse pointer, hidden again by a real key.
'use strict';
const touchBox = document.getElementById('touch');
const pad = document.getElementById('pad');

// What the runtime reads of a key event: its key, code and keyCode.
const keyEvents = {
  t: ['t', 'KeyT', 84], f: ['f', 'KeyF', 70], g: ['g', 'KeyG', 71], h: ['h', 'KeyH', 72],
  z: ['z', 'KeyZ', 90], q: ['q', 'KeyQ', 81], w: ['w', 'KeyW', 87], Escape: ['Escape', 'Escape', 27],
};
const padKeys = { up: 't', left: 'f', down: 'g', right: 'h' };

function sendKey(type, name) {
  const [key, code, keyCode] = keyEvents[name];
  const event = new KeyboardEvent(type, { key, code, bubbles: true, cancelable: true });
  for (const field of ['keyCode', 'which']) Object.defineProperty(event, field, { value: keyCode });
  window.dispatchEvent(event);
}

function sendMouseButton(type, button) {
  const box = canvas.getBoundingClientRect();
  canvas.dispatchEvent(new MouseEvent(type, {
    button, buttons: type === 'mousedown' ? (button === 0 ? 1 : 2) : 0, bubbles: true, cancelable: true,
    clientX: box.left + box.width / 2, clientY: box.top + box.height / 2 }));
}

function sendWheelNotches(notches) {
  canvas.dispatchEvent(new WheelEvent('wheel', { deltaY: -100 * notches, deltaMode: 0,
                                                 bubbles: true, cancelable: true }));
}

function showTouchControls(shown) {
  if (document.body.classList.contains('touch') === shown) return;
  document.body.classList.toggle('touch', shown);
  fitCanvas();
}

// ---- the pad -----------------------------------------------------------------------------------
// A direction holds within 67.5° either side of it: eight sectors of 45°,
// the diagonals holding two keys. A finger near the middle holds none.
const padDeadZone = 0.2;  // of the pad's radius
const padAxisShare = Math.cos(67.5 * Math.PI / 180);
let padPointer = null;
let padHeld = new Set();

function padWaysAt(event) {
  const box = pad.getBoundingClientRect();
  const radius = box.width / 2;
  const dx = event.clientX - (box.left + radius);
  const dy = event.clientY - (box.top + radius);
  const length = Math.hypot(dx, dy);
  const ways = new Set();
  if (length < radius * padDeadZone) return ways;
  if (dx > length * padAxisShare) ways.add('right');
  if (dx < -length * padAxisShare) ways.add('left');
  if (dy > length * padAxisShare) ways.add('down');
  if (dy < -length * padAxisShare) ways.add('up');
  return ways;
}

function holdPadWays(ways) {
  for (const way of padHeld) if (!ways.has(way)) sendKey('keyup', padKeys[way]);
  for (const way of ways) if (!padHeld.has(way)) sendKey('keydown', padKeys[way]);
  padHeld = ways;
  for (const span of pad.children) span.classList.toggle('held', ways.has(span.dataset.way));
}

pad.addEventListener('pointerdown', (event) => {
  if (padPointer !== null) return;
  padPointer = event.pointerId;
  pad.setPointerCapture(event.pointerId);
  holdPadWays(padWaysAt(event));
});
pad.addEventListener('pointermove', (event) => {
  if (event.pointerId === padPointer) holdPadWays(padWaysAt(event));
});
for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
  pad.addEventListener(type, (event) => {
    if (event.pointerId !== padPointer) return;
    padPointer = null;
    holdPadWays(new Set());
  });
}

// ---- the buttons: held while a finger is on them --------------------------------------------
for (const button of touchBox.querySelectorAll('.touch-button')) {
  const { key, wheel, mouse } = button.dataset;
  let pointer = null;
  button.addEventListener('pointerdown', (event) => {
    if (pointer !== null) return;
    pointer = event.pointerId;
    button.setPointerCapture(event.pointerId);
    button.classList.add('held');
    if (key) sendKey('keydown', key);
    if (wheel) sendWheelNotches(Number(wheel));
    if (mouse) sendMouseButton('mousedown', Number(mouse));
    if (button.id === 'touch-fullscreen') toggleFullscreen();
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    button.addEventListener(type, (event) => {
      if (event.pointerId !== pointer) return;
      pointer = null;
      button.classList.remove('held');
      if (key) sendKey('keyup', key);
      if (mouse) sendMouseButton('mouseup', Number(mouse));
    });
  }
}
if (!document.fullscreenEnabled) document.getElementById('touch-fullscreen').hidden = true;

// ---- when they show ----------------------------------------------------------------------------
// The game reads touches on its canvas as mouse clicks (the effects volume):
// on a touch screen the canvas gets none, and no touch scrolls or zooms.
for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
  window.addEventListener(type, (event) => {
    if (event.target === canvas) event.stopPropagation();
    // (A button or a text field still takes its tap: "Play online"'s code.)
    if (event.cancelable && !event.target.closest?.('button, input')) event.preventDefault();
  }, { capture: true, passive: false });
}
window.addEventListener('pointerdown', (event) => {
  if (event.pointerType === 'touch') showTouchControls(true);
}, { capture: true });
// (Typing a room code on the phone's own keyboard is no sign of a real one.)
window.addEventListener('keydown', (event) => {
  if (event.isTrusted && !(event.target instanceof HTMLInputElement)) showTouchControls(false);
}, { capture: true });
showTouchControls(matchMedia('(pointer: coarse)').matches);
