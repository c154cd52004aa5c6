// The game's folder in the browser, /game, the working folder: what the game
// writes there (SAVE.DAT) is kept in IndexedDB, loaded before the game starts
// and copied back after each write; the files the page ships
// (Module.gameFiles, fetched here) are put beside it and never copied.
// Module.persistGameFolder is what the kit calls after a write.
var GAME_FOLDER = '/game';

// IndexedDB's file system, less the shipped files. (IDBFS is defined after
// this file's code, so this is called at run time.)
function gameFolderFS() {
  return Object.assign({}, IDBFS, {
    syncfs: (mount, populate, callback) => {
      IDBFS.getLocalSet(mount, (err, local) => {
        if (err) return callback(err);
        for (const file of Module.gameFiles || []) delete local.entries[file.path];
        IDBFS.getRemoteSet(mount, (err, remote) => {
          if (err) return callback(err);
          IDBFS.reconcile(populate ? remote : local, populate ? local : remote, callback);
        });
      });
    },
  });
}

// One copy at a time; writes made meanwhile (a held mouse button writes every
// frame) are taken by one more copy when it ends.
var gameFolderCopy = { running: false, again: false };
Module.persistGameFolder = () => {
  if (gameFolderCopy.running) {
    gameFolderCopy.again = true;
    return;
  }
  gameFolderCopy.running = true;
  FS.syncfs(false, (err) => {
    if (err) console.warn('The game folder could not be saved in the browser:', err);
    gameFolderCopy.running = false;
    if (Module.onGameFolderSaved) Module.onGameFolderSaved();
    if (gameFolderCopy.again) {
      gameFolderCopy.again = false;
      Module.persistGameFolder();
    }
  });
};
// True while a write has not reached IndexedDB yet.
Module.gameFolderBusy = () => gameFolderCopy.running;

async function fetchGameFile(file) {
  const response = await fetch(file.url);
  if (!response.ok) throw new Error(file.url + ': ' + response.status + ' ' + response.statusText);
  const bytes = new Uint8Array(await response.arrayBuffer());
  FS.mkdirTree(file.path.substring(0, file.path.lastIndexOf('/')));
  FS.writeFile(file.path, bytes);
}

Module.preRun = (Module.preRun || []).concat(() => {
  addRunDependency('game-folder');
  FS.mkdir(GAME_FOLDER);
  FS.mount(gameFolderFS(), {}, GAME_FOLDER);
  FS.chdir(GAME_FOLDER);
  // Without it the browser may clear the folder when space runs short.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  FS.syncfs(true, (err) => {
    // Without IndexedDB (some private windows) the game still plays; what it
    // writes lasts until the page closes.
    if (err) console.warn('The game folder could not be read from the browser:', err);
    Promise.all((Module.gameFiles || []).map(fetchGameFile)).then(
      () => removeRunDependency('game-folder'),
      (error) => {
        if (Module.onGameFilesFailed) Module.onGameFilesFailed(error);
      });
  });
});
