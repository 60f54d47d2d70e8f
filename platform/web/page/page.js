// The web player's page: loads the game (code and asset pack, with a progress bar), fits the
// canvas to the window at the device pixel ratio keeping the game's proportions, turns touches,
// the mouse, Escape / Backspace and the browser's back button into the game's input, stops the
// frames while the page is hidden, keeps the writable folder in IndexedDB, and provides what
// the game asks of its host (sound, dialogs, sharing, new tabs).
//
// Query switches, for the browser tests and the figures: `trace` keeps the game's event trace in
// window.zw.trace; `manual` advances frames only through window.zw.step(); `seed=N` fixes the
// random sources; `ads=offline` starts with the simulated ad network offline; `finish` waits
// for the GPU at the end of each frame, so the frame counters include its work (figures).
// With `manual`, window.zw.playScript() plays an input script through the game's own script
// driver, as the headless player does.
import { WebAudio } from './audio.js';
import { Dialogs } from './dialogs.js';
import { Loader, SLOW_NOTE_MS, takeEarly } from './loader.js';
import { letterbox, viewToDesign } from './viewmapping.js';

const DESIGN = { w: 768, h: 1024 };
const STEP = 1 / 60;  // the game's logic step
const MOUSE_ID = 0;
const SCRIPT_ID = 0;  // a script's finger
const WRITABLE = '/data';

const params = new URLSearchParams(location.search);
const options = {
  trace: params.has('trace'),
  manual: params.has('manual'),
  seed: params.has('seed') ? Number(params.get('seed')) >>> 0 : crypto.getRandomValues(new Uint32Array(1))[0],
  adsOnline: params.get('ads') !== 'offline',
  finish: params.has('finish'),
};

const canvas = document.getElementById('zw-canvas');
const loading = document.getElementById('zw-loading');
const dialogs = new Dialogs(document.getElementById('zw-dialogs'), log);

// What the tests and the figures script read.
const zw = {
  options,
  trace: [],
  log: [],
  state: 'loading',
  error: null,
  storage: 'unknown',
  firstTitleFrameMs: null,
  bundles: [],         // {name, ms}: when each bundle arrived
  waits: [],           // {screen, ms}: each time the game waited for a screen's bundles
  note: null,          // the network note shown now, if any
  packCompleteMs: null,  // when the last bundle was in
  frames: {},          // screen -> {work: [ms], interval: [ms]}
};
window.zw = zw;

let mod = null;
let audio = null;
let running = false;
let rafId = 0;
let lastTime = 0;
let screen = '';
let leaving = false;
const finishPixel = new Uint8Array(4);

function log(line) {
  zw.log.push(line);
  if (zw.log.length > 500) zw.log.shift();
  console.info(line);
}

// ---------- errors and loading ----------

function showError(title, text) {
  if (zw.state === 'error') return;
  zw.state = 'error';
  zw.error = { title, text };
  stopLoop();
  loading.hidden = true;
  const box = document.getElementById('zw-error');
  box.querySelector('.zw-error-title').textContent = title;
  box.querySelector('.zw-error-text').textContent = text;
  box.querySelector('.zw-reload').onclick = () => location.reload();
  box.hidden = false;
  log(`web: ${title}: ${text}`);
}

window.addEventListener('error', (e) => {
  showError('Something went wrong', `The game stopped: ${e.message || e}. Reloading the page usually helps.`);
});
window.addEventListener('unhandledrejection', (e) => {
  const why = e.reason && e.reason.message ? e.reason.message : String(e.reason);
  showError('Something went wrong', `The game stopped: ${why}. Reloading the page usually helps.`);
});

function setProgress(fraction, text) {
  const pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
  loading.querySelector('.zw-fill').style.width = `${pct}%`;
  loading.setAttribute('aria-valuenow', String(pct));
  if (text) loading.querySelector('.zw-status').textContent = text;
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const s = document.createElement('script');
    s.src = src;
    s.onload = resolve;
    s.onerror = () => reject(new Error('the game\'s code would not run'));
    document.head.append(s);
  });
}

