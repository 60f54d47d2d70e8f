// WebKitGTK, Safari's engine: Debian's WebKitWebDriver with its MiniBrowser, each on an X display
// of its own (Xvfb and openbox; scripts/web-test starts a PulseAudio null sink), driven over plain
// W3C WebDriver HTTP. One driver process and one MiniBrowser a page (the driver takes one session
// at a time; its pixel ratio is GDK_SCALE, whole numbers only). What WebDriver lacks here is done in the page itself: touches are synthetic touch events
// (WebDriver's touch actions arrive as mouse events), console errors are collected by the page
// (MiniBrowser does not report them to automation), and scripts that must run first are put into
// the page as the test server sends it. ZW_DEBUG_WEBDRIVER=1 prints every WebDriver call.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';

import { PageBase, cancelTouchesInPage, downloaded, injectInto, sleep } from '../driver.mjs';

const DRIVER = process.env.ZW_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.ZW_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// MiniBrowser's toolbar keeps its window at least this wide (CSS pixels).
const MIN_WIDTH = 447;
const KEYS = { Escape: '\uE00C', Enter: '\uE007', Backspace: '\uE003' };

function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer();
    s.once('error', fail);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

// Every driver still running is ended with the tests, however they end.
const running = new Set();
process.once('exit', () => {
  for (const pid of running) {
    try {
      process.kill(-pid, 'SIGKILL');
    } catch {
      // gone already
    }
  }
});

// An X display of its own for each MiniBrowser, with a window manager to give its window the
// focus: on a shared display the window opened last takes the focus from the others (test files
// run side by side), and a page without it matches no :focus and shows no focus ring.
async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '4096x3400x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'], detached: true });
  const number = await new Promise((ok, fail) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) ok(text.trim());
    });
    xvfb.once('error', fail);
    xvfb.once('exit', (code) => fail(new Error(`Xvfb ended (${code})`)));
  });
  const display = `:${number}`;
  const wm = spawn('openbox', [], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore', detached: true });
  wm.once('error', () => {});
  running.add(xvfb.pid);
  running.add(wm.pid);
  const stop = () => {
    for (const child of [wm, xvfb]) {
      running.delete(child.pid);
      child.kill('SIGKILL');
    }
  };
  return { display, stop };
}

// One WebKitWebDriver process at a pixel ratio, on a display of its own.
async function startDriver(scale) {
  const port = await freePort();
  const screen = await startDisplay();
  // Its own process group, so that ending it ends the MiniBrowser it started too.
  const child = spawn(DRIVER, [`--port=${port}`], { env: { ...process.env, DISPLAY: screen.display, GDK_SCALE: String(scale) }, stdio: 'ignore', detached: true });
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; ; ++i) {
    try {
      await fetch(`${base}/status`);
      break;
    } catch (e) {
      if (i > 100 || child.exitCode !== null) {
        screen.stop();
        throw new Error(`WebKitWebDriver did not start (${e.message})`);
      }
      await sleep(50);
    }
  }
  running.add(child.pid);
  const exited = new Promise((ok) => child.once('exit', () => {
    running.delete(child.pid);
    ok();
  }));
  // Asked to end first (a MiniBrowser killed outright can leave its storage locked for the next).
  const stop = async () => {
    child.kill('SIGTERM');
    await Promise.race([exited, sleep(3000)]);
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      // gone already
    }
    screen.stop();
  };
  return { base, stop };
}

async function call(base, method, path, body, ms = 0) {
  if (process.env.ZW_DEBUG_WEBDRIVER) console.error(`${new Date().toISOString()} ${method} ${path}`);
  const res = await fetch(base + path, {
    method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    signal: ms ? AbortSignal.timeout(ms) : undefined,
  });
  const json = await res.json();
  if (!res.ok) throw new Error(`WebDriver ${method} ${path}: ${json.value && json.value.message}`);
  return json.value;
}

