// What the page makes of the game's sound: the music steps back while a praise is spoken.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browserAndSite, fingerDown, fingerUp, openGame, playScript, readScript, sleep, toPage, trace } from './harness.mjs';

const env = browserAndSite();

test('the music ducks while a praise is spoken and comes back after it', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&manual&seed=1&ads=offline' });
  await game.evaluate(() => window.zw.step(150));
  // The first touch lets the browser start sound (the mouse where a synthetic touch is none).
  if (env.browser.can.trustedTouch) {
    await fingerDown(game, 0, [380, 60]);
    await fingerUp(game, 0);
  } else {
    const at = await toPage(game, 380, 60);
    await game.click(at.x, at.y);
  }
  await game.waitFor(() => window.zw.audioState().context === 'running');
  // The duck's level every few milliseconds of the sound's own time, through the soap's praise
  // and a second and a half after it.
  await game.evaluate(() => {
    window.ducks = [];
    window.duckSampler = setInterval(() => {
      const s = window.zw.audioState();
      window.ducks.push({ duck: s.musicDuck, voices: s.voices });
    }, 5);
  });
  const script = readScript('spa.txt');
  await playScript(game, script.slice(0, script.indexOf('shot spa-02-soap.png')).replace(/^shot .*$/gm, ''));
  await sleep(1500);
  const ducks = await game.evaluate(() => {
    clearInterval(window.duckSampler);
    return window.ducks;
  });
  const praises = (await trace(game)).filter((e) => e.kind === 'log' && e.text === 'Appriciation....');
  assert.equal(praises.length, 1);

  const speaking = ducks.filter((d) => d.voices > 0);
  assert.ok(speaking.length > 10, `${speaking.length} samples while the praise sounded`);
  const deepest = Math.min(...speaking.map((d) => d.duck));
  assert.ok(Math.abs(20 * Math.log10(deepest) + 9) < 0.5, `ducked to ${deepest}`);
  const first = ducks.findIndex((d) => d.voices > 0);
  assert.ok(ducks.slice(0, first).every((d) => d.duck === 1), 'full before the praise');
  assert.ok(ducks.slice(first).some((d) => d.voices === 0 && d.duck > deepest * 1.1 && d.duck < 0.9), 'a ramp back up');
  assert.equal(ducks.at(-1).voices, 0);
  assert.ok(ducks.at(-1).duck > 0.99, `back to ${ducks.at(-1).duck}`);
  assert.deepEqual(game.problems, []);
  await game.close();
});