function hasWebGL() {
  try {
    const probe = document.createElement('canvas');
    return !!(probe.getContext('webgl') || probe.getContext('experimental-webgl'));
  } catch (e) {
    return false;
  }
}

function showNoWebGL() {
  showError('This browser cannot show the game',
    'Zorbelwick draws with WebGL, which is switched off or not available here. ' +
    'Turn on hardware acceleration in the browser settings, or try another browser.');
}

// The game starts once its code and the title's bundle are in; the other bundles follow behind
// it (loader.js). A bundle's files go into the module's file system as it arrives.
let loader = null;
const arrivedEarly = [];
const ASSETS = '/assets';

function writeBundle(b, bytes) {
  const FS = mod.FS;
  for (const [name, offset, size] of b.files) {
    const parts = name.split('/');
    let dir = ASSETS;
    for (const part of parts.slice(0, -1)) {
      dir += `/${part}`;
      if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
    }
    FS.writeFile(`${ASSETS}/${name}`, bytes.subarray(offset, offset + size));
  }
  if (audio) audio.filesArrived();
}

function onBundle(b, bytes) {
  zw.bundles.push({ name: b.name, ms: performance.now() });
  if (mod) writeBundle(b, bytes);
  else arrivedEarly.push([b, bytes]);
}

const netNote = document.getElementById('zw-net');
let noteTimer = 0;
let trouble = null;

// Said over the game (or the loading screen) while the game waits for a bundle for a few seconds,
// or while a fetch it needs keeps failing; the button tries again at once.
function showNote() {
  const waiting = loader && loader.waiting;
  const text = trouble
    ? 'The connection seems to be lost. Trying again\u2026'
    : 'Still loading\u2026 the connection is slow.';
  netNote.querySelector('.zw-net-text').textContent = text;
  netNote.hidden = !(trouble || (waiting && noteTimer === -1));
  zw.note = netNote.hidden ? null : text;
}

function onTrouble(failing) {
  trouble = failing;
  showNote();
}

function waitForScreen(screen) {
  clearTimeout(noteTimer);
  noteTimer = 0;
  if (screen) {
    zw.waits.push({ screen, ms: performance.now() });
    noteTimer = setTimeout(() => { noteTimer = -1; showNote(); }, SLOW_NOTE_MS);
  }
  loader.waitFor(screen);
  showNote();
}

async function load() {
  if (!hasWebGL()) {
    showNoWebGL();
    return;
  }
  let build;
  for (let attempt = 0; !build; ++attempt) {
    try {
      const early = attempt === 0 ? takeEarly('build.json') : null;
      const res = await (early ? early.res : fetch('build.json'));  // revalidated: the host sends it no-cache
      if (!res.ok) throw new Error(`HTTP ${res.status}`);
      build = await res.json();
    } catch (e) {
      if (attempt >= 3) {
        showError('The game could not be loaded', `Check the connection and try again. (build.json: ${e.message})`);
        return;
      }
      setProgress(0, 'Waiting for the connection\u2026');
      await new Promise((resolve) => setTimeout(resolve, 1000 * 2 ** attempt));
    }
  }
  zw.build = build;
  const first = build.code.js.size + build.code.wasm.size + build.bundles[0].size;
  loader = new Loader(build, {
    log,
    onBundle,
    onTrouble,
    onProgress(got) {
      if (zw.state !== 'loading') return;
      setProgress(0.95 * Math.min(1, got / first),
        `Loading\u2026 ${Math.round(Math.min(got, first) / 1048576 * 10) / 10} of ${Math.round(first / 1048576 * 10) / 10} MB`);
    },
  });
  zw.loader = loader;
  netNote.querySelector('.zw-retry').onclick = () => loader.retryNow();
  const code = loader.start();
  // The wasm is compiled as soon as it is in, while the title's bundle may still be coming.
  const compiled = code.wasm.then((bytes) => WebAssembly.compile(bytes));
  compiled.catch(() => {});  // said when the game is made, below
  try {
    await loadScript(URL.createObjectURL(new Blob([await code.js], { type: 'text/javascript' })));
  } catch (e) {
    showError('The game could not be loaded', `Check the connection and try again. (${e.message})`);
    return;
  }
  try {
    mod = await window.createZorbelwick({
      instantiateWasm(imports, receive) {
        compiled.then((m) => WebAssembly.instantiate(m, imports).then((instance) => receive(instance, m)))
          .catch((e) => showError('The game could not be started', String(e && e.message ? e.message : e)));
        return {};
      },
      print: (line) => log(line),
      printErr: (line) => log(line),
      onAbort: (why) => showError('Something went wrong', `The game stopped (${why}). Reloading the page usually helps.`),
      zwPage: host,
      canvas,
    });
  } catch (e) {
    showError('The game could not be started', String(e && e.message ? e.message : e));
    return;
  }
  mod.FS.mkdir(ASSETS);
  for (const [b, bytes] of arrivedEarly.splice(0)) writeBundle(b, bytes);
  await code.title;
  setProgress(0.97, 'Starting\u2026');
  await openStorage();
  // Frames stepped by hand (the tests' scripts) start on the whole pack, as the headless player.
  if (options.manual) {
    loader.startQueue();
    await loader.done;
  }
  start();
  loader.startQueue();
  loader.done.then(() => {
    zw.packCompleteMs = performance.now();
    keepOfflineCopy();
  });
}

