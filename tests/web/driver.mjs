// The browser the tests drive, behind one small interface, so every test runs in every engine.
// `ZW_BROWSER` picks the engine (chromium by default); `launch()` starts it.
//
//   const browser = await launch();            browser.engine, browser.close()
//   const page = await browser.open(url, {size: [w, h], scale, init, mobile, httpCache});
//   (httpCache: the browser's HTTP cache as a user has it, for a page that opens nothing elsewhere)
//
// A page (each in its own storage; `init`, a function or a script's text, runs before any of
// the page's scripts):
//   evaluate(fn, arg)        fn(arg) in the page (promises awaited); a JSON-able result
//   waitFor(fn, arg, ms)     until fn(arg) in the page is truthy; that value
//   touch(type, id, x, y)    one finger by id at CSS pixels: 'start' | 'move' | 'end' | 'cancel'
//                            (cancel takes every finger away)
//   mouse(type, x, y)        the left button: 'down' | 'move' | 'up'; click(x, y)
//   key(name), type(text)    a key pressed and released ('Escape', 'Enter', 'a'); text typed
//   setViewport({size, scale, mobile})     the window made another size (and pixel ratio)
//   reload(), screenshot()   the page loaded again; the visible page as PNG bytes
//   goto(url)                the tab sent to another address, as a link does, until it has loaded
//   problems                 console errors and uncaught exceptions so far, as lines
//   messages                 every console message so far, as lines (none from WebKit)
//   waitForNewTab(opened)    runs opened(), gives the tab it opens: {url, evaluate, close}
//   waitForDownload(started) runs started(), gives the file it downloads: {name, bytes}
//   openTabs()               how many tabs this page's storage has open (itself included)
//   close()
// Engines differ in what they can do at all; `browser.can` says: `fractionalScale` (a pixel
// ratio such as 1.5), `rescale` (setViewport to another pixel ratio), `minWidth` (the narrowest
// viewport the engine's window takes; a narrower one is made this wide), `trustedTouch` (a
// touch counts as the user's gesture: it may start sound), `httpCache` (the browser keeps an
// HTTP cache for a page opened with `httpCache`; WebKit's automation session, a private one,
// keeps none, so whatever is asked for again is downloaded again).

export const ENGINES = ['chromium', 'firefox', 'webkit'];
export const ENGINE = process.env.ZW_BROWSER || 'chromium';

export async function launch(engine = ENGINE) {
  if (!ENGINES.includes(engine)) throw new Error(`ZW_BROWSER=${engine}: not one of ${ENGINES.join(', ')}`);
  const impl = await import(`./drivers/${engine}.mjs`);
  return impl.launch();
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

/** What every engine's page shares: the console lines it saw, waiting by polling in the page. */
export class PageBase {
  constructor(engine) {
    this.engine = engine;
    this.problems = [];
    this.messages = [];
  }

  noteConsole(type, text) {
    this.messages.push(`${type}: ${text}`);
    if (type === 'error') this.problems.push(`console: ${text}`);
  }

  noteUncaught(message) {
    this.problems.push(`uncaught: ${message}`);
  }

  // Polls in the page, so a wait costs one round trip and sees every state the page passes
  // through between two timer turns.
  async waitFor(fn, arg, ms = 30000) {
    const poll = async ([src, value, limit]) => {
      const f = (0, eval)(`(${src})`);
      const until = performance.now() + limit;
      for (;;) {
        const got = await f(value);
        if (got) return { got };
        if (performance.now() > until) return { timeout: true };
        await new Promise((ok) => setTimeout(ok, 16));
      }
    };
    const r = await this.evaluate(poll, [fn.toString(), arg === undefined ? null : arg, ms]);
    if (r.timeout) throw new Error(`waited ${ms} ms for ${fn.toString().slice(0, 120)}`);
    return r.got;
  }

  async click(x, y) {
    await this.mouse('down', x, y);
    await this.mouse('up', x, y);
  }
}

/**
 * Runs in the page before its own scripts, where the engine's automation lacks something: keeps
 * the touches that are down (to cancel them), catches a download as the page hands it out (a
 * link to a blob with a file name), and collects console errors and uncaught exceptions.
 */
export function pageHelpers() {
  const down = new Map();
  window.zwTouchesDown = () => [...down.values()];
  const keep = (e) => {
    for (const t of e.changedTouches) {
      if (e.type === 'touchstart' || e.type === 'touchmove') down.set(t.identifier, { identifier: t.identifier, clientX: t.clientX, clientY: t.clientY });
      else down.delete(t.identifier);
    }
  };
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) document.addEventListener(type, keep, { capture: true, passive: true });

  window.zwDownloads = [];
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function zwClick() {
    if (!this.download || !this.href.startsWith('blob:')) return click.call(this);
    const name = this.download;
    window.zwDownloads.push(fetch(this.href).then((r) => r.arrayBuffer()).then((b) => ({ name, bytes: Array.from(new Uint8Array(b)) })));
    return undefined;
  };

  window.zwProblems = [];
  const error = console.error;
  console.error = (...args) => {
    window.zwProblems.push(`console: ${args.map(String).join(' ')}`);
    error.apply(console, args);
  };
  window.addEventListener('error', (e) => window.zwProblems.push(`uncaught: ${e.message}`));
  window.addEventListener('unhandledrejection', (e) => window.zwProblems.push(`uncaught: ${e.reason && e.reason.message ? e.reason.message : e.reason}`));
}

/** The next file the page handed out (see pageHelpers): {name, bytes}. */
export async function downloaded(page) {
  await page.waitFor(() => window.zwDownloads.length > 0);
  const file = await page.evaluate(() => window.zwDownloads.shift());
  return { name: file.name, bytes: Buffer.from(file.bytes) };
}

/** A touchcancel for every touch that is down, as a browser sends when it takes them away. */
export function cancelTouchesInPage(page) {
  return page.evaluate(() => {
    const e = new Event('touchcancel', { bubbles: true, cancelable: false });
    Object.defineProperty(e, 'changedTouches', { value: window.zwTouchesDown() });
    Object.defineProperty(e, 'touches', { value: [] });
    (document.elementFromPoint(0, 0) || document).dispatchEvent(e);
  });
}

// Scripts to run first, for an engine whose automation cannot add them: the test server puts
// them at the top of the page it sends for an address that names them (see injectedPage).
const injections = new Map();

/** The address with the page helpers and `init` put into the page the test server sends. */
export function injectInto(url, init) {
  const key = String(injections.size + 1);
  const first = typeof init === 'string' ? init : init ? `(${init})();` : '';
  injections.set(key, `(${pageHelpers})();\n${first}\n`);
  return `${url}${url.includes('?') ? '&' : '?'}zw-inject=${key}`;
}

/** For a test server: the page with the scripts its address names, or null. */
export function injectedHtml(req, pathname, readPage) {
  if (pathname !== '/index.html') return null;
  const key = new URL(req.url, 'http://localhost').searchParams.get('zw-inject');
  if (!key || !injections.has(key)) return null;
  return readPage().replace('<head>', `<head>\n<script>${injections.get(key)}</script>`);
}

/** For the test server: sends the page with the scripts its address names (true), or nothing. */
export function injectedPage(req, res, pathname, readPage) {
  const html = injectedHtml(req, pathname, readPage);
  if (html === null) return false;
  res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-cache' }).end(html);
  return true;
}
