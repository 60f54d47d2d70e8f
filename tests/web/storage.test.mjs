// What the page keeps: the store and the screenshot in IndexedDB across a reload, the shared
// picture handed out as a PNG, and the whole game cached for a visit without a network.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { ROOT, launchBrowser, openGame, playScript, serveSite, trace } from './harness.mjs';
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
    assert.deepEqual(await game.page.evaluate(() => window.zw.savedAtStart), []);
    assert.equal(firstWrites(await trace(game.page)).length, 1);
    await game.page.waitForFunction(() => window.zw.savedAt !== undefined);
    await game.page.reload();
    assert.equal(await game.page.evaluate(() => window.zw.ready), 'playing');
    assert.ok((await game.page.evaluate(() => window.zw.savedAtStart)).includes('UserDefault.txt'));
    assert.equal(firstWrites(await trace(game.page)).length, 0);
    assert.deepEqual(game.problems, []);
    await game.context.close();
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
    const events = await trace(game.page);
    assert.ok(events.some((e) => e.kind === 'file' && e.path === 'ScreenShot.png' && e.ok));
    const gate = game.page.locator('.zw-dialog', { hasText: 'Grown-ups only' });
    const [, a, b] = (await gate.innerText()).match(/What is (\d+) \u00d7 (\d+)\?/);
    for (const digit of String(Number(a) * Number(b))) await gate.locator(`button[data-key="${digit}"]`).click();
    const download = game.page.waitForEvent('download');
    await gate.getByRole('button', { name: 'OK' }).click();
    const file = await download;
    assert.match(file.suggestedFilename(), /^zorbelwick-\d{8}-\d{6}\.png$/);
    const png = decodePng(readFileSync(await file.path()));
    assert.ok(png.width > 0 && Math.abs(png.width / png.height - 0.75) < 0.01, `${png.width} x ${png.height}`);
    // The picture is not all one colour: the character is on it.
    const colours = new Set();
    for (let i = 0; i < png.rgba.length; i += 4 * 997) colours.add(png.rgba.readUInt32BE(i));
    assert.ok(colours.size > 20, `${colours.size} colours`);
    assert.deepEqual(game.problems, []);
    await game.context.close();
  } finally {
    await site.close();
  }
});

test('after the first visit the game plays with no server at all', async () => {
  const site = await serveSite();
  const game = await openGame(browser, site.url, { query: 'trace' });
  // The offline copy is complete once the worker is active.
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await site.close();
  await game.page.reload();
  assert.equal(await game.page.evaluate(() => window.zw.ready), 'playing');
  await game.page.waitForFunction(() => window.zw.screen() === 'Main_Screen');
  assert.deepEqual(game.problems, []);
  await game.context.close();
});