// The offline copy's worker takes the page's own files, some of which (the larger icons) the
// page never loads: registered once the pack is in, so it takes no bandwidth from the game.
function keepOfflineCopy() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').catch((e) => log(`web: no offline copy (${e.message})`));
}

// ---------- saved data ----------

let syncing = false;
let syncAgain = false;
let storageFailed = false;
let frozen = false;  // in the browser's back/forward cache
const STORAGE_WAIT_MS = 6000;

function openStorage() {
  const FS = mod.FS;
  FS.mkdir(WRITABLE);
  return new Promise((resolve) => {
    let answered = false;
    const refuse = (why) => {
      answered = true;
      zw.storage = 'refused';
      log(`web: this browser keeps no saved data (${why}); the game plays without saving`);
      resolve();
    };
    // A database held by a page the browser has frozen (another tab in the background) can keep
    // the first read waiting for ever: the game plays without saving rather than not at all, and
    // an answer that comes later changes nothing.
    const timer = setTimeout(() => refuse(`the saved data did not answer in ${STORAGE_WAIT_MS / 1000} s`), STORAGE_WAIT_MS);
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      // A database that refuses a write (quota, a connection the browser closed) throws from
      // inside the file system's own callbacks: hand that to the sync's callback instead.
      const idbfs = FS.filesystems.IDBFS;
      const reconcile = idbfs.reconcile;
      idbfs.reconcile = (src, dst, done) => {
        if (answered && zw.storage !== 'ok') {
          done(null);
          return;
        }
        try {
          reconcile(src, dst, done);
        } catch (e) {
          done(e);
        }
      };
      FS.mount(idbfs, {}, WRITABLE);
      FS.syncfs(true, (err) => {
        if (answered) return;
        clearTimeout(timer);
        if (err) {
          refuse(err.message || String(err));
          return;
        }
        answered = true;
        zw.storage = 'ok';
        zw.savedAtStart = FS.readdir(WRITABLE).filter((n) => n !== '.' && n !== '..');
        resolve();
      });
    } catch (e) {
      clearTimeout(timer);
      refuse(e.message || String(e));
    }
  });
}

// Said once: a browser that refuses one write usually refuses them all.
function writeFailed(why) {
  if (storageFailed) return;
  storageFailed = true;
  log(`web: could not write the saved data (${why}); the game goes on`);
}

function persist() {
  if (zw.storage !== 'ok' || frozen) return;
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  try {
    mod.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) writeFailed(err.message || err);
      else zw.savedAt = performance.now();
      if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  } catch (e) {
    syncing = false;
    writeFailed(e.message);
  }
}

