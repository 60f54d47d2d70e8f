// The browser the tests drive, behind one small interface, so every test runs in every engine.
// `ZW_BROWSER` picks the engine (chromium by default); `launch()` starts it.
//
//   const browser = await launch();            browser.engine, browser.close()
//   const page = await browser.open(url, {size: [w, h], scale, init, mobile, httpCache});
//   (httpCache: the browser's HTTP cache as a user has it, for a page that opens nothing elsewhere)
//
// A page (each in its own storage; `init` runs before any of the page's scripts):
//   evaluate(fn, arg)        fn(arg) in the page (promises awaited); a JSON-able result
//   waitFor(fn, arg, ms)     until fn(arg) in the page is truthy; that value
//   touch(type, id, x, y)    one finger by id at CSS pixels: 'start' | 'move' | 'end' | 'cancel'
//                            (cancel takes every finger away)
//   mouse(type, x, y)        the left button: 'down' | 'move' | 'up'; click(x, y)
//   key(name), type(text)    a key pressed and released ('Escape', 'Enter', 'a'); text typed
//   setViewport({size, scale, mobile})     the window made another size (and pixel ratio)
//   reload(), screenshot()   the page loaded again; the visible page as PNG bytes
//   problems                 console errors and uncaught exceptions so far, as lines
//   messages                 every console message so far, as lines
//   waitForNewTab(opened)    runs opened(), gives the tab it opens: {url, evaluate, close}
//   waitForDownload(started) runs started(), gives the file it downloads: {name, bytes}
//   openTabs()               how many tabs this page's storage has open (itself included)
//   close()
// Engines differ in what they can do at all; `browser.can` says (`scale`: a pixel ratio other
// than the one the browser started with; `resize`: a window narrower than the engine allows).

export const ENGINES = ['chromium'];
export const ENGINE = process.env.ZW_BROWSER || 'chromium';

export async function launch(engine = ENGINE) {
  if (!ENGINES.includes(engine)) throw new Error(`ZW_BROWSER=${engine}: not one of ${ENGINES.join(', ')}`);
  const impl = await import(`./drivers/${engine}.mjs`);
  return impl.launch();
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

/** What every engine's page shares: waiting is polling an evaluate, fingers are kept here. */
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
