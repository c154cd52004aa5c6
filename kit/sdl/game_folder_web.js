// The game's folder in the browser, /game, the working folder: what the game
// writes there (SAVE.DAT) is kept in IndexedDB, loaded before the game starts
// and copied back after each write; the files the page downloaded
// (Module.gameFiles, each { path, bytes }) are put beside it and never copied.
// Module.persistGameFolder is what the kit calls after a write. Without
// IndexedDB, or when it cannot be read, the folder lives in memory for the
// session (Module.onGameFolderSessionOnly tells the page); a copy that fails
// (storage full) is reported once (Module.onGameFolderNotSaved) and never
// holds the game up.
var GAME_FOLDER = '/game';

function browserHasIndexedDB() {
  try {
    return typeof indexedDB !== 'undefined' && !!indexedDB;
  } catch (e) {
    return false;  // a browser may throw on merely reading it where storage is blocked
  }
}

// Copies what changed in the folder to IndexedDB in one transaction. Written
// here rather than taken from IDBFS: its copy reports a refused write as
// success and never calls back when the transaction aborts (storage full),
// which left every later copy waiting for ever.
function copyGameFolderToDB(local, remote, callback) {
  const changed = Object.keys(local.entries).filter((path) =>
    !remote.entries[path] ||
    remote.entries[path].timestamp.getTime() !== local.entries[path].timestamp.getTime());
  const removed = Object.keys(remote.entries).filter((path) => !local.entries[path]);
  if (changed.length === 0 && removed.length === 0) return callback(null);
  let transaction;
  try {
    transaction = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
  } catch (e) {
    return callback(e);
  }
  transaction.oncomplete = () => callback(null);
  transaction.onabort = () => callback(transaction.error || new Error('the copy was aborted'));
  try {
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    for (const path of changed.sort()) {
      IDBFS.loadLocalEntry(path, (err, entry) => {
        if (err) throw err;
        store.put(entry, path);
      });
    }
    for (const path of removed.sort().reverse()) store.delete(path);
  } catch (e) {
    transaction.abort();  // calls back through onabort
  }
}

// IndexedDB's file system, less the downloaded files. (IDBFS is defined after
// this file's code, so this is called at run time.)
function gameFolderFS() {
  return Object.assign({}, IDBFS, {
    syncfs: (mount, populate, callback) => {
      IDBFS.getLocalSet(mount, (err, local) => {
        if (err) return callback(err);
        for (const file of Module.gameFiles || []) delete local.entries[file.path];
        IDBFS.getRemoteSet(mount, (err, remote) => {
          // (IDBFS may report a failure to open as no error and no set.)
          if (err || !remote) return callback(err || new Error('IndexedDB could not be opened'));
          if (populate) IDBFS.reconcile(remote, local, callback);
          else copyGameFolderToDB(local, remote, callback);
        });
      });
    },
  });
}

var gameFolder = { kept: false, running: false, again: false, warned: false };

function gameFolderSessionOnly(reason) {
  gameFolder.kept = false;
  console.warn('The game folder lasts for this session only:', reason);
  if (Module.onGameFolderSessionOnly) Module.onGameFolderSessionOnly(reason);
}

// One copy at a time; writes made meanwhile (a held mouse button writes every
// frame) are taken by one more copy when it ends.
Module.persistGameFolder = () => {
  if (!gameFolder.kept) return;
  if (gameFolder.running) {
    gameFolder.again = true;
    return;
  }
  gameFolder.running = true;
  FS.syncfs(false, (err) => {
    gameFolder.running = false;
    if (err && !gameFolder.warned) {
      gameFolder.warned = true;
      console.warn('The game folder could not be saved in the browser:', err);
      if (Module.onGameFolderNotSaved) Module.onGameFolderNotSaved(err);
    }
    if (gameFolder.again) {
      gameFolder.again = false;
      Module.persistGameFolder();
    } else if (Module.onGameFolderSaved) {
      Module.onGameFolderSaved();
    }
  });
};
// True while a write has not reached IndexedDB yet.
Module.gameFolderBusy = () => gameFolder.running;

function putGameFiles() {
  for (const file of Module.gameFiles || []) {
    FS.mkdirTree(file.path.substring(0, file.path.lastIndexOf('/')));
    FS.writeFile(file.path, file.bytes);
    file.bytes = null;  // the file system holds them now
  }
}

Module.preRun = (Module.preRun || []).concat(() => {
  FS.mkdir(GAME_FOLDER);
  if (!browserHasIndexedDB()) {
    FS.mount(MEMFS, {}, GAME_FOLDER);
    FS.chdir(GAME_FOLDER);
    putGameFiles();
    gameFolderSessionOnly('this browser offers no IndexedDB');
    return;
  }
  addRunDependency('game-folder');
  FS.mount(gameFolderFS(), {}, GAME_FOLDER);
  FS.chdir(GAME_FOLDER);
  // Without it the browser may clear the folder when space runs short.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  FS.syncfs(true, (err) => {
    gameFolder.kept = !err;
    if (err) gameFolderSessionOnly(err);
    putGameFiles();
    removeRunDependency('game-folder');
  });
});
