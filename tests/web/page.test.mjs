// The page as a player first meets it: it loads cleanly, the title frame is the one the
// headless player draws at the same moment (same engine, same assets, same input), and the
// picture and the ads' close button keep their size in any window.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { browserAndSite, openGame, playScript, runHeadless, trace } from './harness.mjs';
import { compareImages, decodePng } from './png.mjs';

const env = browserAndSite();

test('the title frame matches the headless player at the device pixel ratio, with no console error', async () => {
  // 384 x 512 CSS pixels at a ratio of 2: the canvas has the headless player's 768 x 1024.
  const game = await openGame(env.browser, env.site.url, { size: [384, 512], scale: 2 });
  assert.equal(game.state, 'playing');
  // Read back in the same task as the frame, before the browser shows (and drops) it.
  const shot = await game.evaluate(() => {
    window.zw.step(90);
    return window.zw.capture();
  });
  assert.ok(shot, 'the page read back its frame');
  const web = decodePng(Buffer.from(shot));
  assert.deepEqual([web.width, web.height], [768, 1024]);

  const headless = await runHeadless('wait 1.5\nshot title.png\n');
  try {
    const native = decodePng(readFileSync(join(headless.dir, 'shots/title.png')));
    const diff = compareImages(web, native);
    if (process.env.ZW_WEB_KEEP) writeFileSync(join(process.env.ZW_WEB_KEEP, 'web-title.png'), Buffer.from(shot));
    assert.ok(diff.mean < 0.5 && diff.offShare < 0.001, `frames differ: ${JSON.stringify(diff)}`);
  } finally {
    headless.cleanup();
  }
  // Added to a phone's home screen, the status bar is one the phone knows: black over the black page.
  assert.equal(await game.evaluate(() => document.querySelector('meta[name="apple-mobile-web-app-status-bar-style"]').content), 'black');
  assert.deepEqual(game.problems, []);
  await game.close();
});

// The banner strip's share of the frame's height, read up its middle: the yellow, then its border.
async function bannerShare(game) {
  const png = decodePng(Buffer.from(await game.evaluate(() => {
    window.zw.step(1);
    return window.zw.capture();
  })));
  const x = Math.round(png.width * 0.6);
  const at = (y) => png.rgba.readUInt32BE((y * png.width + x) * 4);
  const colour = at(Math.round(png.height * 0.97));
  let top = Math.round(png.height * 0.97);
  while (top > 0 && at(top - 1) === colour) --top;
  const border = at(top - 1);
  while (top > 0 && at(top - 1) === border) --top;
  return { size: [png.width, png.height], share: (png.height - top) / png.height };
}

