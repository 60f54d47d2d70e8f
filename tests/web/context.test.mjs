// A GL context the browser takes away and gives back (phones drop them in the background and
// when memory runs short): nothing is drawn and no touch reaches the game meanwhile, and the
// frame after it is back is the one the headless player draws at that moment, every picture and
// the spa's half-rubbed face included.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { browserAndSite, fingerDown, fingerUp, openGame, playScript, readScript, runHeadless, trace } from './harness.mjs';
import { compareImages, decodePng } from './png.mjs';

const env = browserAndSite();

// The spa with the soap rubbed over part of the face, the finger lifted.
function halfRubbed() {
  const lines = readScript('spa.txt').split('\n');
  const firstMove = lines.findIndex((l) => l.startsWith('move'));
  return `${lines.slice(0, firstMove + 14).join('\n')}\nup\nwait 0.2\n`;
}

const frameCount = (game) => game.evaluate(() => Object.values(window.zw.frames).reduce((n, s) => n + s.work.length, 0));

test('a lost GL context comes back with every picture and the spa\'s half-rubbed face', async () => {
  const game = await openGame(env.browser, env.site.url, { size: [384, 512], scale: 2 });
  const script = halfRubbed();
  await playScript(game, script);
  assert.equal(await game.evaluate(() => window.zw.screen()), 'Spa_View');

  await game.evaluate(() => {
    window.zwLoseContext = document.getElementById('zw-canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.zwLoseContext.loseContext();
  });
  await game.waitFor(() => window.zw.gl === 'lost');
  // Meanwhile: no frames, and a touch on the soap reaches nothing.
  const frames = await frameCount(game);
  const heard = (await trace(game)).length;
  await fingerDown(game, 0, [126, 115]);
  await fingerUp(game, 0);
  await game.evaluate(() => window.zw.step(30));
  assert.equal(await frameCount(game), frames);
  assert.equal((await trace(game)).length, heard);

  await game.evaluate(() => window.zwLoseContext.restoreContext());
  await game.waitFor(() => window.zw.gl === 'ok');
  const shot = await game.evaluate(() => {
    window.zw.step(1);
    return window.zw.capture();
  });
  const web = decodePng(Buffer.from(shot));

  const headless = await runHeadless(`${script}wait 0.016\nshot after.png\n`);
  try {
    const native = decodePng(readFileSync(join(headless.dir, 'shots/after.png')));
    if (process.env.ZW_WEB_KEEP) writeFileSync(join(process.env.ZW_WEB_KEEP, `context-${env.browser.engine}.png`), Buffer.from(shot));
    const diff = compareImages(web, native);
    assert.ok(diff.mean < 0.5 && diff.offShare < 0.001, `frames differ: ${JSON.stringify(diff)}`);
  } finally {
    headless.cleanup();
  }
  assert.deepEqual((await trace(game)).filter((e) => e.kind === 'missing'), []);
  assert.deepEqual(game.problems, []);
  await game.close();
});