// Evaluates `fn(arg)` in the page; the page's own collected problems come back with it.
const EVALUATE = `const [src, arg, done] = arguments;
const problems = () => (window.zwProblems ? window.zwProblems.slice() : []);
Promise.resolve().then(() => (0, eval)('(' + src + ')')(arg))
  .then((v) => done({ value: v === undefined ? null : v, problems: problems() }),
        (e) => done({ error: String(e && e.stack ? e.message + '\\n' + e.stack : e), problems: problems() }));`;

// A touch event as a touch screen's browser sends it: the changed finger, those still down.
function dispatchTouch([type, id, x, y]) {
  window.zwSyntheticTouches = window.zwSyntheticTouches || new Map();
  const down = window.zwSyntheticTouches;
  const target = type === 'touchstart' ? document.elementFromPoint(x, y) || document.body : (down.get(id) || {}).target || document.body;
  const touch = { identifier: id, clientX: x, clientY: y, pageX: x, pageY: y, screenX: x, screenY: y, target };
  if (type === 'touchend') down.delete(id);
  else down.set(id, touch);
  const e = new Event(type, { bubbles: true, cancelable: true });
  Object.defineProperty(e, 'changedTouches', { value: [touch] });
  Object.defineProperty(e, 'touches', { value: [...down.values()] });
  Object.defineProperty(e, 'targetTouches', { value: [...down.values()].filter((t) => t.target === target) });
  target.dispatchEvent(e);
}

class WebKitPage extends PageBase {
  constructor(driver, session, scale) {
    super('webkit');
    this.driver = driver;
    this.base = driver.base;
    this.session = session;
    this.scale = scale;
    this.main = null;
  }

  cmd(method, path, body) { return call(this.base, method, `/session/${this.session}${path}`, body); }

  async evaluate(fn, arg) {
    const r = await this.cmd('POST', '/execute/async', { script: EVALUATE, args: [fn.toString(), arg === undefined ? null : arg] });
    this.problems = r.problems;
    if (r.error) throw new Error(`in the page: ${r.error}`);
    return r.value;
  }

  async touch(type, id, x, y) {
    if (type === 'cancel') {
      await this.evaluate(() => {
        window.zwTouchesDown = () => [...(window.zwSyntheticTouches || new Map()).values()];
      });
      await cancelTouchesInPage(this);
      await this.evaluate(() => window.zwSyntheticTouches && window.zwSyntheticTouches.clear());
      return;
    }
    let at = [x, y];
    if (type === 'end') at = await this.evaluate((i) => { const t = window.zwSyntheticTouches.get(i); return [t.clientX, t.clientY]; }, id);
    await this.evaluate(dispatchTouch, [`touch${type}`, id, at[0], at[1]]);
  }

  actions(source) { return this.cmd('POST', '/actions', { actions: [source] }); }

