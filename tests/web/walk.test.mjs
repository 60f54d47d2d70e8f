// A visit by touch: the headless player's activity scripts played on the page with real touch
// events, from the title into each activity and back out. Both players get the same input at
// the same frames, so the page must show the same screens and play the same sounds.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { ENGINE, cancelAnyDialog, fingerDown, fingerMove, fingerUp, launchBrowser, openGame, playScript, readScript, runHeadless, scenes, serveSite, trace } from './harness.mjs';

let site;
before(async () => {
  site = await serveSite();
});
after(async () => {
  await site.close();
});

// What a player sees and hears, without the times.
const heard = (events) => events.filter((e) => e.kind === 'effect').map((e) => e.file);
const shown = (events) => events.filter((e) => ['scene', 'host', 'ad'].includes(e.kind))
  .map((e) => `${e.kind}:${e.screen || e.method || `${e.call} ${e.placement || ''}`}`);

// A browser of its own for each visit: a browser shows one page at a time, and the others
// count as hidden (no frames).
async function playBoth(script, extra = null) {
  const browser = await launchBrowser();
  try {
    // The scripts' points are where the widgets stand with the banner's 100 pixels taken from
    // a 1024-pixel frame.
    const game = await openGame(browser, site.url, { size: [384, 512], scale: 2 });
    const native = runHeadless(script);
    await playScript(game, script, extra);
    const web = await trace(game);
    assert.deepEqual(game.problems, []);
    const { events, cleanup } = await native;
    cleanup();
    return { web, native: events };
  } finally {
    await browser.close();
  }
}

describe('by touch', { concurrency: 4 }, () => {
  const views = { spa: 'Spa_View', makeover: 'MackOver_View', dressup: 'DressUp_View' };
  for (const [activity, view] of Object.entries(views)) {
    // The longest tests of all, and the scripts play inside the page the same way in every
    // engine: one engine walks them, and every engine has the core set (real touches below).
    const skip = ENGINE !== 'chromium' && 'the long walks run in Chromium only, to keep CI short';
    test(`the ${activity} played by touch, then back to the title, as on the headless player`, { skip }, async () => {
      // Out of the activity and home again with the back key.
      const script = `${readScript(`${activity}.txt`)}\nwait 2.2\nback\nwait 3.5\ntap 690 950\nwait 0.5\nback\nwait 3.2\nback\nwait 3.2\n`;
      // The share at the end of the makeover and the dress-up asks for a grown-up; no
      // grown-up here, so the question is cancelled (the headless player has no such step).
      const { web, native } = await playBoth(script, (line, game) => cancelAnyDialog(game));
      const screens = scenes(web);
      assert.equal(screens[0], 'Main_Screen');
      assert.ok(screens.includes(view), screens.join(' '));
      assert.equal(screens.at(-1), 'Main_Screen');
      assert.deepEqual(shown(web), shown(native));
      assert.deepEqual(heard(web), heard(native));
    });
  }

  test('a second finger on the face while the soap is rubbed in changes nothing', async () => {
    // The spa up to the end of the soap: the cream is finished with praise and a burst.
    const lines = readScript('spa.txt').split('\n');
    const end = lines.findIndex((l, i) => i > 20 && l.trim() === 'up');
    const script = `${lines.slice(0, end + 1).join('\n')}\nwait 1.0\n`;
    const { web, native } = await playBoth(script, async (line, game) => {
      if (line === 30) await fingerDown(game, 1, [520, 430]);
      if (line === 34) await fingerMove(game, 1, [500, 300]);
      if (line === 40) await fingerUp(game, 1);
    });
    assert.ok(heard(native).length > 0);
    assert.deepEqual(heard(web), heard(native));
    const logs = (events) => events.filter((e) => e.kind === 'log').map((e) => e.text);
    assert.deepEqual(logs(web).filter((t) => t.startsWith('Hidden CNT')), logs(native).filter((t) => t.startsWith('Hidden CNT')));
  });
});