test('the canvas keeps the game proportions in any window, and is re-fitted on resize, the banner as tall as before', async () => {
  // WebKitGTK takes whole pixel ratios only.
  const scale = env.browser.can.fractionalScale ? 1.5 : 2;
  const game = await openGame(env.browser, env.site.url, { query: 'trace&manual', size: [1000, 600], scale });
  const box = () => game.evaluate(() => {
    const c = document.getElementById('zw-canvas');
    const r = c.getBoundingClientRect();
    return { css: [r.width, r.height], left: r.left, top: r.top, px: [c.width, c.height] };
  });
  let b = await box();
  assert.deepEqual(b.css, [450, 600]);            // letterboxed: full height, 3:4
  assert.equal(b.left, 275);                       // centred
  assert.deepEqual(b.px, [450 * scale, 600 * scale]);  // at the device pixel ratio
  await game.evaluate(() => window.zw.step(150));  // the banner is in
  const before = await bannerShare(game);
  await game.setViewport({ size: [600, 1000], scale });  // turned to portrait
  await game.waitFor(() => document.getElementById('zw-canvas').getBoundingClientRect().width === 600);
  b = await box();
  assert.deepEqual(b.css, [600, 800]);
  assert.equal(b.top, 100);
  // Drawn at the new size, with the banner as tall as before on the screen.
  const after = await bannerShare(game);
  assert.deepEqual(after.size, [600 * scale, 800 * scale]);
  assert.ok(Math.abs(before.share * 600 - 50) < 1 && Math.abs(after.share * 800 - 50) < 1, `banner ${before.share} of the frame, then ${after.share}`);
  // The page itself never scrolls or zooms under a finger.
  const style = await game.evaluate(() => {
    const s = getComputedStyle(document.body);
    return [s.touchAction, s.overflow, s.userSelect || s.webkitUserSelect, getComputedStyle(document.documentElement).overscrollBehaviorY];
  });
  assert.deepEqual(style, ['none', 'hidden', 'none', 'none']);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// The banner is a phone's, 50 CSS pixels high, in a window of any size and at any pixel ratio,
// also after the window grows from the size the game started in.
const bannerCases = [
  { name: 'a phone at a pixel ratio of 3', size: [390, 844], scale: 3 },
  { name: 'a small window made large', size: [400, 300], scale: 1, grow: [1280, 800], css: 800 },
];
for (const c of bannerCases) {
  test(`the banner is 50 CSS pixels high on ${c.name}`, async () => {
    const game = await openGame(env.browser, env.site.url, { query: 'trace&manual', size: c.size, scale: c.scale });
    await game.evaluate(() => window.zw.step(150));
    if (c.grow) {
      await game.setViewport({ size: c.grow, scale: c.scale });
      await game.waitFor((h) => document.getElementById('zw-canvas').getBoundingClientRect().height === h, c.css);
    }
    // The canvas' own height (a window the engine cannot make as narrow as asked is wider).
    const css = await game.evaluate(() => document.getElementById('zw-canvas').getBoundingClientRect().height);
    const { share } = await bannerShare(game);
    assert.ok(Math.abs(share * css - 50) < 2, `the banner is ${share * css} CSS pixels high`);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

// The drawn close button is 100 design units: 42 CSS pixels on a 320-pixel-wide phone, 31 once
// turned. Its touch target must still be 48 CSS pixels each way, whatever the pixel ratio.
const closeCases = [
  { name: 'on a small phone at a pixel ratio of 2', miss: 627, hit: 636 },
  { name: 'after turning the phone and moving to a denser screen', refit: { size: [568, 320], scale: 3, mobile: true }, miss: 608, hit: 620 },
];
for (const c of closeCases) {
  const why = () => (env.browser.can.minWidth > 320 && `${env.browser.engine}'s window is at least ${env.browser.can.minWidth} CSS pixels wide, not a 320-pixel phone`)
    || (c.refit && !env.browser.can.rescale && `${env.browser.engine} keeps the pixel ratio it started with`);
  test(`the ad's close button takes a touch 48 CSS pixels wide ${c.name}`, async (t) => {
    if (why()) {
      t.skip(why());
      return;
    }
    const game = await openGame(env.browser, env.site.url, { size: [320, 568], scale: 2 });
    // Title, a character, the activity list with its interstitial.
    await playScript(game, 'wait 2.5\ntap 550 472\nwait 2.6\ntap 384 512\nwait 1\n');
    if (c.refit) {
      await game.setViewport(c.refit);
      await game.waitFor((w) => document.getElementById('zw-canvas').width === w, c.refit.size[1] * 0.75 * c.refit.scale);
    }
    await playScript(game, 'wait 5\n');
    const closes = async () => (await trace(game)).filter((e) => e.kind === 'ad' && e.call === 'close');
    assert.ok((await trace(game)).some((e) => e.kind === 'ad' && e.call === 'overlay'), 'a full-window ad is up');
    const tap = (x) => playScript(game, `tap ${x} 950\n`);
    await tap(c.miss);
    assert.deepEqual(await closes(), []);
    await tap(c.hit);
    assert.deepEqual((await closes()).map((e) => e.by), ['tap']);
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}