// Browsers may clear a site's storage (the saved data, the offline copy) after days unused,
// unless it is kept as persistent. Chromium and Safari decide without asking, but Firefox puts a
// permission prompt in front of whoever holds the device, which is a child: so the page asks only
// once a grown-up has installed it (started from the home screen), where keeping it matters most.
function installed() {
  const mode = (m) => !!(window.matchMedia && window.matchMedia(`(display-mode: ${m})`).matches);
  return navigator.standalone === true || mode('standalone') || mode('fullscreen') || mode('minimal-ui');
}

function keepStorage() {
  const storage = navigator.storage;
  if (!storage || !storage.persist || !storage.persisted) return;
  if (!installed()) {
    zw.persistent = 'not asked';
    return;
  }
  zw.persistent = 'asking';
  storage.persisted()
    .then((kept) => kept || storage.persist())
    .then((kept) => {
      zw.persistent = kept ? 'yes' : 'no';
      log(kept ? 'web: the saved data and the offline copy are kept' : 'web: the browser may clear the saved data when space runs short');
    })
    .catch((e) => {
      zw.persistent = 'no';
      log(`web: could not ask to keep the saved data (${e.message || e})`);
    });
}

// ---------- what the game asks of the page ----------

function timestamp() {
  const d = new Date();
  const p = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}${p(d.getMonth() + 1)}${p(d.getDate())}-${p(d.getHours())}${p(d.getMinutes())}${p(d.getSeconds())}`;
}

function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60 * 1000);
  log(`web: the picture is downloaded as ${name}`);
}

const host = {
  get audio() { return audio; },
  screenReady: (screen) => !loader || loader.screenReady(screen),
  waitFor: (screen) => waitForScreen(screen),
  fileComing: (file) => !!loader && loader.fileComing(file),
  traceLine(json) {
    if (options.trace) zw.trace.push(JSON.parse(json));
  },
  persist,
  message(title, text) {
    dialogs.inform(title, text);
  },
  reviewPrompt() {
    dialogs.ask('Enjoying Zorbelwick?', 'Would you like to rate Zorbelwick?', ['Rate now', 'Not now'], 1)
      .then((i) => (i === 0 ? dialogs.gate('rate the game') : false))
      .then((ok) => { if (ok) dialogs.inform('Thank you!', 'This web version has no store to send a rating to.'); });
  },
  openInNewTab(url) {
    dialogs.gate('open a web page in a new tab').then((ok) => {
      if (!ok) return;
      const w = window.open(url, '_blank');
      if (w) {
        w.opener = null;
        log(`web: opened ${url} in a new tab`);
      } else {
        dialogs.inform('Zorbelwick', `The browser did not open a new tab. The page is:\n${url}`);
      }
    });
  },
  sharePicture(path) {
    let bytes;
    try {
      bytes = mod.FS.readFile(path);
    } catch (e) {
      log(`web: share failed: no picture at ${path}`);
      dialogs.inform('Zorbelwick', 'The picture could not be shared.');
      return;
    }
    const name = `zorbelwick-${timestamp()}.png`;
    const blob = new Blob([bytes], { type: 'image/png' });
    const file = typeof File === 'function' ? new File([blob], name, { type: 'image/png' }) : null;
    dialogs.gate('share a picture of the game').then((ok) => {
      if (!ok) return;
      if (file && navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file], title: 'Zorbelwick' })
          .then(() => log('web: the picture is shared'))
          .catch((e) => {
            if (e && e.name === 'AbortError') return;  // the grown-up changed their mind
            download(blob, name);
          });
      } else {
        download(blob, name);
      }
    });
  },
  exitPrompt() {
    // Staying is the bright, focused choice: a child's tap or Enter keeps the game.
    dialogs.ask('Zorbelwick', 'Leave the game?', ['Leave', 'Stay'], 1, null, 1).then((i) => {
      if (i === 0) leave();
    });
  },
  // A script's input, at design points, where a finger's and the back key's go.
  scriptFinger(phase, x, y) {
    if (phase === 0) fingerDown(SCRIPT_ID, [x, y]);
    else if (phase === 1) fingerMove(SCRIPT_ID, [x, y]);
    else fingerUp(SCRIPT_ID, [x, y]);
  },
  scriptBack() { backKey(); },
  scriptHidden(hidden) { setHidden(hidden); },
};

// The grown-up check's rule, in the game: the page's clock in seconds, states by name.
const GATE_STATES = ['asking', 'wrong', 'locked', 'passed'];
function gateRule() {
  const now = () => performance.now() / 1000;
  return {
    begin: () => GATE_STATES[mod._zw_web_gate_begin(now())],
    type: (digit) => mod._zw_web_gate_type(digit),
    erase: () => mod._zw_web_gate_erase(),
    submit: () => GATE_STATES[mod._zw_web_gate_submit(now())],
    state: () => GATE_STATES[mod._zw_web_gate_state()],
    question: () => mod.UTF8ToString(mod._zw_web_gate_question()),
    typed: () => mod.UTF8ToString(mod._zw_web_gate_typed()),
    note: () => mod.UTF8ToString(mod._zw_web_gate_note(now())),
  };
}

// No frames, the game in the background, no sound, the saved data written through.
function hide() {
  stopLoop();
  if (mod) mod._zw_web_hidden(1);
  if (audio) audio.setHidden(true);
  persist();
}

function leave() {
  leaving = true;
  hide();
  zw.state = 'left';
  dialogs.ask('Bye!', 'Thanks for playing Zorbelwick.', ['Play again'], 0).then(() => location.reload());
  // Past the page's own history entries, to wherever the visit came from (if anywhere).
  history.go(-2);
}

// ---------- picture ----------

let canvasCssWidth = 0;

function fit() {
  const vw = document.documentElement.clientWidth || window.innerWidth;
  const vh = document.documentElement.clientHeight || window.innerHeight;
  // The canvas is the letterbox's box; the page's style centres it.
  const box = letterbox({ w: vw, h: vh }, DESIGN);
  const cssW = Math.max(1, box.w);
  const cssH = Math.max(1, box.h);
  canvas.style.width = `${cssW}px`;
  canvas.style.height = `${cssH}px`;
  const dpr = window.devicePixelRatio || 1;
  const pw = Math.max(1, Math.round(cssW * dpr));
  const ph = Math.max(1, Math.round(cssH * dpr));
  // The CSS size matters on its own too: a touch target is measured in CSS pixels.
  if (canvas.width === pw && canvas.height === ph && cssW === canvasCssWidth) return;
  if (canvas.width !== pw || canvas.height !== ph) {
    canvas.width = pw;  // clears the picture: only when the size changes
    canvas.height = ph;
  }
  canvasCssWidth = cssW;
  if (mod && zw.state === 'playing') mod._zw_web_resize(pw, ph, cssW);
}

// Safari before 14 has only the older addListener / removeListener on a media query.
function onMediaChange(query, handler, on) {
  if (query.addEventListener) {
    if (on) query.addEventListener('change', handler);
    else query.removeEventListener('change', handler);
  } else if (on) {
    query.addListener(handler);
  } else {
    query.removeListener(handler);
  }
}

let dprQuery = null;
function watchPixelRatio() {
  if (dprQuery) onMediaChange(dprQuery, watchPixelRatio, false);
  dprQuery = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  onMediaChange(dprQuery, watchPixelRatio, true);
  fit();
}

// ---------- frames ----------

function frame(dt) {
  if (glLost) return;
  const t0 = performance.now();
  const steps = mod._zw_web_frame(dt);
  if (audio) audio.advance(steps * STEP);
  if (options.finish) {
    // Reading a pixel back waits for the GPU (finish() alone may return at once).
    canvas.getContext('webgl').readPixels(0, 0, 1, 1, 0x1908, 0x1401, finishPixel);  // RGBA, UNSIGNED_BYTE
  }
  const t1 = performance.now();
  screen = mod.UTF8ToString(mod._zw_web_screen());
  const s = zw.frames[screen] || (zw.frames[screen] = { work: [], interval: [] });
  if (s.work.length < 20000) {
    s.work.push(t1 - t0);
    s.interval.push(dt * 1000);
  }
  if (zw.firstTitleFrameMs === null && screen === 'Main_Screen') zw.firstTitleFrameMs = t1;
}

function loop(now) {
  if (!running) return;
  rafId = requestAnimationFrame(loop);
  const dt = lastTime ? (now - lastTime) / 1000 : 1 / 60;
  lastTime = now;
  frame(dt);
}

function startLoop() {
  if (running || options.manual || zw.state !== 'playing' || document.hidden || glLost) return;
  running = true;
  lastTime = 0;
  rafId = requestAnimationFrame(loop);
}

function stopLoop() {
  running = false;
  if (rafId) cancelAnimationFrame(rafId);
  rafId = 0;
}

// ---------- a lost GL context ----------

// Browsers take the GL context of a page in the background or short of memory. Saying the page
// rebuilds (preventDefault) is what makes them give it back; meanwhile nothing is drawn, no
// touch reaches the game and no sound plays.
let glLost = false;
let glGiveUp = 0;
const GL_GIVE_UP_MS = 10000;

function onContextLost(e) {
  e.preventDefault();
  if (glLost || zw.state !== 'playing') return;
  glLost = true;
  zw.gl = 'lost';
  cancelFingers();
  stopLoop();
  mod._zw_web_context_lost();
  if (audio) audio.setHidden(true);
  waitForContext();
}

// Browsers may wait until a hidden page is shown again to give its context back: only time on
// show counts towards giving up.
function waitForContext() {
  clearTimeout(glGiveUp);
  if (!glLost || document.hidden) return;
  glGiveUp = setTimeout(() => showError('The picture was lost',
    'The browser took the game\'s picture away and has not given it back. Reloading the page brings it back.'), GL_GIVE_UP_MS);
}

function onContextRestored() {
  if (!glLost || zw.state !== 'playing') return;
  clearTimeout(glGiveUp);
  if (!mod._zw_web_context_restored()) {
    showError('The picture was lost', 'The game could not draw again. Reloading the page usually helps.');
    return;
  }
  glLost = false;
  zw.gl = 'ok';
  if (!document.hidden) {
    if (audio) audio.setHidden(false);
    startLoop();
  }
}

// ---------- input ----------

const fingers = new Map();  // touch identifier -> last design point

// The canvas is the frame's box on the page: CSS pixels to design points by the one mapping.
function toDesign(clientX, clientY) {
  const r = canvas.getBoundingClientRect();
  return viewToDesign([clientX, clientY], { x: r.left, y: r.top, w: r.width, h: r.height }, DESIGN);
}

function insideCanvas(clientX, clientY) {
  const r = canvas.getBoundingClientRect();
  return clientX >= r.left && clientX < r.right && clientY >= r.top && clientY < r.bottom;
}

function send(phase, id, point) {
  if (mod && zw.state === 'playing' && !glLost) mod._zw_web_touch(phase, id, point[0], point[1]);
}

// Every finger on the game is taken away (the page is hidden, a dialog comes up): what each was
// doing acts on nothing, and nothing more of it reaches the game.
function cancelFingers() {
  for (const [id, p] of fingers) send(3, id, p);
  fingers.clear();
  if (mouseDown) send(3, MOUSE_ID, mousePoint);
  mouseDown = false;
}

function unlockSound() {
  if (audio) audio.unlock();
}

// A finger at a design point, from a touch or a script: a dialog that is up when it goes down
// keeps it from the game.
function fingerDown(id, p) {
  if (dialogs.isOpen) return;
  fingers.set(id, p);
  send(0, id, p);
}
function fingerMove(id, p) {
  if (!fingers.has(id)) return;
  fingers.set(id, p);
  send(1, id, p);
}
function fingerUp(id, p, cancelled = false) {
  if (!fingers.has(id)) return;
  send(cancelled ? 3 : 2, id, cancelled ? fingers.get(id) : p);
  fingers.delete(id);
}

function onTouchStart(e) {
  if (dialogs.isOpen) return;
  e.preventDefault();
  unlockSound();
  for (const t of e.changedTouches) {
    if (insideCanvas(t.clientX, t.clientY)) fingerDown(t.identifier | 0, toDesign(t.clientX, t.clientY));
  }
}

function onTouchMove(e) {
  e.preventDefault();
  for (const t of e.changedTouches) fingerMove(t.identifier | 0, toDesign(t.clientX, t.clientY));
}

function onTouchEnd(e) {
  if (e.cancelable && !dialogs.isOpen) e.preventDefault();
  unlockSound();
  for (const t of e.changedTouches) {
    fingerUp(t.identifier | 0, toDesign(t.clientX, t.clientY), e.type === 'touchcancel');
  }
}

let mouseDown = false;
let mousePoint = [0, 0];
function onMouseDown(e) {
  if (e.button !== 0 || mouseDown || dialogs.isOpen) return;
  e.preventDefault();
  unlockSound();
  mouseDown = true;
  mousePoint = toDesign(e.clientX, e.clientY);
  send(0, MOUSE_ID, mousePoint);
}
function onMouseMove(e) {
  if (!mouseDown) return;
  mousePoint = toDesign(e.clientX, e.clientY);
  send(1, MOUSE_ID, mousePoint);
}
function onMouseUp(e) {
  if (e.button !== 0 || !mouseDown) return;
  mouseDown = false;
  send(2, MOUSE_ID, toDesign(e.clientX, e.clientY));
}

function backKey() {
  if (dialogs.isOpen) {
    dialogs.dismissTop();
    return;
  }
  if (mod && zw.state === 'playing') mod._zw_web_back();
}

let backHeld = false;
function isBack(e) { return e.key === 'Escape' || e.key === 'Backspace' || e.key === 'GoBack'; }
function onKeyDown(e) {
  unlockSound();
  if (dialogs.handleKey(e)) {
    e.preventDefault();
    return;
  }
  if (!isBack(e)) return;
  e.preventDefault();
  if (!e.repeat) backHeld = true;
}
function onKeyUp(e) {
  if (dialogs.handleKey(e)) return;
  if (!isBack(e) || !backHeld) return;
  e.preventDefault();
  backHeld = false;
  backKey();
}

// The page keeps one history entry of its own above where the visit started, so the phone's
// or the browser's back button lands here (as the game's back key) instead of leaving.
function armHistory() {
  if (!history.state || history.state.zw !== 'game') {
    history.replaceState({ zw: 'base' }, '');
    history.pushState({ zw: 'game' }, '');
  }
  window.addEventListener('popstate', (e) => {
    if (leaving) return;
    if (!e.state || e.state.zw !== 'game') {
      history.pushState({ zw: 'game' }, '');
      backKey();
    }
  });
}

// ---------- lifecycle ----------

function setHidden(hidden) {
  if (zw.state !== 'playing') return;
  if (hidden) {
    cancelFingers();
    hide();
    clearTimeout(glGiveUp);
  } else {
    mod._zw_web_hidden(0);
    if (glLost) {
      waitForContext();  // sound and frames come back with the picture
      return;
    }
    if (audio) audio.setHidden(false);
    startLoop();
  }
}

function onVisibility() {
  setHidden(document.hidden);
}

function start() {
  fit();
  audio = new WebAudio((path) => mod.FS.readFile(path), log);
  const [assets, writable] = [ASSETS, `${WRITABLE}/`].map((text) => {
    const n = mod.lengthBytesUTF8(text) + 1;
    const p = mod._malloc(n);
    mod.stringToUTF8(text, p, n);
    return p;
  });
  const result = mod._zw_web_start(canvas.width, canvas.height, canvasCssWidth, assets, writable, options.seed,
    options.trace ? 1 : 0, options.adsOnline ? 1 : 0);
  mod._free(assets);
  mod._free(writable);
  if (result === 1) {
    showNoWebGL();
    return;
  }
  if (result !== 0) {
    showError('The game could not be started', 'The game did not start. Reloading the page usually helps.');
    return;
  }
  zw.state = 'playing';
  zw.gl = 'ok';
  if (zw.storage === 'ok') keepStorage();
  dialogs.gateRule = gateRule();
  dialogs.onOpen = cancelFingers;
  setProgress(1, '');
  loading.hidden = true;

  canvas.addEventListener('touchstart', onTouchStart, { passive: false });
  document.addEventListener('touchmove', onTouchMove, { passive: false });
  document.addEventListener('touchend', onTouchEnd, { passive: false });
  document.addEventListener('touchcancel', onTouchEnd, { passive: false });
  canvas.addEventListener('mousedown', onMouseDown);
  window.addEventListener('mousemove', onMouseMove);
  window.addEventListener('mouseup', onMouseUp);
  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('keyup', onKeyUp);
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('selectstart', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('dblclick', (e) => e.preventDefault());
  document.addEventListener('visibilitychange', onVisibility);
  canvas.addEventListener('webglcontextlost', onContextLost);
  canvas.addEventListener('webglcontextrestored', onContextRestored);
  // A page kept in the back/forward cache (WebKit keeps it even with an unload handler) is frozen
  // as it goes: a sync started then would hold its database transaction open while frozen, and
  // the game's next page would wait on it. The writes were synced as they were made; what going
  // away wrote is synced if the page comes back (and lost only if the browser drops it).
  window.addEventListener('pagehide', (e) => {
    if (e.persisted) frozen = true;
    else persist();
  });
  window.addEventListener('pageshow', (e) => {
    if (!e.persisted) return;
    frozen = false;
    persist();
  });
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  watchPixelRatio();
  armHistory();
  startLoop();
}

// Frames on demand, for the browser tests (only with ?manual).
zw.step = (n = 1, dt = 1 / 60) => {
  if (!options.manual || zw.state !== 'playing' || glLost) return screen;
  for (let i = 0; i < n; ++i) frame(dt);
  return screen;
};
zw.screen = () => screen;
/**
 * Input scripts (only with ?manual), played by the game's own driver a 1/60 s frame at a time:
 * loadScript(text) gives null or what is wrong with it; playScript(beforeLine) plays the
 * commands written before that line not played yet (all of them without it) and gives the
 * screen. Touches and the back key take the page's own way in, dialogs and all.
 */
zw.loadScript = (text) => {
  if (!options.manual || zw.state !== 'playing') return 'scripts play only on a ?manual page that is playing';
  const n = mod.lengthBytesUTF8(text) + 1;
  const p = mod._malloc(n);
  mod.stringToUTF8(text, p, n);
  const bad = mod._zw_web_script_load(p);
  mod._free(p);
  return bad ? mod.UTF8ToString(mod._zw_web_script_error()) : null;
};
zw.playScript = (beforeLine = 0x7fffffff) => {
  if (!options.manual || zw.state !== 'playing' || glLost) return screen;
  mod._zw_web_script_queue(Math.min(beforeLine, 0x7fffffff));
  while (!mod._zw_web_script_before()) {
    frame(STEP);
    mod._zw_web_script_after();
  }
  return screen;
};
zw.setAdsOnline = (online) => {
  if (mod && zw.state === 'playing') mod._zw_web_ads_online(online ? 1 : 0);
};
zw.audioState = () => (audio ? audio.state() : null);
/** The frame just drawn, as PNG bytes: call it in the same task as step(), before the browser shows the frame. */
zw.capture = () => {
  const slot = mod._malloc(4);
  const size = mod._zw_web_capture(slot);
  const ptr = mod.HEAPU32[slot >> 2];
  mod._free(slot);
  return size > 0 ? Array.from(mod.HEAPU8.subarray(ptr, ptr + size)) : null;
};
zw.ready = new Promise((resolve) => {
  const check = () => (zw.state === 'loading' ? setTimeout(check, 20) : resolve(zw.state));
  check();
});

// Modules without WebAssembly (Safari 10.1 and 11.0): the same card as for no modules at all.
if (typeof WebAssembly === 'object') {
  load();
} else {
  loading.hidden = true;
  document.getElementById('zw-too-old').hidden = false;
  zw.state = 'error';
}
