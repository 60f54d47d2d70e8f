// The page as a running app: hidden and shown again, sound that starts with the first touch,
// touches taken from the game, the back button on the title, store links behind the grown-up
// check (its rule, and its card on any screen).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browserAndSite, cancelFingers, clickInDialog, fingerDown, fingerUp, openGame, playScript, sleep, toPage, trace, waitForDialog, waitForNoDialog } from './harness.mjs';

const env = browserAndSite();

const framesSoFar = (game) => game.evaluate(() => Object.values(window.zw.frames).reduce((n, s) => n + s.work.length, 0));

// Headless Chromium never hides a page by itself, so the page is told it is hidden the way
// the browser tells it: document.hidden and a visibilitychange event.
function setHidden(game, hidden) {
  return game.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The first touch on the game, which lets the browser start sound.
async function firstGesture(game, point) {
  if (env.browser.can.trustedTouch) {
    await fingerDown(game, 0, point);
    await fingerUp(game, 0);
  } else {
    // A synthetic touch is no gesture to the browser: the mouse, which is a finger too.
    const at = await toPage(game, point[0], point[1]);
    await game.click(at.x, at.y);
  }
}

test('hidden: the game goes to the background, draws no frames and is silent; shown: it comes back', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&seed=1' });
  await game.waitFor(() => window.zw.screen() === 'Main_Screen');
  // The first touch lets the browser start sound: the music then plays where it would be by now.
  await sleep(1200);
  let audio = await game.evaluate(() => window.zw.audioState());
  assert.equal(audio.context, 'locked');
  assert.equal(audio.music.playing, false);
  await firstGesture(game, [380, 60]);
  await game.waitFor(() => window.zw.audioState().music.playing);
  audio = await game.evaluate(() => window.zw.audioState());
  assert.equal(audio.context, 'running');
  assert.equal(audio.music.path, '/assets/QVTL_BG.mp3');
  assert.ok(audio.music.loop && audio.music.position > 1, `music from ${audio.music.position} s`);
  assert.equal(audio.musicVolume, 0.5);
  assert.ok(audio.limiter);

  await setHidden(game, true);
  const before = await framesSoFar(game);
  await sleep(600);
  assert.equal(await framesSoFar(game), before, 'no frames while hidden');
  await game.waitFor(() => window.zw.audioState().context === 'suspended');
  await setHidden(game, false);
  await game.waitFor((n) => Object.values(window.zw.frames).reduce((k, s) => k + s.work.length, 0) > n + 10, before);
  await game.waitFor(() => window.zw.audioState().context === 'running');
  const app = (await trace(game)).filter((e) => e.kind === 'app').map((e) => e.state);
  assert.deepEqual(app, ['background', 'foreground']);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// A context that never runs (no sound device) or that the system interrupts (Safari, while a
// call has the sound): one-shot sounds are not kept waiting for it, where they would pile up.
const stuckAudio = {
  'never starts': () => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        super.suspend();
      }

      resume() { return new Promise(() => {}); }
    };
  },
  'is interrupted, then runs again': () => {
    const Real = window.AudioContext;
    window.zwInterrupted = true;
    window.AudioContext = class extends Real {
      get state() { return window.zwInterrupted ? 'interrupted' : super.state; }
    };
  },
};
for (const [how, init] of Object.entries(stuckAudio)) {
  test(`an audio context that ${how}: no one-shot sound is left waiting`, async () => {
    const game = await openGame(env.browser, env.site.url, { query: 'trace&manual&seed=1&ads=offline', init });
    await game.evaluate(() => window.zw.step(150));
    await firstGesture(game, [380, 60]);
    // Into the activity list: every tap and every praise is a one-shot sound.
    await playScript(game, 'tap 550 472\nwait 2.6\ntap 384 512\nwait 2.6\n');
    const oneShots = async () => (await game.evaluate(() => window.zw.audioState().effects)).filter((e) => !e.loop);
    assert.ok((await trace(game)).filter((e) => e.kind === 'effect' && !e.loop).length >= 2);
    assert.deepEqual(await oneShots(), []);
    if (how.includes('again')) {
      await game.evaluate(() => { window.zwInterrupted = false; });
      await firstGesture(game, [380, 60]);
      await game.waitFor(() => window.zw.audioState().context === 'running');
      await game.evaluate(() => window.zw.step(30));
      await game.waitFor(() => window.zw.audioState().music.playing);
    }
    assert.deepEqual(game.problems, []);
    await game.close();
  });
}

