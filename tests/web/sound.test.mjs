// What the page makes of the game's sound: the music and the other effects step back while a
// praise is spoken.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browserAndSite, fingerDown, fingerUp, openGame, playScript, readScript, sleep, toPage, trace } from './harness.mjs';

const env = browserAndSite();

test('the music and the other effects duck while a praise is spoken and come back after it', async () => {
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
      window.ducks.push({ music: s.musicDuck, effects: s.effectsDuck, voices: s.voices });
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
  const first = ducks.findIndex((d) => d.voices > 0);
  assert.equal(ducks.at(-1).voices, 0);
  for (const [bus, depthDb] of [['music', -9], ['effects', -12]]) {
    const deepest = Math.min(...speaking.map((d) => d[bus]));
    assert.ok(Math.abs(20 * Math.log10(deepest) - depthDb) < 0.5, `${bus} ducked to ${deepest}`);
    assert.ok(ducks.slice(0, first).every((d) => d[bus] === 1), `${bus} full before the praise`);
    assert.ok(ducks.slice(first).some((d) => d.voices === 0 && d[bus] > deepest * 1.1 && d[bus] < 0.9), `${bus} ramps back up`);
    assert.ok(ducks.at(-1)[bus] > 0.99, `${bus} back to ${ducks.at(-1)[bus]}`);
  }
  assert.deepEqual(game.problems, []);
  await game.close();
});

// audio.js itself on an offline context, which renders as fast as it can and exactly: a looping
// tone stopped at 0.3 s, near the top of its wave.
test('a looping sound that is stopped fades out over 20 ms rather than clicking', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'manual&seed=1&ads=offline' });
  const heard = await game.evaluate(async () => {
    const { WebAudio } = await import('./audio.js');
    const rate = 44100;
    // A second of a 441 Hz tone as a 16-bit mono WAV, for the context to decode.
    const wav = new DataView(new ArrayBuffer(44 + rate * 2));
    const text = (at, s) => [...s].forEach((c, i) => wav.setUint8(at + i, c.charCodeAt(0)));
    text(0, 'RIFF');
    wav.setUint32(4, 36 + rate * 2, true);
    text(8, 'WAVEfmt ');
    wav.setUint32(16, 16, true);
    wav.setUint16(20, 1, true);  // PCM
    wav.setUint16(22, 1, true);  // mono
    wav.setUint32(24, rate, true);
    wav.setUint32(28, rate * 2, true);
    wav.setUint16(32, 2, true);
    wav.setUint16(34, 16, true);
    text(36, 'data');
    wav.setUint32(40, rate * 2, true);
    for (let i = 0; i < rate; ++i) wav.setInt16(44 + i * 2, Math.round(0.3 * 32767 * Math.sin((2 * Math.PI * 441 * i) / rate)), true);

    const Real = window.AudioContext;
    window.AudioContext = class extends OfflineAudioContext { constructor() { super(1, rate, rate); } };
    const audio = new WebAudio(() => new Uint8Array(wav.buffer), () => {});
    audio.unlock();
    window.AudioContext = Real;
    const ctx = audio.ctx;
    audio.playEffect(1, 'tone.wav', true, 1, 0, 1, false);
    await audio.buffers.get('tone.wav');
    await new Promise((ok) => setTimeout(ok, 0));  // the source starts once the sound is decoded
    // Stopped as the game stops it, with the context's clock at 0.3 s (not every engine's
    // offline context can be suspended part-way): the stop is scheduled from there.
    const stopAt = 0.3;
    Object.defineProperty(ctx, 'currentTime', { configurable: true, get: () => stopAt });
    audio.stopEffect(1);
    delete ctx.currentTime;
    const out = (await ctx.startRendering()).getChannelData(0);
    let steady = 0, worst = 0, last = 0;
    for (let i = 1; i < out.length; ++i) {
      const step = Math.abs(out[i] - out[i - 1]);
      if (i < rate / 10) steady = Math.max(steady, step);
      worst = Math.max(worst, step);
      if (Math.abs(out[i]) > 1e-4) last = i;
    }
    return { steady, worst, from: stopAt, to: last / rate, peak: Math.max(...out.slice(0, rate / 10)) };
  });
  assert.ok(heard.peak > 0.25, `the tone played (peak ${heard.peak})`);
  assert.ok(heard.worst <= heard.steady * 1.2, `a step of ${heard.worst} where the tone's steepest is ${heard.steady}`);
  assert.ok(heard.to > heard.from + 0.01 && heard.to < heard.from + 0.04, `heard until ${heard.to} s`);
  assert.deepEqual(game.problems, []);
  await game.close();
});
