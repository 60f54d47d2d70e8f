// When something is missing the page says so clearly, or plays anyway; never a blank page or
// an uncaught exception.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browserAndSite, openGame } from './harness.mjs';

const env = browserAndSite();

const shownError = (game) => game.evaluate(() => {
  const box = [document.getElementById('zw-error'), document.getElementById('zw-too-old')].find((b) => !b.hidden);
  return box ? box.innerText : null;
});

const cases = [
  {
    name: 'no WebGL: a message says the browser cannot show the game',
    init: () => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : real.call(this, type, ...rest);
      };
    },
    state: 'error',
    message: /cannot show the game[\s\S]*WebGL/,
  },
  {
    name: 'a browser too old for WebAssembly: a message says which browsers play the game',
    init: () => { delete window.WebAssembly; },
    state: 'error',
    message: /too old for Zorbelwick[\s\S]*Safari 12 or later/,
  },
  {
    name: 'an older Safari (media queries without addEventListener): the game plays',
    init: () => {
      for (const name of ['addEventListener', 'removeEventListener']) Object.defineProperty(MediaQueryList.prototype, name, { value: undefined });
    },
    state: 'playing',
  },
  {
    name: 'storage refused (private mode): the game plays without saving, with one log line',
    init: () => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('The user denied permission', 'SecurityError'); } });
    },
    state: 'playing',
    log: /keeps no saved data/,
  },
  {
    name: 'storage refusing the writes (quota, a closed database): the game goes on, one log line',
    init: () => {
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (...args) {
        const request = open.apply(this, args);
        request.addEventListener('success', () => {
          const db = request.result;
          const transaction = db.transaction.bind(db);
          db.transaction = (stores, mode) => {
            if (mode === 'readwrite') throw new DOMException('Quota exceeded', 'QuotaExceededError');
            return transaction(stores, mode);
          };
        });
        return request;
      };
    },
    state: 'playing',
    log: /could not write the saved data/,
  },
  {
    name: 'storage that never answers (a database held by a frozen page): after a few seconds the game plays without saving',
    init: () => {
      IDBFactory.prototype.open = () => ({});
    },
    state: 'playing',
    log: /saved data did not answer/,
  },
];

for (const c of cases) {
  // A start that never ends fails rather than holding up the run.
  test(c.name, { timeout: 60000 }, async () => {
    env.site.intercept = c.serve || null;
    const game = await openGame(env.browser, env.site.url, { query: 'trace&manual', init: c.init, size: [384, 512] });
    env.site.intercept = null;
    assert.equal(game.state, c.state);
    const uncaught = game.problems.filter((p) => p.startsWith('uncaught'));
    assert.deepEqual(uncaught, []);
    if (c.message) assert.match(await shownError(game), c.message);
    if (c.log) {
      await game.evaluate(() => window.zw.step(30));
      await game.waitFor((src) => window.zw.log.some((l) => new RegExp(src).test(l)), c.log.source);
      assert.equal(await game.evaluate(() => window.zw.screen()), 'Main_Screen');
      assert.equal(await shownError(game), null);
      const lines = await game.evaluate((src) => window.zw.log.filter((l) => new RegExp(src).test(l)).length, c.log.source);
      assert.equal(lines, 1);
    }
    await game.close();
  });
}

test('a start that failed leaves nothing half made: the next start runs the game', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'manual&seed=1' });
  const result = await game.evaluate(async () => {
    // A module of its own beside the page's, on the same canvas, with no page to talk to.
    const wasmBinary = await (await fetch(window.zw.build.code.wasm.url)).arrayBuffer();
    const m = await window.createZorbelwick({ wasmBinary, print: () => {}, printErr: () => {} });
    m.FS.mkdir('/second');
    const text = (t) => {
      const n = m.lengthBytesUTF8(t) + 1;
      const p = m._malloc(n);
      m.stringToUTF8(t, p, n);
      return p;
    };
    const start = () => m._zw_web_start(384, 512, 384, text('/assets'), text('/second/'), 1, 0, 0);
    // The canvas gives no context the first time (the page's module keeps its own already).
    const canvas = document.getElementById('zw-canvas');
    const real = canvas.getContext;
    canvas.getContext = () => null;
    const first = start();
    canvas.getContext = real;
    const second = start();
    return { first, second, screen: m.UTF8ToString(m._zw_web_screen()) };
  });
  assert.deepEqual(result, { first: 1, second: 0, screen: 'Main_Screen' });
  await game.close();
});
