// The page around the program (placed before the program's own script).
//
//   turns ....... the program's yields and idle waits, and what wakes it
//   screen ...... frames painted into the canvas: the 640x350 screen, then
//                 the 4:3 display, enlarged by whole pixels and smoothed;
//                 F12's pictures made the same way
//   title, sound  the page title, F12's message, the beep
//   storage ..... the data folder in the browser's storage (IndexedDB),
//                 written back after every change to it
//   buttons ..... the keys a browser may keep for itself
//   files ....... Open, Download and the settings (kvx.cfg)
//   start ....... the command line from the page's address (or its refusal);
//                 what tests ask

var velmoraPage = (function () {
  'use strict';

  const screenWidth = 640;
  const screenHeight = 350;
  // The program's current folder: its network files, kvx.cfg, lpt1.prn,
  // the run report and the last sweep's Touchstone file.
  const dataFolder = '/data';
  const reportFile = 'runs.jsonl';
  const sweepFile = 'last-sweep.s1p';
  const printerFile = 'lpt1.prn';
  const configFile = 'kvx.cfg';
  const programName = 'VELMORA';
  const titleMessageMs = 4000; // how long F12's message stands in the title

  const element = (id) => document.getElementById(id);
  const display = element('velmora-screen');
  const statusLine = element('velmora-status');

  let host = 0; // the program's page host while the program runs
  let ended = false;

  function showStatus(text) {
    if (statusLine) statusLine.textContent = text;
  }

  // ------------------------------------------------------------ turns

  // A message comes back as the browser's next task, without the delay a
  // timer has; the browser paints and handles events in between.
  const channel = new MessageChannel();
  let resumeAfterTurn = null;
  channel.port1.onmessage = () => {
    const resume = resumeAfterTurn;
    resumeAfterTurn = null;
    if (resume) resume();
  };

  function resumeSoon(wakeUp) {
    resumeAfterTurn = wakeUp;
    channel.port2.postMessage(0);
  }

  let idleWakeUp = null;
  let idleTimer = 0;
  let settledWaiters = [];

  function endIdle() {
    clearTimeout(idleTimer);
    const wakeUp = idleWakeUp;
    idleWakeUp = null;
    if (wakeUp) wakeUp();
  }

  // forKey: the program waits for a key, with nothing left to do.
  function idle(ms, forKey, wakeUp) {
    idleWakeUp = wakeUp;
    idleTimer = setTimeout(endIdle, Math.max(0, ms));
    if (forKey && settledWaiters.length) {
      const waiters = settledWaiters;
      settledWaiters = [];
      afterFrame(() => waiters.forEach((resolve) => resolve()));
    }
  }

  // Called while the program runs (from a key's handler, say): the idle it
  // returns to ends as soon as it is back.
  function wake() {
    if (!idleWakeUp) return;
    clearTimeout(idleTimer);
    const wakeUp = idleWakeUp;
    idleWakeUp = null;
    resumeSoon(wakeUp);
  }

  // ------------------------------------------------------------ screen

  const screenCanvas = document.createElement('canvas');
  screenCanvas.width = screenWidth;
  screenCanvas.height = screenHeight;
  const screenContext = screenCanvas.getContext('2d');
  const screenImage = screenContext.createImageData(screenWidth, screenHeight);
  const sharpCanvas = document.createElement('canvas');
  const displayContext = display.getContext('2d');

  let frameRequested = false;
  let frameWaiters = [];

  function paintScreen() {
    if (!host) return;
    const at = Module._velmora_page_paint(host);
    screenImage.data.set(HEAPU8.subarray(at, at + screenWidth * screenHeight * 4));
    screenContext.putImageData(screenImage, 0, 0);
  }

  // The whole-pixel enlargement of size pixels that covers shown: smoothing
  // that down blends only the edges of the screen's pixels, so no row comes
  // out thinner than the next (at most eight times, as in the window).
  function enlargement(shown, size) {
    return Math.max(1, Math.min(8, Math.ceil(shown / size)));
  }

  function drawScreen(context, width, height) {
    const kx = enlargement(width, screenWidth);
    const ky = enlargement(height, screenHeight);
    let source = screenCanvas;
    if (kx > 1 || ky > 1) {
      if (sharpCanvas.width !== kx * screenWidth || sharpCanvas.height !== ky * screenHeight) {
        sharpCanvas.width = kx * screenWidth;
        sharpCanvas.height = ky * screenHeight;
      }
      const sharp = sharpCanvas.getContext('2d');
      sharp.imageSmoothingEnabled = false;
      sharp.drawImage(screenCanvas, 0, 0, sharpCanvas.width, sharpCanvas.height);
      source = sharpCanvas;
    }
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(source, 0, 0, width, height);
  }

  function drawDisplay() {
    drawScreen(displayContext, display.width, display.height);
  }

  // The canvas's pixels follow its size on the page (4:3 by its style).
  function fitDisplay() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(display.clientWidth * ratio));
    const height = Math.max(1, Math.round(display.clientHeight * ratio));
    if (display.width === width && display.height === height) return;
    display.width = width;
    display.height = height;
    drawDisplay();
  }
  new ResizeObserver(fitDisplay).observe(display);

  function afterFrame(callback) {
    if (!frameRequested) {
      callback();
      return;
    }
    frameWaiters.push(callback);
  }

  function paintFrame() {
    frameRequested = false;
    paintScreen();
    drawDisplay();
    const waiters = frameWaiters;
    frameWaiters = [];
    waiters.forEach((callback) => callback());
  }

  // Asked for by the program when the screen changed; painted while it has
  // given the browser its turn.
  function requestFrame() {
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(paintFrame);
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // F12: the screen as the display shows it, 1280x960, saved by the browser
  // under the next number of this browser's pictures.
  const pictureWidth = 1280;
  const pictureHeight = 960;

  function nextPictureName() {
    let n = 1;
    try {
      n = Number(localStorage.getItem('velmora.nextPicture')) || 1;
      localStorage.setItem('velmora.nextPicture', String(n + 1));
    } catch (error) {
      n = ++nextPictureName.withoutStorage;
    }
    return 'velmora-' + n + '.png';
  }
  nextPictureName.withoutStorage = 0;

  function savePicture(savedWord) {
    paintScreen();
    const picture = document.createElement('canvas');
    picture.width = pictureWidth;
    picture.height = pictureHeight;
    drawScreen(picture.getContext('2d'), pictureWidth, pictureHeight);
    const name = nextPictureName();
    picture.toBlob((blob) => download(blob, name), 'image/png');
    showTitleMessage(savedWord + ' ' + name);
  }

  // ------------------------------------------------------------ title, sound

  let programTitle = programName;
  let titleMessage = '';
  let titleMessageEnd = 0;

  function showTitle() {
    document.title = performance.now() < titleMessageEnd ? titleMessage : programTitle;
  }

  function setTitle(title) {
    programTitle = title;
    showTitle();
  }

  function showTitleMessage(detail) {
    titleMessage = programName + ' - ' + detail;
    titleMessageEnd = performance.now() + titleMessageMs;
    setTimeout(showTitle, titleMessageMs + 10);
    showTitle();
  }

  // An 800 Hz square wave of 0.17 s, as a PC speaker sounds; a beep while
  // one sounds is not piled up behind it.
  let audio = null;
  let beepEnd = 0;

  // Before the user's first key or click a browser lets no page sound (an
  // audio context made then stays suspended), so the start-up beep of every
  // load would be silent anyway. The audio context, whose making costs some
  // 90 ms, is made at the first beep after the user's first key or click
  // instead: never at load, and not at all in a visit without a beep.
  let userActed = false;
  const noteUserActed = () => {
    userActed = true;
  };
  for (const kind of ['keydown', 'pointerdown'])
    window.addEventListener(kind, noteUserActed, {capture: true, once: true});

  function beep() {
    if (!audio && !userActed) return;
    try {
      audio = audio || new AudioContext();
      if (audio.state === 'suspended') audio.resume();
      const start = audio.currentTime;
      if (start < beepEnd) return;
      const seconds = 0.17;
      const fade = 0.002;
      const tone = audio.createOscillator();
      tone.type = 'square';
      tone.frequency.value = 800;
      const level = audio.createGain();
      level.gain.setValueAtTime(0, start);
      level.gain.linearRampToValueAtTime(0.1, start + fade);
      level.gain.setValueAtTime(0.1, start + seconds - fade);
      level.gain.linearRampToValueAtTime(0, start + seconds);
      tone.connect(level).connect(audio.destination);
      tone.start(start);
      tone.stop(start + seconds);
      beepEnd = start + seconds;
    } catch (error) {
      // No sound to be had: the beep is silent.
    }
  }

  // ------------------------------------------------------------ storage

  let storageKept = false; // the data folder lives in the browser's storage
  let syncRunning = false;
  let syncAgain = false;
  let syncWaiters = [];

  function runSync() {
    syncRunning = true;
    syncAgain = false;
    FS.syncfs(false, (error) => {
      if (error) showStatus('The browser did not keep the data folder: ' + error);
      if (syncAgain) {
        runSync();
        return;
      }
      syncRunning = false;
      const waiters = syncWaiters;
      syncWaiters = [];
      waiters.forEach((resolve) => resolve());
    });
  }

  // Called while the program writes: the folder is written back once the
  // program has given the browser its turn, by then with the whole change
  // (a save is a file written under another name and renamed in place).
  function syncSoon() {
    if (!storageKept) return;
    if (syncRunning) {
      syncAgain = true;
      return;
    }
    syncRunning = true;
    setTimeout(runSync, 0);
  }

  function synced() {
    if (!syncRunning) return Promise.resolve();
    return new Promise((resolve) => syncWaiters.push(resolve));
  }

  function inDataFolder(path) {
    if (typeof path !== 'string') return false;
    const full = PATH_FS.resolve(path);
    return full === dataFolder || full.startsWith(dataFolder + '/');
  }

  // Every change in the data folder, however the program or the page makes
  // it: a file written and closed, renamed, removed, a folder made.
  function followChanges() {
    const close = FS.close;
    FS.close = function (stream) {
      const written = stream && (stream.flags & 3) !== 0 && inDataFolder(stream.path);
      const result = close.apply(this, arguments);
      if (written) syncSoon();
      return result;
    };
    for (const name of ['rename', 'unlink', 'rmdir', 'mkdir']) {
      const operation = FS[name];
      FS[name] = function (path, other) {
        const result = operation.apply(this, arguments);
        if (inDataFolder(path) || inDataFolder(other)) syncSoon();
        return result;
      };
    }
  }

  // The browser's file system in memory grows a file of more than 1 MiB by
  // an eighth at a time, copying the whole file each time: a long sweep's
  // report and Touchstone file were copied some forty times over as they
  // were written. Here a file's room doubles up to 64 MiB and grows by a
  // quarter beyond, so that each byte is copied a few times at most and
  // the room left over stays within a quarter of a large file.
  function growFilesGeometrically() {
    const expand = MEMFS.expandFileStorage;
    MEMFS.expandFileStorage = function (node, newCapacity) {
      const previous = node.contents ? node.contents.length : 0;
      if (newCapacity <= previous) return; // room enough already
      const factor = previous < 64 * 1024 * 1024 ? 2 : 1.25;
      return expand.call(this, node, Math.max(newCapacity, Math.floor(previous * factor)));
    };
  }

  function mountData() {
    growFilesGeometrically();
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    FS.chdir(dataFolder);
    addRunDependency('velmora-data');
    FS.syncfs(true, (error) => {
      storageKept = !error;
      if (error)
        showStatus('This browser keeps no files for the page (' + error +
                   '): they last until the page is closed.');
      followChanges();
      loadSettings();
      removeRunDependency('velmora-data');
    });
  }

  function dataPath(name) {
    return dataFolder + '/' + name;
  }

  function readData(name) {
    try {
      return FS.readFile(dataPath(name));
    } catch (error) {
      return null;
    }
  }

  // ------------------------------------------------------------ buttons

  function pressButton(button) {
    if (!host) return;
    if (button.dataset.functionKey)
      Module._velmora_page_press(host, Number(button.dataset.functionKey), 0);
    else if (button.dataset.keyCode)
      Module._velmora_page_press(host, 0, Number(button.dataset.keyCode));
    display.focus();
  }

  for (const button of document.querySelectorAll('#velmora-keys button')) {
    // The canvas keeps the keyboard while a button is clicked.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => pressButton(button));
  }
  display.addEventListener('mousedown', () => display.focus());

  // ------------------------------------------------------------ pointer

  // The left button, the moves while it is down and the wheel, at the
  // screen pixel under the pointer (the canvas shows the whole screen). The
  // canvas keeps the pointer while the button is down, beyond its edges too.
  const pointerKind = {press: 0, motion: 1, release: 2, wheelUp: 3, wheelDown: 4};
  let dragging = false;

  function screenPoint(event) {
    const box = display.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * screenWidth / box.width);
    const y = Math.floor((event.clientY - box.top) * screenHeight / box.height);
    return [Math.min(screenWidth - 1, Math.max(0, x)), Math.min(screenHeight - 1, Math.max(0, y))];
  }

  function sendPointer(kind, event) {
    if (!host) return;
    const [x, y] = screenPoint(event);
    Module._velmora_page_pointer(host, kind, x, y, event.shiftKey ? 1 : 0);
  }

  display.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    dragging = true;
    display.setPointerCapture(event.pointerId);
    sendPointer(pointerKind.press, event);
  });
  display.addEventListener('pointermove', (event) => {
    if (host) {
      const [x, y] = screenPoint(event);
      display.style.cursor = Module._velmora_page_crosshair_at(x, y) ? 'crosshair' : '';
    }
    if (dragging) sendPointer(pointerKind.motion, event);
  });
  const letGo = (event) => {
    if (!dragging) return;
    dragging = false;
    sendPointer(pointerKind.release, event);
  };
  display.addEventListener('pointerup', letGo);
  display.addEventListener('pointercancel', letGo);
  display.addEventListener('wheel', (event) => {
    event.preventDefault(); // the page does not scroll under the chart
    if (event.deltaY !== 0) sendPointer(event.deltaY < 0 ? pointerKind.wheelUp : pointerKind.wheelDown, event);
  }, {passive: false});

  // ------------------------------------------------------------ files

  const openButton = element('velmora-open');
  const openFiles = element('velmora-open-files');
  const openNumber = element('velmora-open-number');
  const downloadMenu = element('velmora-download');

  function isTouchstoneName(name) {
    return /\.s1p$/i.test(name);
  }

  // A file's own name, as the data folder may hold it.
  function plainName(name) {
    const base = name.replace(/^.*[\\/]/, '').replace(/[^A-Za-z0-9._+-]/g, '_');
    return /^\.*$/.test(base) ? 'opened.kvx' : base;
  }

  async function openChosen(files) {
    const numberText = openNumber.value.trim();
    if (numberText !== '') {
      if (!/^[1-9][0-9]*$/.test(numberText)) {
        showStatus('A file number is a whole number from 1 up.');
        return;
      }
      const first = Number(numberText);
      const put = [];
      for (let i = 0; i < files.length; ++i) {
        const name = (first + i) + (isTouchstoneName(files[i].name) ? '.s1p' : '.kvx');
        FS.writeFile(dataPath(name), new Uint8Array(await files[i].arrayBuffer()));
        put.push(name);
      }
      await synced();
      showStatus('In the data folder now: ' + put.join(', ') +
                 ' (ctrl-R / Alt-R loads a network, ctrl-T / Alt-T starts from a measurement, by its number).');
      display.focus();
      return;
    }
    if (files.length !== 1) {
      showStatus('Several files go into the data folder under numbers: type the first number.');
      return;
    }
    // One file without a number: the program starts again with it, as with
    // the file named on its command line.
    const name = plainName(files[0].name);
    FS.writeFile(dataPath(name), new Uint8Array(await files[0].arrayBuffer()));
    await synced();
    location.search = '?file=' + encodeURIComponent(name);
  }

  openButton.addEventListener('click', () => openFiles.click());
  openFiles.addEventListener('change', () => {
    const files = Array.from(openFiles.files);
    openFiles.value = '';
    if (files.length) openChosen(files).catch((error) => showStatus(String(error)));
  });

  function dataFiles() {
    try {
      return FS.readdir(dataFolder).filter((name) => {
        try {
          return FS.isFile(FS.stat(dataPath(name)).mode);
        } catch (error) {
          return false;
        }
      });
    } catch (error) {
      return [];
    }
  }

  // What the Download menu offers: the saved networks, in the order of their
  // numbers, the printer output, the last sweep and the run reports.
  function downloads() {
    const files = dataFiles();
    const number = (name) => (/^[0-9]+\./.test(name) ? parseInt(name, 10) : Infinity);
    const networks = files.filter((name) => /\.kvx$/i.test(name))
                         .sort((a, b) => number(a) - number(b) || a.localeCompare(b));
    const offers = networks.map((name) => ({file: name, label: 'network ' + name}));
    const others = [
      {file: printerFile, label: 'printer output ' + printerFile + ' (velmora-print-view renders it)'},
      {file: sweepFile, label: 'last sweep, Touchstone ' + sweepFile},
      {file: reportFile, label: 'run reports ' + reportFile},
    ];
    for (const offer of others)
      if (files.includes(offer.file)) offers.push(offer);
    return offers;
  }

  function fillDownloads() {
    const first = downloadMenu.options[0];
    downloadMenu.replaceChildren(first);
    for (const offer of downloads()) {
      const option = document.createElement('option');
      option.value = offer.file;
      option.textContent = offer.label;
      downloadMenu.append(option);
    }
  }

  downloadMenu.addEventListener('focus', fillDownloads);
  downloadMenu.addEventListener('pointerdown', fillDownloads);
  downloadMenu.addEventListener('change', () => {
    const name = downloadMenu.value;
    downloadMenu.selectedIndex = 0;
    const bytes = name && readData(name);
    if (bytes) download(new Blob([bytes], {type: 'application/octet-stream'}), name);
  });

  // kvx.cfg: the page sets the language and the points per arc and keeps
  // the other items as they are.
  const configDefaults = ['299.792', '20', '', '', '32', '32'];
  const languageChoice = element('velmora-language');
  const pointsChoice = element('velmora-points');

  function configItems() {
    const bytes = readData(configFile);
    const items = bytes ? new TextDecoder().decode(bytes).split(/,|\r?\n/) : [];
    return configDefaults.map((fallback, i) => (items[i] === undefined ? fallback : items[i].trim()));
  }

  function loadSettings() {
    const items = configItems();
    const language = items[3].toLowerCase();
    languageChoice.value = language === 'e' || language === 'i' ? language : '';
    pointsChoice.value = items[1];
  }

  async function applySettings() {
    const points = Number(pointsChoice.value);
    if (!Number.isInteger(points) || points < 1 || points > 100) {
      showStatus('Points per arc: a whole number from 1 to 100.');
      return;
    }
    const items = configItems();
    items[1] = String(points);
    items[3] = languageChoice.value;
    FS.writeFile(dataPath(configFile), items.join(',') + '\r\n');
    await synced();
    location.reload();
  }

  element('velmora-apply').addEventListener('click', () => {
    applySettings().catch((error) => showStatus(String(error)));
  });

  // ------------------------------------------------------------ start

  let scriptUsedUpAt = null;
  let scriptDoneAt = null;
  let scriptDoneWaiters = [];

  // The page's address is its command line: ?file=NAME opens a file of the
  // data folder at start-up, ?keys=SCRIPT types a key script first. A key
  // script is taken only where the page is served for testing (the testing
  // server's marker in its head, tests/web/support/serve.mjs): served
  // otherwise the page refuses one, so that no link can type for a visitor
  // (and save over the networks in the visitor's storage).
  const servedForTesting = document.querySelector('meta[name="velmora-key-scripts"]') !== null;

  // A name the data folder may hold, not an option nor a path elsewhere.
  function isPlainFileName(name) {
    return name !== '' && name !== '.' && name !== '..' && !name.startsWith('-') &&
           !name.includes('/') && !name.includes('\0');
  }

  // Why the page cannot take the address as its command line ('' when it can).
  function addressRefusal(params) {
    if (params.has('keys') && !servedForTesting)
      return 'the page takes no key script (?keys=) from its address';
    if (params.has('file') && !isPlainFileName(params.get('file')))
      return "?file= names a file of the page's data folder, not '" + params.get('file') + "'";
    return '';
  }

  function commandLine(params) {
    const args = ['--report', reportFile, '--sweep-touchstone', sweepFile];
    if (params.has('keys')) args.push('--keys', params.get('keys'));
    if (params.has('file')) args.push(params.get('file'));
    return args;
  }

  function open(pageHost) {
    host = pageHost;
    display.focus();
  }

  let lastMessage = ''; // what the program last wrote on its error stream

  // A program that ended before it opened (a file of the address it could
  // not use, say) leaves its reason standing.
  function close() {
    if (frameRequested) paintFrame();
    const started = host !== 0;
    host = 0;
    ended = true;
    showStatus((!started && lastMessage ? lastMessage + ' — ' : '') +
               'VELMORA has ended. Reload the page to start it again.');
  }

  // An address refused: the program's usage message, as the program gives
  // it for a command line it cannot take, and the end; the program does not
  // start.
  function refuse(reason) {
    const message = 'velmora: ' + reason + '\n' + UTF8ToString(Module._velmora_page_usage());
    console.error(message);
    ended = true;
    if (statusLine) statusLine.classList.add('velmora-usage');
    showStatus(message + 'VELMORA has ended. Reload the page to start it again.');
  }

  function scriptUsedUp() {
    scriptUsedUpAt = performance.now();
  }

  function scriptDone() {
    scriptDoneAt = performance.now();
    const times = {usedUp: scriptUsedUpAt, done: scriptDoneAt};
    const waiters = scriptDoneWaiters;
    scriptDoneWaiters = [];
    waiters.forEach((resolve) => resolve(times));
  }

  const address = new URLSearchParams(location.search);
  const refusal = addressRefusal(address);
  if (refusal) {
    Module.noInitialRun = true;
    Module.onRuntimeInitialized = () => refuse(refusal);
  } else {
    Module.arguments = commandLine(address);
  }
  // After the page's own files are in place (kvx.pic, put there by a
  // step of its own before this one).
  Module.preRun = [].concat(Module.preRun || [], mountData);
  Module.printErr = (text) => {
    console.error(text);
    lastMessage = text;
    showStatus(text);
  };
  Module.onAbort = (what) => showStatus('VELMORA stopped: ' + what);

  return {
    // the program's page host (page_library.js)
    open, close, resumeSoon, idle, wake, requestFrame, setTitle, savePicture, beep,
    scriptUsedUp, scriptDone,
    // what tests and the benchmark page ask
    running: () => host !== 0,
    ended: () => ended,
    // Resolves once the program waits for a key with nothing left to do and
    // its screen has been painted.
    settled: () => new Promise((resolve) => settledWaiters.push(resolve)),
    // The screen's colour numbers, 640x350.
    indexedScreen: () => {
      const at = Module._velmora_page_screen();
      return HEAPU8.slice(at, at + screenWidth * screenHeight);
    },
    // The screen as painted into the page, RGBA, 640x350.
    paintedScreen: () => screenContext.getImageData(0, 0, screenWidth, screenHeight).data,
    synced,
    // When the key script of ?keys= had its last key delivered (usedUp) and
    // when after it the program had done all it had to (done), in
    // performance.now() milliseconds.
    scriptTimes: () =>
      scriptDoneAt !== null ? Promise.resolve({usedUp: scriptUsedUpAt, done: scriptDoneAt})
                            : new Promise((resolve) => scriptDoneWaiters.push(resolve)),
    dataFiles,
    readData,
    writeData: (name, contents) => FS.writeFile(dataPath(name), contents),
    downloads,
  };
})();
