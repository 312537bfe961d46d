// The page around the game: loads the build the page can run (threads need cross-origin
// isolation), shows the program's pictures on the canvas, forwards the pointer and the keys,
// plays the speaker through WebAudio and says when the program has ended.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const endedBox = document.getElementById('ended');
  const threaded = self.crossOriginIsolated === true;
  const build = threaded ? 'reversi-mt' : 'reversi-st';

  // The page's query, as the program's options: ?adapter=ega, ?seed=N.
  const query = new URLSearchParams(location.search);
  const args = [];
  if ((query.get('adapter') || '').toLowerCase() === 'ega') args.push('--ega');
  if (/^[0-9]+$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));

  let screenWidth = 0;
  let screenHeight = 0;
  let image = null;
  let running = false;
  let endedCode = null;
  let firstPicture = null;  // ms after the page's start

  // The screen at 4:3, the largest whole multiple of 640 x 480 that fits (smaller windows get
  // what fits), centred.
  function layout() {
    const w = window.innerWidth;
    const h = window.innerHeight;
    let scale = Math.floor(Math.min(w / 640, h / 480));
    if (scale < 1) scale = Math.min(w / 640, h / 480);
    const cssWidth = 640 * scale;
    const cssHeight = 480 * scale;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.style.left = Math.floor((w - cssWidth) / 2) + 'px';
    canvas.style.top = Math.floor((h - cssHeight) / 2) + 'px';
  }
  window.addEventListener('resize', layout);
  layout();

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    toggleFullScreen();
    event.currentTarget.blur();
    canvas.focus();
  });
  document.getElementById('again').addEventListener('click', () => location.reload());

  // --- The speaker: a square wave, audible only after the first gesture ---------------------
  let audio = null;
  let gain = null;
  let oscillator = null;
  let speakerHz = 0;
  const tones = [];
  function applySpeaker() {
    if (!audio || audio.state !== 'running') return;
    const now = audio.currentTime;
    if (speakerHz > 0) oscillator.frequency.setValueAtTime(speakerHz, now);
    gain.gain.setValueAtTime(speakerHz > 0 ? 0.06 : 0, now);
    tones.push(speakerHz);
  }
  function startAudio() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    gain = audio.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    audio.resume().then(applySpeaker, () => {});
  }

  // --- Input -----------------------------------------------------------------------------
  function framePoint(event) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - rect.left) * screenWidth) / rect.width);
    const y = Math.floor(((event.clientY - rect.top) * screenHeight) / rect.height);
    return [Math.max(0, Math.min(screenWidth - 1, x)), Math.max(0, Math.min(screenHeight - 1, y))];
  }
  function listening() {
    return running && screenWidth > 0;
  }
  // The driver's buttons: bit 0 left, bit 1 right, bit 2 middle.
  const buttonIndex = { 0: 0, 2: 1, 1: 2 };
  window.addEventListener('mousemove', (event) => {
    if (!listening()) return;
    const [x, y] = framePoint(event);
    Module._ReversiPointerMove(x, y);
  });
  canvas.addEventListener('mousedown', (event) => {
    startAudio();
    canvas.focus();
    event.preventDefault();
    if (!listening() || !(event.button in buttonIndex)) return;
    const [x, y] = framePoint(event);
    Module._ReversiPointerMove(x, y);
    Module._ReversiPointerButton(buttonIndex[event.button], 1);
  });
  window.addEventListener('mouseup', (event) => {
    if (!listening() || !(event.button in buttonIndex)) return;
    Module._ReversiPointerButton(buttonIndex[event.button], 0);
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('blur', () => {
    if (listening()) Module._ReversiFocusLost();
  });

  // Keys without a character: the PC's scan codes; those with one come from event.key (so a
  // German keyboard's umlauts and ß arrive as typed).
  const scanCodes = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    Delete: 83, Insert: 82, PageUp: 73, PageDown: 81,
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  };
  const controlCharacters = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  window.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    startAudio();
    if (!listening() || event.ctrlKey || event.metaKey) return;
    if (event.key in controlCharacters) {
      Module._ReversiKeyCharacter(controlCharacters[event.key]);
    } else if (event.key in scanCodes) {
      Module._ReversiKeyScan(scanCodes[event.key]);
    } else if ([...event.key].length === 1) {
      Module._ReversiKeyCharacter(event.key.codePointAt(0));
    } else {
      return;
    }
    event.preventDefault();
  });

  // --- The picture: drawn at the next display frame after the program has made one -------
  let drawPending = false;
  function draw() {
    drawPending = false;
    if (!running || !image) return;
    const pointer = Module._ReversiTakePicture();
    if (!pointer) return;
    image.data.set(Module.HEAPU8.subarray(pointer, pointer + image.data.length));
    context.putImageData(image, 0, 0);
    if (firstPicture === null) firstPicture = performance.now();
  }
  function pictureReady() {
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(draw);
  }

  // --- The test interface: what the robot would see ------------------------------------
  let nextQuestion = 1;
  const questions = new Map();
  function ask(listTexts, text) {
    if (!running) return Promise.resolve(listTexts ? [] : null);
    const id = nextQuestion++;
    return new Promise((resolve) => {
      questions.set(id, resolve);
      Module.ccall('ReversiAsk', null, ['number', 'number', 'string'], [id, listTexts ? 1 : 0, text]);
    });
  }
  window.reversi = {
    build,
    visibleTexts: () => ask(true, ''),
    find: (text) => ask(false, String(text)),
    screenSize: () => (screenWidth > 0 ? [screenWidth, screenHeight] : null),
    ended: () => endedCode,
    firstPicture: () => firstPicture,
    tones: () => ({ state: audio ? audio.state : 'none', played: tones.slice() }),
  };

  // --- The program ---------------------------------------------------------------------
  window.Module = {
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => {
      running = true;
    },
    reversiScreen: (width, height) => {
      screenWidth = width;
      screenHeight = height;
      if (width > 0) {
        canvas.width = width;
        canvas.height = height;
        image = context.createImageData(width, height);
      } else {
        image = null;
      }
    },
    reversiPicture: pictureReady,
    reversiSpeaker: (hz) => {
      speakerHz = hz;
      applySpeaker();
    },
    reversiConsole: (text) => console.log(text),
    reversiAnswer: (id, json) => {
      const resolve = questions.get(id);
      questions.delete(id);
      if (resolve) resolve(JSON.parse(json));
    },
    reversiEnded: (code) => {
      running = false;
      endedCode = code;
      speakerHz = 0;
      applySpeaker();
      for (const [, resolve] of questions) resolve(null);
      questions.clear();
      canvas.hidden = true;
      document.getElementById('fullscreen').hidden = true;
      endedBox.hidden = false;
      document.getElementById('again').focus();
    },
  };
  const script = document.createElement('script');
  script.src = build + '.js';
  document.body.appendChild(script);
  canvas.focus();
})();
