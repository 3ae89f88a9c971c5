// Starts the game module on the page: checks for WebGL 2, shows the loading bar while the module and
// the packed assets arrive, passes the saved-progress folder, and wakes the audio on the first tap.
(function () {
  'use strict';

  // The module's code starts compiling at once, while the page checks for WebGL 2 and the module's script
  // and packed assets arrive: compiling needs nothing from the script, only instantiating does.
  var kModuleCode = 'relaykick.wasm';
  var compiling = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch(kModuleCode))
                                               : Promise.reject(new Error('no streaming compile'));
  compiling.catch(function () {});

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var loadingText = document.getElementById('loading-text');

  function showMessage(text) {
    loading.hidden = true;
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').hidden = false;
  }

  function setProgress(fraction, text) {
    var percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    if (text) loadingText.textContent = text;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (error) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    showMessage('This browser cannot show Relay Kick: it needs WebGL 2. ' +
                'Try an up-to-date Chrome, Firefox or Safari, or turn on hardware acceleration.');
    return;
  }

  // The module reports the asset download as "Downloading data... (done/total)"; the module itself is
  // the first fifth of the bar.
  var dataPattern = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/;
  function onStatus(text) {
    var match = dataPattern.exec(text || '');
    if (match && Number(match[2]) > 0) setProgress(0.2 + 0.75 * Number(match[1]) / Number(match[2]), 'Loading…');
  }

  // Hands the module its compiled code; a server that does not send the code as application/wasm is only
  // slower (the bytes are compiled once they have all arrived).
  function instantiateWasm(imports, receive) {
    compiling
        .catch(function () {
          return fetch(kModuleCode).then(function (response) { return response.arrayBuffer(); }).then(WebAssembly.compile);
        })
        .then(function (code) {
          return WebAssembly.instantiate(code, imports).then(function (instance) { receive(instance, code); });
        })
        .catch(function (error) { showMessage('Relay Kick could not be started (' + error + '). Reload the page to play again.'); });
    return {};
  }

  // Browsers keep audio suspended until a tap; a drag is not one, so every lift tries again.
  function wakeAudio() {
    var sdl = window.Module && window.Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wakeAudio, {capture: true, passive: true});
  });
  // A long press must not open the page's menu over the game.
  window.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', '/data'],
    setStatus: onStatus,
    instantiateWasm: instantiateWasm,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () {
      setProgress(1, 'Starting…');
      // The first frame is drawn by the time the next animation frame comes.
      requestAnimationFrame(function () { requestAnimationFrame(function () { loading.hidden = true; }); });
    },
    onAbort: function (reason) { showMessage('Relay Kick stopped: ' + reason + '. Reload the page to play again.'); }
  };

  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    showMessage('The graphics stopped working. Reload the page to play again.');
  });

  setProgress(0.05, 'Loading…');
  var script = document.createElement('script');
  script.src = 'relaykick.js';
  script.async = true;
  script.onload = function () { setProgress(0.2); };
  script.onerror = function () { showMessage('Relay Kick could not be loaded. Check the connection and reload.'); };
  document.body.appendChild(script);
})();
