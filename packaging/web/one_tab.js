// One tab plays at a time, so that two never overwrite each other's SAVE.DAT:
// the tab that plays holds a Web Lock. Another tab says so and offers to play
// there instead; taking the lock makes the first tab store what it wrote and
// reload, to find the game open elsewhere in its turn.
'use strict';
const gameLockName = 'fuzepop-game';
let gameLockHeld = false;

// Resolves to whether the lock was granted; a granted lock is held until the
// page closes or another tab takes it.
function requestGameLock(options) {
  return new Promise((resolve) => {
    navigator.locks.request(gameLockName, options, (lock) => {
      resolve(!!lock);
      return lock ? new Promise(() => {}) : null;
    }).catch(() => {
      if (gameLockHeld) afterSaves(() => location.reload());  // taken by another tab
    });
  });
}

// True when this tab may play; otherwise it shows why and waits for the player.
async function claimGame() {
  if (gameLockHeld || !navigator.locks) return true;  // no Web Locks: every tab plays
  gameLockHeld = await requestGameLock({ ifAvailable: true });
  if (gameLockHeld) return true;
  state = 'elsewhere';
  showMessage('The game is open in another tab.', { label: 'Play here instead', action: playHere });
  return false;
}

async function playHere() {
  startWanted = true;  // the click is the gesture that starts the game
  gameLockHeld = await requestGameLock({ steal: true });
  load();
}
