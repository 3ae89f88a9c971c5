// Runs inside the game module before main. The assets are packed at /assets. Saved progress lives in
// IndexedDB: the store's folder /data is filled from it before the game starts and written back after
// every commit of the store; the values themselves are mirrored in Module.rkStore for the page.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['RK_ASSETS_DIR'] = '/assets';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('relaykick-restore');
  FS.syncfs(true, function (error) {
    if (error) console.warn('relaykick: saved progress could not be read:', error);
    removeRunDependency('relaykick-restore');
  });
});

// One write-back at a time; commits that arrive meanwhile are folded into one more. rkSavedCount counts
// the write-backs finished; rkSaving tells whether one is under way or still to come.
Module['rkSavedCount'] = 0;
Module['rkSaving'] = false;
Module['rkPersist'] = (function () {
  var again = false;
  function write() {
    Module['rkSaving'] = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('relaykick: progress could not be saved:', error);
      Module['rkSavedCount']++;
      if (again) {
        again = false;
        write();
      } else {
        Module['rkSaving'] = false;
      }
    });
  }
  return function () {
    if (Module['rkSaving']) again = true;
    else write();
  };
})();

// The store's values by key, as read at start and as committed since (kinds: 0 int, 1 float, 2 text).
Module['rkStore'] = {};
Module['rkStoreValue'] = function (key, kind, text) {
  if (kind < 0) delete Module['rkStore'][key];
  else Module['rkStore'][key] = kind === 2 ? text : Number(text);
};
Module['rkStoreCleared'] = function () {
  Module['rkStore'] = {};
};
