// Runs inside the game module before main. Saved progress lives in IndexedDB: the store's folder /data is
// filled from it before the game starts and written back after every commit of the store.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('relaykick-restore');
  FS.syncfs(true, function (error) {
    if (error) console.warn('relaykick: saved progress could not be read:', error);
    removeRunDependency('relaykick-restore');
  });
});

// One write-back at a time; commits that arrive meanwhile are folded into one more.
Module['rkPersist'] = (function () {
  var writing = false;
  var again = false;
  function write() {
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('relaykick: progress could not be saved:', error);
      writing = false;
      Module['rkSavedCount'] = (Module['rkSavedCount'] || 0) + 1;
      if (again) {
        again = false;
        write();
      }
    });
  }
  return function () {
    if (writing) again = true;
    else write();
  };
})();
