// The saved data lives in the browser's persistent storage (IndexedDB) mounted at /data. It is
// read back before the game starts, and written out after every save the game makes (the
// engine's atomic write calls Module.hordePersist once its file is renamed into place) and when
// the page is hidden or closed. Syncs never overlap: one asked for during another runs after it.
Module.hordeSyncs = 0;
Module.hordeMountStorage = function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  FS.syncfs(true, function (err) {
    if (err) console.log('Storage: cannot read the saved data (' + err + '); starting without it');
    Module._HordeStart();
  });
};
(function () {
  let busy = false, again = false;
  Module.hordePersist = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.log('Storage: cannot keep the saved data (' + err + ')');
      else Module.hordeSyncs++;
      if (again) { again = false; Module.hordePersist(); }
    });
  };
})();
// The saved files as text, for tools and the page's browser test; names are plain file names.
(function () {
  const pathOf = function (name) {
    if (!/^[A-Za-z0-9_.-]+$/.test(name) || name.startsWith('.')) throw new Error('not a data file name: ' + name);
    return '/data/' + name;
  };
  Module.hordeReadData = function (name) {
    try { return FS.readFile(pathOf(name), { encoding: 'utf8' }); } catch (e) { return null; }
  };
  Module.hordeWriteData = function (name, text) {
    FS.writeFile(pathOf(name), text);
    Module.hordePersist();
  };
})();
window.addEventListener('pagehide', function () { Module.hordePersist(); });
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.hordePersist();
});