  async mouse(type, x, y) {
    const steps = [{ type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) }];
    if (type === 'down') steps.push({ type: 'pointerDown', button: 0 });
    if (type === 'up') steps.push({ type: 'pointerUp', button: 0 });
    await this.actions({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: steps });
  }

  async key(name) {
    const value = KEYS[name] || name;
    await this.actions({ type: 'key', id: 'keys', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] });
  }

  async type(text) {
    for (const ch of text) await this.key(ch);
  }

  // The window is made the size that gives the page `size`, allowing for MiniBrowser's own parts.
  async setViewport({ size, scale = this.scale }) {
    if (scale !== this.scale) throw new Error(`WebKitGTK keeps the pixel ratio it started with (${this.scale}), not ${scale}`);
    let want = [Math.max(size[0], MIN_WIDTH), size[1]];
    for (let i = 0; i < 3; ++i) {
      const inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
      if (inner[0] === want[0] && inner[1] === want[1]) break;
      const rect = await this.cmd('GET', '/window/rect');
      await this.cmd('POST', '/window/rect', { width: rect.width + want[0] - inner[0], height: rect.height + want[1] - inner[1] });
      await sleep(100);
    }
    this.viewport = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
  }

  // WebDriver's refresh may answer before the new document has run its scripts.
  async reload() {
    await this.evaluate(() => { window.zwBeforeReload = true; });
    await this.cmd('POST', '/refresh', {});
    await this.waitFor(() => !window.zwBeforeReload && document.readyState === 'complete');
  }

  // WebDriver's navigation answers once the new document has loaded.
  async goto(url) { await this.cmd('POST', '/url', { url }); }

  async screenshot() { return Buffer.from(await this.cmd('GET', '/screenshot'), 'base64'); }

  async waitForNewTab(opened) {
    const before = await this.cmd('GET', '/window/handles');
    this.main = this.main || await this.cmd('GET', '/window');
    await opened();
    let handle = null;
    for (let i = 0; i < 200 && !handle; ++i) {
      handle = (await this.cmd('GET', '/window/handles')).find((h) => !before.includes(h));
      if (!handle) await sleep(50);
    }
    if (!handle) throw new Error('no new tab opened');
    const inTab = async (work) => {
      await this.cmd('POST', '/window', { handle });
      try {
        return await work();
      } finally {
        await this.cmd('POST', '/window', { handle: this.main }).catch(() => {});
      }
    };
    const url = await inTab(() => this.cmd('GET', '/url'));
    return {
      url,
      evaluate: (fn, arg) => inTab(() => this.evaluate(fn, arg)),
      close: () => inTab(() => this.cmd('DELETE', '/window')),
    };
  }

  async waitForDownload(started) {
    await started();
    return downloaded(this);
  }

  async openTabs() { return (await this.cmd('GET', '/window/handles')).length; }

  // A MiniBrowser that does not answer within a few seconds is ended anyway.
  async close() {
    await Promise.race([call(this.base, 'DELETE', `/session/${this.session}`).catch(() => {}), sleep(5000)]);
    await this.driver.stop();
  }
}

export async function launch() {
  if (!existsSync(DRIVER) || !existsSync(MINIBROWSER)) throw new Error('no WebKitWebDriver or MiniBrowser (scripts/bootstrap installs webkit2gtk-driver)');
  const drivers = new Set();  // running, for pages not closed
  return {
    engine: 'webkit',
    can: { fractionalScale: false, rescale: false, minWidth: MIN_WIDTH, trustedTouch: false, httpCache: false },
    async open(url, { size = [768, 1024], scale = 1, init = null } = {}) {
      if (!Number.isInteger(scale)) throw new Error(`WebKitGTK takes whole pixel ratios only, not ${scale}`);
      const capabilities = {
        alwaysMatch: {
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
          // Nothing leaves this machine: every other address goes to a proxy that is not there.
          proxy: { proxyType: 'manual', httpProxy: '127.0.0.1:9', sslProxy: '127.0.0.1:9', noProxy: ['127.0.0.1'] },
          timeouts: { script: 300000, pageLoad: 120000 },
        },
      };
      // Now and then a MiniBrowser never comes up for its driver: that one is ended, and
      // another tried.
      let driver = null;
      let session = null;
      for (let attempt = 1; !session; ++attempt) {
        const started = await startDriver(scale);
        const stop = started.stop;
        started.stop = () => {
          drivers.delete(started);
          return stop();
        };
        drivers.add(started);
        driver = started;
        try {
          session = (await call(started.base, 'POST', '/session', { capabilities }, 20000)).sessionId;
        } catch (e) {
          await started.stop();
          if (attempt === 3) throw new Error(`no MiniBrowser came up (${e.message})`);
        }
      }
      const page = new WebKitPage(driver, session, scale);
      await page.cmd('POST', '/url', { url: 'about:blank' });
      await page.setViewport({ size, scale });
      await page.cmd('POST', '/url', { url: injectInto(url, init) });
      return page;
    },
    async close() {
      await Promise.all([...drivers].map((d) => d.stop()));
    },
  };
}
