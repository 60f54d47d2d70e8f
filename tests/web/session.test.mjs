// The page as a running app: hidden and shown again, sound that starts with the first touch,
// touches taken from the game, the back button on the title, store links behind the grown-up
// check (its rule, and its card on any screen).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browserAndSite, fingerDown, fingerUp, openGame, playScript, trace } from './harness.mjs';

const env = browserAndSite();

const framesSoFar = (page) => page.evaluate(() => Object.values(window.zw.frames).reduce((n, s) => n + s.work.length, 0));

// Headless Chromium never hides a page by itself, so the page is told it is hidden the way
// the browser tells it: document.hidden and a visibilitychange event.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('hidden: the game goes to the background, draws no frames and is silent; shown: it comes back', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&seed=1' });
  await game.page.waitForFunction(() => window.zw.screen() === 'Main_Screen');
  // The first touch lets the browser start sound: the music then plays where it would be by now.
  await game.page.waitForTimeout(1200);
  let audio = await game.page.evaluate(() => window.zw.audioState());
  assert.equal(audio.context, 'locked');
  assert.equal(audio.music.playing, false);
  await fingerDown(game, 0, [380, 60]);
  await fingerUp(game, 0);
  await game.page.waitForFunction(() => window.zw.audioState().music.playing);
  audio = await game.page.evaluate(() => window.zw.audioState());
  assert.equal(audio.context, 'running');
  assert.equal(audio.music.path, '/assets/QVTL_BG.mp3');
  assert.ok(audio.music.loop && audio.music.position > 1, `music from ${audio.music.position} s`);
  assert.equal(audio.musicVolume, 0.5);
  assert.ok(audio.limiter);

  await setHidden(game.page, true);
  const before = await framesSoFar(game.page);
  await game.page.waitForTimeout(600);
  assert.equal(await framesSoFar(game.page), before, 'no frames while hidden');
  await game.page.waitForFunction(() => window.zw.audioState().context === 'suspended');
  await setHidden(game.page, false);
  await game.page.waitForFunction((n) => Object.values(window.zw.frames).reduce((k, s) => k + s.work.length, 0) > n + 10, before);
  await game.page.waitForFunction(() => window.zw.audioState().context === 'running');
  const app = (await trace(game.page)).filter((e) => e.kind === 'app').map((e) => e.state);
  assert.deepEqual(app, ['background', 'foreground']);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test('a touch the browser cancels, or one held while the page is hidden, presses nothing', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&manual&seed=1&ads=offline', size: [384, 512] });
  await playScript(game, 'wait 2.5\ntap 550 472\nwait 2.6\ntap 384 512\nwait 2.6\ntap 384 512\nwait 3.6\n');  // the spa
  const taps = async () => (await trace(game.page)).filter((e) => e.kind === 'effect' && e.file === 'tap button.mp3').length;
  const before = await taps();
  const takeAway = {
    cancelled: async () => {
      await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
      game.fingers.delete(0);
    },
    hidden: async () => {
      await setHidden(game.page, true);
      await setHidden(game.page, false);
      await fingerUp(game, 0);
    },
  };
  for (const [how, run] of Object.entries(takeAway)) {
    await fingerDown(game, 0, [51, 968]);  // on the settings button, which acts when let go
    await game.page.evaluate(() => window.zw.step(2));
    await run();
    await game.page.evaluate(() => window.zw.step(60));
    assert.equal(await taps(), before, `${how}: the button was pressed`);
  }
  // The button takes the next touch as ever.
  await playScript(game, 'tap 51 968\nwait 0.5\n');
  assert.equal(await taps(), before + 1);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test('the back button on the title asks whether to leave; staying keeps the game going', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&manual&seed=1' });
  await game.page.evaluate(() => window.zw.step(150));  // the back key is armed after 2 s
  await game.page.evaluate(() => history.back());
  const prompt = game.page.locator('.zw-dialog', { hasText: 'Leave the game?' });
  await prompt.waitFor();
  const host = (await trace(game.page)).filter((e) => e.kind === 'host');
  assert.deepEqual(host.map((e) => e.method), ['popup1']);
  await prompt.getByRole('button', { name: 'Stay' }).click();
  await prompt.waitFor({ state: 'detached' });
  // The page's own history entry is back in place for the next press.
  assert.equal(await game.page.evaluate(() => history.state.zw), 'game');
  assert.equal(await game.page.evaluate(() => window.zw.step(1)), 'Main_Screen');
  // Escape is the back key too.
  await game.page.keyboard.press('Escape');
  await prompt.waitFor();
  await game.page.keyboard.press('Escape');
  await prompt.waitFor({ state: 'detached' });
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

// The title's more-apps button, and the moment its grown-up check is up.
const tapMoreAppsScript = 'tap 62 974\nwait 0.667\n';

// Answers the grown-up check on its keypad, or typed (a slip corrected with Backspace, then
// Enter): `right` gives the product, otherwise one more.
async function answerGate(page, right, typed = false) {
  const gate = page.locator('.zw-dialog', { hasText: 'Grown-ups only' });
  await gate.waitFor();
  const [, a, b] = (await gate.innerText()).match(/What is (\d+) \u00d7 (\d+)\?/);
  const answer = String(Number(a) * Number(b) + (right ? 0 : 1));
  if (typed) {
    await page.keyboard.type(`9${answer[0]}`);
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.type(answer);
    await page.keyboard.press('Enter');
    return gate;
  }
  for (const digit of answer) await gate.locator(`button[data-key="${digit}"]`).click();
  await gate.getByRole('button', { name: 'OK' }).click();
  return gate;
}

test('the more-apps link opens a new tab only past the grown-up check, whose rule is the game\'s: a new question after a wrong answer, locked after two', async () => {
  const game = await openGame(env.browser, env.site.url, { query: 'trace&manual&seed=1&ads=offline' });
  await game.page.evaluate(() => window.zw.step(90));
  const tapMoreApps = () => playScript(game, tapMoreAppsScript);
  // The store is a stand-in page here: nothing leaves this machine.
  await game.context.route(/^https?:\/\/(?!127\.0\.0\.1)/, (r) => r.fulfill({ body: 'the store', contentType: 'text/plain' }));
  await tapMoreApps();
  const tab = game.context.waitForEvent('page');
  await answerGate(game.page, true, true);
  const opened = await tab;
  await opened.waitForLoadState();
  const [url] = (await trace(game.page)).filter((e) => e.kind === 'url').map((e) => e.url);
  assert.equal(opened.url(), url);
  assert.equal(await opened.evaluate(() => window.opener), null);
  await opened.close();

  await tapMoreApps();
  const gate = game.page.locator('.zw-dialog', { hasText: 'Grown-ups only' });
  const question = () => gate.locator('.zw-question').innerText();
  const first = await question();
  await answerGate(game.page, false);
  await gate.locator('.zw-note', { hasText: 'Wrong answer. Try this one.' }).waitFor();
  assert.notEqual(await question(), first);
  assert.equal(await gate.locator('.zw-answer').innerText(), '');
  // Closing the check gives no fresh tries: the next wrong answer locks it, on the same card.
  await gate.getByRole('button', { name: 'Cancel' }).click();
  await gate.waitFor({ state: 'detached' });
  await tapMoreApps();
  await answerGate(game.page, false);
  const locked = /Wrong twice, so this is locked for now\. Try again in\s60\sseconds\./;
  await gate.locator('.zw-note', { hasText: locked }).waitFor();
  assert.equal(await gate.locator('.zw-keypad').isVisible(), false);
  assert.deepEqual(await gate.getByRole('button').allInnerTexts(), ['OK']);
  await gate.getByRole('button', { name: 'OK' }).click();
  await gate.waitFor({ state: 'detached' });
  // Asked again: the lock shows at once; digits and Enter do nothing but close it.
  await tapMoreApps();
  await gate.locator('.zw-note', { hasText: /locked for now/ }).waitFor();
  await game.page.keyboard.type('42');
  await game.page.keyboard.press('Enter');
  await gate.waitFor({ state: 'detached' });
  const urls = (await trace(game.page)).filter((e) => e.kind === 'url');
  assert.equal(urls.length, 4);
  assert.equal(game.context.pages().length, 1);
  const gateLog = await game.page.evaluate(() => window.zw.log.filter((l) => l.includes('parental gate')));
  assert.deepEqual(gateLog, ['web: parental gate passed', 'web: parental gate: wrong answer', 'web: parental gate not passed',
    'web: parental gate: wrong again, locked', 'web: parental gate not passed', 'web: parental gate not passed']);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test('the grown-up check fits whole in a phone held either way and in a desktop window', async () => {
  for (const [width, height] of [[568, 320], [320, 568], [1280, 800]]) {
    const game = await openGame(env.browser, env.site.url, { query: 'manual&seed=1&ads=offline', size: [width, height], scale: 2 });
    await game.page.evaluate(() => window.zw.step(90));
    await playScript(game, tapMoreAppsScript);
    const parts = await game.page.locator('.zw-dialog').evaluate((d) => [...d.querySelectorAll('h1, button:not([disabled]), .zw-question')]
      .map((e) => { const r = e.getBoundingClientRect(); return { text: e.textContent, r: [r.left, r.top, r.right, r.bottom] }; }));
    assert.equal(parts.length, 1 + 11 + 2 + 1);
    for (const { text, r } of parts) {
      assert.ok(r[0] >= 0 && r[1] >= 0 && r[2] <= width && r[3] <= height, `${width} x ${height}: "${text}" at ${r}`);
      if (text.length === 1) assert.ok(r[2] - r[0] >= 44 && r[3] - r[1] >= 44, `${width} x ${height}: key ${text} is ${r[2] - r[0]} x ${r[3] - r[1]}`);
    }
    await game.context.close();
  }
});
