// What the page keeps: the store and the screenshot in IndexedDB across a reload, the shared
// picture handed out as a PNG, and the whole game cached for a visit without a network.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { ROOT, clickInDialog, launchBrowser, openGame, playScript, serveSite, sleep, trace, waitForDialog } from './harness.mjs';
import { decodePng } from './png.mjs';

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

const firstWrites = (events) => events.filter((e) => e.kind === 'store' && e.key === 'First');

test('the first-start flag survives a reload: the second start finds it and writes nothing', async () => {
  const site = await serveSite();
  try {
    const game = await openGame(browser, site.url, { query: 'trace' });
    assert.deepEqual(await game.evaluate(() => window.zw.savedAtStart), []);
    assert.equal(firstWrites(await trace(game)).length, 1);
    await game.waitFor(() => window.zw.savedAt !== undefined);
    await game.reload();
    assert.equal(await game.evaluate(() => window.zw.ready), 'playing');
    assert.ok((await game.evaluate(() => window.zw.savedAtStart)).includes('UserDefault.txt'));
    assert.equal(firstWrites(await trace(game)).length, 0);
    assert.deepEqual(game.problems, []);
    await game.close();
  } finally {
    await site.close();
  }
});

// WebKit keeps a page left for another in its back/forward cache, frozen as it goes: what the
// page starts writing then must not keep the game's next page waiting for the saved data.
test('away to another page and back by a new visit: the game starts at once on its saved data', async () => {
  const site = await serveSite();
  try {
    const game = await openGame(browser, site.url, { query: 'trace' });
    await game.waitFor(() => window.zw.savedAt !== undefined);
    const url = await game.evaluate(() => location.href);
    await game.goto('about:blank');
    await sleep(1000);
    await game.goto(url);
    await game.waitFor(() => window.zw && window.zw.storage !== 'unknown', undefined, 15000);
    assert.equal(await game.evaluate(() => window.zw.storage), 'ok');
    assert.ok((await game.evaluate(() => window.zw.savedAtStart)).includes('UserDefault.txt'));
    assert.equal(await game.evaluate(() => window.zw.ready), 'playing');
    assert.deepEqual(game.problems, []);
    await game.close();
  } finally {
    await site.close();
  }
});

test('a share past the grown-up check hands out the screenshot as a PNG download', async () => {
  const site = await serveSite();
  try {
    const game = await openGame(browser, site.url);
    // Into the spa, the settings panel, share (the desktop player's smoke run).
    await playScript(game, `ads offline\n${readFileSync(join(ROOT, 'tests/desktop/share.script'), 'utf8')}`);
    const events = await trace(game);
    assert.ok(events.some((e) => e.kind === 'file' && e.path === 'ScreenShot.png' && e.ok));
    const gate = 'Grown-ups only';
    const [, a, b] = (await waitForDialog(game, gate)).match(/What is (\d+) \u00d7 (\d+)\?/);
    for (const digit of String(Number(a) * Number(b))) await clickInDialog(game, gate, { css: `button[data-key="${digit}"]` });
    const file = await game.waitForDownload(() => clickInDialog(game, gate, 'OK'));
    assert.match(file.name, /^zorbelwick-\d{8}-\d{6}\.png$/);
    const png = decodePng(file.bytes);
    assert.ok(png.width > 0 && Math.abs(png.width / png.height - 0.75) < 0.01, `${png.width} x ${png.height}`);
    // The picture is not all one colour: the character is on it.
    const colours = new Set();
    for (let i = 0; i < png.rgba.length; i += 4 * 997) colours.add(png.rgba.readUInt32BE(i));
    assert.ok(colours.size > 20, `${colours.size} colours`);
    assert.deepEqual(game.problems, []);
    await game.close();
  } finally {
    await site.close();
  }
});

test('after the first visit the game plays with no server at all', async () => {
  const site = await serveSite();
  const game = await openGame(browser, site.url, { query: 'trace' });
  // The offline copy is complete once the worker is active and the whole pack is in.
  await game.evaluate(() => navigator.serviceWorker.ready);
  await game.waitFor(() => navigator.serviceWorker.controller !== null);
  await game.waitFor(() => window.zw.packCompleteMs !== null, undefined, 60000);
  await site.close();
  await game.reload();
  assert.equal(await game.evaluate(() => window.zw.ready), 'playing');
  await game.waitFor(() => window.zw.screen() === 'Main_Screen');
  assert.deepEqual(game.problems, []);
  await game.close();
});

// Browsers clear an unused site's storage when space runs short, unless it is persistent: the
// page started from the home screen asks once at start, and plays on whatever the answer (or
// without asking, where there is no navigator.storage, as in WebKitGTK); in a browser tab it does
// not ask, since Firefox would put a permission prompt in front of the child.
const answering = (kept, standalone = true) => `(() => {
  window.zwPersistAsked = 0;
  if (!navigator.storage) return;  // a page that is not the game's (Firefox's first about:blank)
  navigator.storage.persisted = () => Promise.resolve(false);
  navigator.storage.persist = () => { window.zwPersistAsked += 1; return Promise.resolve(${kept}); };
  const media = window.matchMedia.bind(window);
  window.matchMedia = (q) => q === '(display-mode: standalone)' ? { matches: ${standalone}, media: q, addListener() {}, removeListener() {} } : media(q);
})()`;
test('in a browser tab the page does not ask to keep its storage', async () => {
  const site = await serveSite();
  try {
    const game = await openGame(browser, site.url, { query: 'trace&manual&seed=1', init: answering(true, false) });
    assert.equal(game.state, 'playing');
    await game.evaluate(() => window.zw.step(120));
    assert.equal(await game.evaluate(() => window.zwPersistAsked), 0);
    if (await game.evaluate(() => !!navigator.storage)) assert.equal(await game.evaluate(() => window.zw.persistent), 'not asked');
    assert.deepEqual(game.problems, []);
    await game.close();
  } finally {
    await site.close();
  }
});
for (const kept of [true, false]) {
  test(`started from the home screen, the page asks once to keep its storage; ${kept ? 'granted' : 'refused'}, the game plays on`, async () => {
    const site = await serveSite();
    try {
      const game = await openGame(browser, site.url, { query: 'trace&manual&seed=1', init: answering(kept) });
      assert.equal(game.state, 'playing');
      const asks = await game.evaluate(() => !!navigator.storage);
      if (asks) assert.equal(await game.waitFor(() => window.zw.persistent !== 'asking' && window.zw.persistent), kept ? 'yes' : 'no');
      await game.evaluate(() => window.zw.step(120));
      assert.equal(await game.evaluate(() => window.zwPersistAsked), asks ? 1 : 0);
      assert.equal(await game.evaluate(() => window.zw.screen()), 'Main_Screen');
      assert.deepEqual(game.problems, []);
      await game.close();
    } finally {
      await site.close();
    }
  });
}
