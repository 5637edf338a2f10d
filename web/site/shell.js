// The page around the game: the loading screen, one tab at a time, the saves in IndexedDB, the
// page going out of sight, full screen on the first tap, and the offline copy.
//
// For tests, before this script runs: window.lidoExtraArguments (more command-line arguments)
// and window.lidoExtraFiles ({path: text}, written into the game's file system before it
// starts). What the page is doing is in window.lidoShell.
(function() {
  'use strict';

  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  // state: "waiting" (for the tab lock), "refused", "loading", "running", "stopped" (the game
  // failed or ended with an error). firstFrameAt: performance.now() at its first frame.
  // flush(): writes /data to IndexedDB; resolves true when a write begun after the call is done.
  var shell = window.lidoShell = {state: 'waiting', message: '', firstFrameAt: null};

  function show(text) {
    statusLine.textContent = text;
  }

  // A problem the player must read: the loading screen stays, with the reason on it.
  function stop(text) {
    if (shell.state === 'stopped') return;
    shell.state = 'stopped';
    shell.message = text;
    cover.classList.remove('gone');
    cover.classList.add('problem');
    show(text);
  }

  function refuse(text) {
    shell.state = 'refused';
    shell.message = text;
    cover.classList.add('problem');
    show(text);
  }

  // The page itself never scrolls, zooms, selects or opens a context menu: every touch is the
  // game's.
  document.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  document.addEventListener('selectstart', function(e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function(e) { e.preventDefault(); });
  document.addEventListener('touchmove', function(e) { e.preventDefault(); }, {passive: false});

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  // --- Download progress: the wasm (counted here) and the data file (told by the loader).

  var downloads = {
    wasm: {loaded: 0, total: 2.5e6},
    data: {loaded: 0, total: 1.5e6},
  };
  var dependencies = {left: 0, most: 0};

  function showProgress() {
    var loaded = Math.min(downloads.wasm.loaded, downloads.wasm.total) +
                 Math.min(downloads.data.loaded, downloads.data.total);
    var fraction = loaded / (downloads.wasm.total + downloads.data.total);
    // Files already at hand (the offline copy) arrive without progress events: the count of
    // things the loader still waits for tells how far it is then.
    if (dependencies.most > 0) {
      fraction = Math.max(fraction, (dependencies.most - dependencies.left) / dependencies.most);
    }
    fill.style.width = Math.round(Math.min(fraction, 1) * 100) + '%';
  }

  function fetchWasm(imports, receive) {
    fetch('lido.wasm', {credentials: 'same-origin'}).then(function(response) {
      if (!response.ok) throw new Error('lido.wasm: HTTP ' + response.status);
      var length = Number(response.headers.get('Content-Length'));
      if (length > 0) downloads.wasm.total = length;
      var streams = response.body && typeof TransformStream == 'function' &&
                    typeof WebAssembly.instantiateStreaming == 'function';
      if (!streams) {
        return response.arrayBuffer().then(function(bytes) {
          downloads.wasm.loaded = downloads.wasm.total = bytes.byteLength;
          showProgress();
          return WebAssembly.instantiate(bytes, imports);
        });
      }
      var counted = response.body.pipeThrough(new TransformStream({
        transform: function(chunk, controller) {
          downloads.wasm.loaded += chunk.byteLength;
          showProgress();
          controller.enqueue(chunk);
        },
      }));
      // Compiled while it downloads; the type is set here, whatever the server called it.
      return WebAssembly.instantiateStreaming(
          new Response(counted, {headers: {'Content-Type': 'application/wasm'}}), imports);
    }).then(function(result) {
      downloads.wasm.loaded = downloads.wasm.total;
      showProgress();
      receive(result.instance, result.module);
    }).catch(function(error) {
      console.error(error);
      stop(navigator.onLine === false ? 'Lido could not be loaded: this device is offline.'
                                      : 'Lido could not be loaded (' + error.message + '). Reload to try again.');
    });
    return {};  // the exports come later, through receive
  }

  // --- Storage: /data is IndexedDB's, read before the game starts and written after its saves.

  var storage = {ready: false, inFlight: null, queued: null};
  shell.flush = flushStorage;

  // Writes the file system's /data to IndexedDB: at most one write in flight and one queued
  // (which then covers every request made meanwhile). Resolves true once a write begun after
  // this call has finished.
  function flushStorage() {
    if (!storage.ready) return Promise.resolve(false);
    return new Promise(function(resolve) {
      if (!storage.inFlight) {
        storage.inFlight = [resolve];
        writeStorage();
      } else {
        if (!storage.queued) storage.queued = [];
        storage.queued.push(resolve);
      }
    });
  }

  function writeStorage() {
    FS.syncfs(false, function(error) {
      if (error) console.error('Lido: the saves could not be written to the browser storage', error);
      var done = storage.inFlight;
      storage.inFlight = storage.queued;
      storage.queued = null;
      done.forEach(function(resolve) { resolve(!error); });
      if (storage.inFlight) writeStorage();
    });
  }

  // Asked once ever: without it the browser may clear the saves when space runs short.
  function askToKeepStorage() {
    try {
      if (!navigator.storage || !navigator.storage.persist || localStorage.getItem('lido.persistAsked')) return;
      localStorage.setItem('lido.persistAsked', '1');
      navigator.storage.persisted().then(function(kept) {
        if (!kept) return navigator.storage.persist();
      }).catch(function() {});
    } catch (e) {
      // No localStorage (a locked-down browser): do not ask at all.
    }
  }

  function writeExtraFiles() {
    var files = window.lidoExtraFiles || {};
    Object.keys(files).forEach(function(path) {
      var folder = path.substring(0, path.lastIndexOf('/'));
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(path, files[path]);
    });
  }

  function mountStorage() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    Module.addRunDependency('lido-storage');
    FS.syncfs(true, function(error) {
      if (error) {
        // Private windows of some browsers have no IndexedDB: the game plays, its saves stay
        // in memory for this visit.
        console.warn('Lido: no browser storage, progress lasts only while this tab is open', error);
      } else {
        storage.ready = true;
        askToKeepStorage();
      }
      // After the read, which would otherwise remove them again.
      writeExtraFiles();
      Module.removeRunDependency('lido-storage');
    });
  }

  // --- The page going out of sight: the game saves at once (the browser stops its frames).

  var runtimeReady = false;

  function visibility(hidden) {
    if (runtimeReady && Module._lido_visibility) Module._lido_visibility(hidden ? 1 : 0);
    flushStorage();
  }

  document.addEventListener('visibilitychange', function() {
    visibility(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function() { visibility(true); });
  window.addEventListener('pageshow', function(e) {
    if (e.persisted) visibility(document.visibilityState === 'hidden');
  });

  // --- The first tap: full screen and portrait where the browser allows, sound on.

  function standalone() {
    return navigator.standalone === true ||
           (window.matchMedia && window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches);
  }

  var tapped = false;
  function firstTap() {
    if (!tapped) {
      tapped = true;
      var root = document.documentElement;
      if (!standalone() && document.fullscreenEnabled && !document.fullscreenElement && root.requestFullscreen) {
        root.requestFullscreen({navigationUI: 'hide'}).then(lockPortrait, function() {});
      } else {
        lockPortrait();
      }
    }
    resumeAudio();
  }

  function lockPortrait() {
    try {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(function() {});
    } catch (e) {
      // Not allowed here (a desktop browser, or not in full screen).
    }
  }

  // SDL makes its audio context at start, and browsers keep it silent until a tap.
  function resumeAudio() {
    var audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume().catch(function() {});
  }

  // The events that count as the player's gesture for full screen and sound.
  ['pointerup', 'touchend', 'keydown'].forEach(function(type) {
    window.addEventListener(type, firstTap, true);
  });

  // --- Starting the game.

  function watchFirstFrame() {
    var start = function() {
      if (shell.state !== 'running') return;
      var state;
      try {
        state = JSON.parse(Module.ccall('lido_state_json', 'string', [], []));
      } catch (e) {
        return;  // the game stopped; stop() says why
      }
      if (state.frame > 0) {
        shell.firstFrameAt = performance.now();
        cover.classList.add('gone');
        registerOfflineCopy();
        return;
      }
      requestAnimationFrame(start);
    };
    requestAnimationFrame(start);
  }

  var lastError = '';

  function startGame() {
    if (shell.state !== 'waiting' && shell.state !== 'refused') return;
    if (!hasWebGL2()) {
      stop('Lido needs WebGL 2, which this browser does not offer (or has switched off). ' +
           'Try an up-to-date Chrome, Firefox or Safari.');
      return;
    }
    shell.state = 'loading';
    show('Loading…');
    window.Module = {
      canvas: canvas,
      arguments: ['--data-dir', '/data'].concat(window.lidoExtraArguments || []),
      preRun: [mountStorage],
      instantiateWasm: fetchWasm,
      webStorageFlush: flushStorage,
      print: function(text) { console.log(text); },
      printErr: function(text) {
        lastError = text;
        console.error(text);
      },
      setStatus: function(text) {
        // A download that goes on after the game stopped must not cover the reason.
        if (shell.state === 'stopped') return;
        // The data file's loader says "Downloading data... (loaded/total)".
        var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
        if (m) {
          downloads.data.loaded = Number(m[1]);
          downloads.data.total = Math.max(Number(m[2]), 1);
          show('Loading…');
        } else if (text === 'Running...') {
          show('Starting…');
        }
        showProgress();
      },
      monitorRunDependencies: function(left) {
        dependencies.left = left;
        dependencies.most = Math.max(dependencies.most, left);
        showProgress();
      },
      onRuntimeInitialized: function() {
        runtimeReady = true;
        shell.state = 'running';
        fill.style.width = '100%';
        watchFirstFrame();
      },
      onAbort: function(what) {
        stop('Lido stopped with an error (' + (what || 'aborted') + '). Reload to play again.');
      },
      // The game's main ended: on purpose (status 0, e.g. a test's script quitting) or because it
      // could not start, which its last line on stderr explains.
      quit: function(status, toThrow) {
        if (status !== 0) stop('Lido could not start' + (lastError ? ': ' + lastError.replace(/^lido: /, '') : '.'));
        throw toThrow;
      },
    };
    window.addEventListener('error', function(e) {
      if (shell.state === 'loading') stop('Lido could not be loaded (' + (e.message || 'script error') + ').');
    });
    var script = document.createElement('script');
    script.src = 'lido.js';
    script.onerror = function() {
      stop(navigator.onLine === false ? 'Lido could not be loaded: this device is offline.'
                                      : 'Lido could not be loaded (lido.js is missing). Reload to try again.');
    };
    document.body.appendChild(script);
  }

  // One tab plays at a time: two would write over each other's saves. The lock goes with the
  // tab; a refused tab starts by itself once the other one closes.
  var alreadyOpen = 'Lido is already open in another tab. Close it there to play here.';
  function holdLockAndStart() {
    startGame();
    return new Promise(function() {});  // held for the tab's life
  }

  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('lido', {ifAvailable: true}, function(lock) {
      if (lock) return holdLockAndStart();
      refuse(alreadyOpen);
      navigator.locks.request('lido', function() {
        if (shell.state !== 'refused') return undefined;
        cover.classList.remove('problem');
        return holdLockAndStart();
      });
      return undefined;
    }).catch(function() { startGame(); });
  } else {
    // Older browsers (and pages not served over https) have no locks: the game starts as it is.
    startGame();
  }

  // The offline copy: sw.js keeps the game's files. Registered once the game runs, so that its
  // downloads do not compete with the game's own on the first visit.
  function registerOfflineCopy() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register('sw.js').catch(function(error) {
      console.warn('Lido: no offline copy', error);
    });
  }
})();