test('a touch the browser cancels, or one held while the page is hidden, presses nothing', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&manual&seed=1&ads=offline', size: [384, 512] });
  await playScript(game, 'wait 2.5\ntap 550 472\nwait 2.6\ntap 384 512\nwait 2.6\ntap 384 512\nwait 3.6\n');  // the spa
  const taps = async () => (await trace(game)).filter((e) => e.kind === 'effect' && e.file === 'tap button.mp3').length;
  const before = await taps();
  const takeAway = {
    cancelled: async () => {
      await cancelFingers(game);
    },
    hidden: async () => {
      await setHidden(game, true);
      await setHidden(game, false);
      await fingerUp(game, 0);
    },
  };
  for (const [how, run] of Object.entries(takeAway)) {
    await fingerDown(game, 0, [51, 968]);  // on the settings button, which acts when let go
    await game.evaluate(() => window.zw.step(2));
    await run();
    await game.evaluate(() => window.zw.step(60));
    assert.equal(await taps(), before, `${how}: the button was pressed`);
  }
  // The button takes the next touch as ever.
  await playScript(game, 'tap 51 968\nwait 0.5\n');
  assert.equal(await taps(), before + 1);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// The exit prompt's buttons: which is bright, which has the focus, and whether it shows a ring.
const promptButtons = (game) => game.evaluate(() => [...document.querySelectorAll('.zw-dialog button')].map((b) => ({
  label: b.textContent,
  bright: !b.classList.contains('zw-secondary'),
  focused: document.activeElement === b,
  ring: getComputedStyle(b).outlineStyle !== 'none',
})));

test('the back button on the title asks whether to leave; staying is the bright, focused choice and keeps the game going', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&manual&seed=1' });
  await game.evaluate(() => window.zw.step(150));  // the back key is armed after 2 s
  await playScript(game, 'tap 384 300\n');  // a finger on the game first: no focus ring after it
  await game.evaluate(() => history.back());
  const prompt = 'Leave the game?';
  await waitForDialog(game, prompt);
  const host = (await trace(game)).filter((e) => e.kind === 'host');
  assert.deepEqual(host.map((e) => e.method), ['popup1']);
  assert.deepEqual(await promptButtons(game), [
    { label: 'Leave', bright: false, focused: false, ring: false },
    { label: 'Stay', bright: true, focused: true, ring: false },
  ]);
  await clickInDialog(game, prompt, 'Stay');
  await waitForNoDialog(game, prompt);
  // The page's own history entry is back in place for the next press.
  assert.equal(await game.evaluate(() => history.state.zw), 'game');
  assert.equal(await game.evaluate(() => window.zw.step(1)), 'Main_Screen');
  // Escape is the back key too; with keys in use, the focused choice shows its ring, and Enter
  // takes it: the game stays.
  await game.key('Escape');
  await waitForDialog(game, prompt);
  assert.deepEqual((await promptButtons(game)).filter((b) => b.focused).map((b) => [b.label, b.ring]), [['Stay', true]]);
  await game.key('Enter');
  await waitForNoDialog(game, prompt);
  assert.equal(await game.evaluate(() => window.zw.step(1)), 'Main_Screen');
  await game.key('Escape');
  await waitForDialog(game, prompt);
  await game.key('Escape');
  await waitForNoDialog(game, prompt);
  assert.deepEqual(game.problems, []);
  await game.close();
});

// The title's more-apps button, and the moment its grown-up check is up.
const tapMoreAppsScript = 'tap 62 974\nwait 0.667\n';

// Answers the grown-up check on its keypad, or typed (a slip corrected with Backspace, then
// Enter): `right` gives the product, otherwise one more.
const GATE = 'Grown-ups only';
async function answerGate(game, right, typed = false) {
  const [, a, b] = (await waitForDialog(game, GATE)).match(/What is (\d+) \u00d7 (\d+)\?/);
  const answer = String(Number(a) * Number(b) + (right ? 0 : 1));
  if (typed) {
    await game.type(`9${answer[0]}`);
    await game.key('Backspace');
    await game.key('Backspace');
    await game.type(answer);
    await game.key('Enter');
    return;
  }
  for (const digit of answer) await clickInDialog(game, GATE, { css: `button[data-key="${digit}"]` });
  await clickInDialog(game, GATE, 'OK');
}

// The gate's parts as they show.
const gatePart = (game, css) => game.evaluate((c) => {
  const e = [...document.querySelectorAll('.zw-dialog')].find((d) => d.innerText.includes('Grown-ups only'));
  const part = e && e.querySelector(c);
  return part ? { text: part.innerText, visible: part.getClientRects().length > 0 } : null;
}, css);

