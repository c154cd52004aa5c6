// "Play online" on the browser page: create a room (the game shows its code,
// and the page a link to copy once the relay gave one) or join a friend's
// room with its code, or straight from a link ending in #join=CODE. The
// relay is the page's own origin (ws: for http:, wss: for https:) unless a
// relay= parameter in the page's hash or query names another. A record
// parameter keeps the match in the game folder as match.demo (a fixed name: a
// link cannot make the game write over another file). The page starts the
// game with the arguments onlineArguments() gives.
'use strict';
const online = (() => {
  const params = new URLSearchParams(location.search.slice(1) + '&' + location.hash.slice(1));
  const relay = params.get('relay') ||
      (location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host;
  const record = params.has('record') ? ['--record', 'match.demo'] : [];
  let choice = params.get('join') ? { join: params.get('join').trim().toUpperCase() } : null;

  const panel = document.createElement('div');
  panel.id = 'online';
  panel.innerHTML = `
    <button type="button" id="online-host">Play online: create a room</button>
    <label>or join <input id="online-code" size="6" maxlength="5" placeholder="CODE"
                          autocomplete="off" spellcheck="false"></label>
    <button type="button" id="online-join">Join</button>
    <span id="online-room" hidden>Room <b id="online-room-code"></b>:
      <input id="online-link" readonly size="32">
      <button type="button" id="online-copy">Copy the link</button></span>`;
  document.getElementById('bar').prepend(panel);
  const code = panel.querySelector('#online-code');
  if (choice) code.value = choice.join;

  // Typing a code is not a key for the game (nor the key that starts it).
  code.addEventListener('keydown', (event) => {
    event.stopPropagation();
    if (event.key === 'Enter') panel.querySelector('#online-join').click();
  });
  function begin(how) {
    choice = how;
    for (const control of panel.querySelectorAll('#online-host, #online-join, #online-code')) {
      control.disabled = true;
    }
    start(new PointerEvent('pointerdown'));
  }
  panel.querySelector('#online-host').addEventListener('click', () => begin({ host: true }));
  panel.querySelector('#online-join').addEventListener('click', () => {
    if (/^[A-Za-z0-9]{5}$/.test(code.value.trim())) begin({ join: code.value.trim().toUpperCase() });
    else code.focus();
  });
  panel.querySelector('#online-copy').addEventListener('click', () => {
    navigator.clipboard?.writeText(panel.querySelector('#online-link').value).catch(() => {});
    panel.querySelector('#online-link').select();
  });

  // The game says its room on its error output, as on the desktop.
  function watch(line) {
    const room = /^fuzepop: Room ([A-Z0-9]{5})/.exec(line);
    if (!room) return;
    const link = location.origin + location.pathname + '#join=' + room[1] +
        (params.get('relay') ? '&relay=' + encodeURIComponent(relay) : '');
    panel.querySelector('#online-room-code').textContent = room[1];
    panel.querySelector('#online-link').value = link;
    panel.querySelector('#online-room').hidden = false;
  }
  const printErr = Module.printErr || console.error.bind(console);
  Module.printErr = (text) => {
    printErr(text);
    watch(String(text));
  };

  return {
    args() {
      if (!choice) return [];
      const role = choice.host ? ['--host'] : ['--join', choice.join];
      return [...role, '--relay', relay, ...record];
    },
  };
})();

function onlineArguments() { return online.args(); }