test('the more-apps link opens a new tab only past the grown-up check, whose rule is the game\'s: a new question after a wrong answer, locked after two', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&manual&seed=1&ads=offline' });
  await game.evaluate(() => window.zw.step(90));
  const tapMoreApps = () => playScript(game, tapMoreAppsScript);
  // The store is a stand-in page here: nothing leaves this machine (the driver sees to it).
  await tapMoreApps();
  const opened = await game.waitForNewTab(() => answerGate(game, true, true));
  const [url] = (await trace(game)).filter((e) => e.kind === 'url').map((e) => e.url);
  assert.equal(opened.url, url);
  assert.equal(await opened.evaluate(() => window.opener), null);
  await opened.close();

  await tapMoreApps();
  await waitForDialog(game, GATE);
  const question = async () => (await gatePart(game, '.zw-question')).text;
  const first = await question();
  await answerGate(game, false);
  await waitForDialog(game, 'Wrong answer. Try this one.');
  assert.notEqual(await question(), first);
  assert.equal((await gatePart(game, '.zw-answer')).text, '');
  // Closing the check gives no fresh tries: the next wrong answer locks it, on the same card.
  await clickInDialog(game, GATE, 'Cancel');
  await waitForNoDialog(game, GATE);
  await tapMoreApps();
  await answerGate(game, false);
  await waitForDialog(game, /Wrong twice, so this is locked for now\. Try again in\s60\sseconds\./);
  assert.equal((await gatePart(game, '.zw-keypad')).visible, false);
  const shownButtons = await game.evaluate(() => [...document.querySelectorAll('.zw-dialog button')]
    .filter((b) => b.getClientRects().length > 0).map((b) => b.innerText));
  assert.deepEqual(shownButtons, ['OK']);
  await clickInDialog(game, GATE, 'OK');
  await waitForNoDialog(game, GATE);
  // Asked again: the lock shows at once; digits and Enter do nothing but close it.
  await tapMoreApps();
  await waitForDialog(game, /locked for now/);
  await game.type('42');
  await game.key('Enter');
  await waitForNoDialog(game, GATE);
  const urls = (await trace(game)).filter((e) => e.kind === 'url');
  assert.equal(urls.length, 4);
  assert.equal(await game.openTabs(), 1);
  const gateLog = await game.evaluate(() => window.zw.log.filter((l) => l.includes('parental gate')));
  assert.deepEqual(gateLog, ['web: parental gate passed', 'web: parental gate: wrong answer', 'web: parental gate not passed',
    'web: parental gate: wrong again, locked', 'web: parental gate not passed', 'web: parental gate not passed']);
  assert.deepEqual(game.problems, []);
  await game.close();
});

test('the grown-up check fits whole in a phone held either way and in a desktop window', async () => {
  for (const size of [[568, 320], [320, 568], [1280, 800]]) {
    const game = await openGame(env.browser, env.site.url, { query: 'manual&seed=1&ads=offline', size, scale: 2 });
    // As the engine made it (a window narrower than the engine takes is wider).
    const [width, height] = await game.evaluate(() => [window.innerWidth, window.innerHeight]);
    await game.evaluate(() => window.zw.step(90));
    await playScript(game, tapMoreAppsScript);
    const parts = await game.evaluate(() => [...document.querySelector('.zw-dialog').querySelectorAll('h1, button:not([disabled]), .zw-question')]
      .map((e) => { const r = e.getBoundingClientRect(); return { text: e.textContent, r: [r.left, r.top, r.right, r.bottom] }; }));
    assert.equal(parts.length, 1 + 11 + 2 + 1);
    for (const { text, r } of parts) {
      assert.ok(r[0] >= 0 && r[1] >= 0 && r[2] <= width && r[3] <= height, `${width} x ${height}: "${text}" at ${r}`);
      if (text.length === 1) assert.ok(r[2] - r[0] >= 44 && r[3] - r[1] >= 44, `${width} x ${height}: key ${text} is ${r[2] - r[0]} x ${r[3] - r[1]}`);
    }
    await game.close();
  }
});

test('a full-window ad holds the sound as the background does, and the close lets it go on', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&manual&seed=1' });
  // A touch on the title starts the sound; then play, the character: the activity list's
  // interstitial.
  await playScript(game, 'wait 2.5\n');
  await firstGesture(game, [380, 60]);
  await game.waitFor(() => window.zw.audioState().context === 'running');
  await playScript(game, 'tap 550 472\nwait 2.6\ntap 384 512\nwait 2.6\n');
  assert.ok((await trace(game)).some((e) => e.kind === 'ad' && e.call === 'overlay'), 'no interstitial came');
  await game.waitFor(() => window.zw.audioState().context === 'suspended');
  const held = (await game.evaluate(() => window.zw.audioState())).music.position;
  await playScript(game, 'wait 3.2\n');
  assert.equal((await game.evaluate(() => window.zw.audioState())).music.position, held, 'the music went on under the ad');
  await playScript(game, 'tap 690 950\nwait 0.2\n');
  assert.ok((await trace(game)).some((e) => e.kind === 'ad' && e.call === 'close'), 'the ad did not close');
  await game.waitFor(() => window.zw.audioState().context === 'running');
  assert.deepEqual(game.problems, []);
  await game.close();
});
