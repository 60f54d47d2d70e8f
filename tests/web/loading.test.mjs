// The page on a phone's network (throttle.mjs): the title on the code and its own bundle, a
// child tapping straight on into an activity while the rest arrives, every file sent once,
// the offline copy, a new build, and fetches that fail or stall.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { assemble } from '../../platform/web/bundle.mjs';
import { ROOT, SITE, launchBrowser, openGame, sleep, trace } from './harness.mjs';
import { PROFILES, sentTwice, startThrottled } from './throttle.mjs';
import { ACTIVITIES, onScreen, packComplete, tap, tapStraightInto } from './visit.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const QUERY = 'trace&seed=1&ads=offline';

// The page's own small files, which the service worker keeps for the offline copy.
const SHELL = readFileSync(join(SITE, 'sw.js'), 'utf8').match(/const SHELL_FILES = \[(.*)\];/)[1]
  .split(',').map((f) => `/${f.trim().slice(1, -1).replace(/^\.\/$/, '')}`);

// What was sent more than once. Where the browser keeps no HTTP cache the worker can only take
// the shell from the network again; the code and the bundles still come once.
const sentAgain = (served) => sentTwice(served).filter((t) => browser.can.httpCache || !SHELL.includes(t.path));

// Away to a blank page (no page of the game open), then back to `url`.
async function leaveAndComeBack(game, url) {
  const go = (u) => game.evaluate((to) => { location.href = to; }, u).catch(() => {});
  await go('about:blank');
  await sleep(1000);
  await go(url);
  await sleep(1000);
}

test('on a phone\'s link with nothing cached: the title, then straight into the dress-up; the game waits only for what is late', async () => {
  const net = await startThrottled(SITE, PROFILES.mobile);
  try {
    const game = await openGame(browser, net.url, { query: QUERY, size: [384, 512], httpCache: true });
    assert.equal(game.state, 'playing');
    const atTitle = net.served.filter((s) => s.status === 200).map((s) => s.path);
    assert.ok(!atTitle.some((p) => p.includes('/bundles/') && !p.includes('/title.')), `only the title's bundle before the title: ${atTitle}`);
    // The dress-up's bundle is the last a child's screens need: on this link it is late.
    await tapStraightInto(game, 3);
    await sleep(500);
    const events = await trace(game);
    const { waits, bundles, build } = await game.evaluate(() => ({ waits: window.zw.waits, bundles: window.zw.bundles, build: window.zw.build }));
    assert.deepEqual(events.filter((e) => e.kind === 'missing'), []);
    // Each wait was for a screen with a bundle still on its way, and ended when it came.
    const loading = events.filter((e) => e.kind === 'loading');
    assert.ok(loading.some((l) => l.state === 'wait' && l.screen === 'DressUp_View'), 'on this link the child gets ahead of the bundles');
    for (const w of waits) {
      const needed = build.bundles.filter((b) => b.screens.includes(w.screen)).map((b) => b.name);
      assert.ok(bundles.some((b) => needed.includes(b.name) && b.ms > w.ms), `waited for ${w.screen} with its bundles in`);
    }
    for (const e of loading.filter((l) => l.state === 'wait')) assert.ok(loading.some((l) => l.state === 'ready' && l.screen === e.screen));
    // A bundle stopped for the one the child waited for went on later from where it was.
    assert.deepEqual(sentAgain(net.served), []);
    assert.deepEqual(game.problems, []);
    await game.close();
  } finally {
    await net.close();
  }
});

test('a first visit sends every file once; then, with no server, each activity plays from the offline copy', async () => {
  const net = await startThrottled(SITE, PROFILES.fast);
  let game = await openGame(browser, net.url, { query: QUERY, httpCache: true });
  await game.evaluate(() => navigator.serviceWorker.ready);
  await game.waitFor(() => navigator.serviceWorker.controller !== null);
  await packComplete(game);
  await sleep(300);
  assert.deepEqual(sentAgain(net.served), []);
  const build = await game.evaluate(() => window.zw.build);
  for (const b of build.bundles) assert.ok(net.served.some((s) => s.path === `/${b.url}`), `${b.name} sent`);
  await net.close();
  for (let n = 1; n <= ACTIVITIES.length; ++n) {
    await game.reload();
    assert.equal(await game.evaluate(() => window.zw.ready), 'playing');
    await tapStraightInto(game, n);
    const events = await trace(game);
    assert.deepEqual(events.filter((e) => e.kind === 'missing' || e.kind === 'loading'), []);
  }
  assert.deepEqual(game.problems, []);
  await game.close();
});

// A second build of the page in which one bundle changed: a praise sound is one byte longer.
function newBuild() {
  const dir = mkdtempSync(join(tmpdir(), 'zw-build2-'));
  cpSync(SITE, join(dir, 'site'), { recursive: true });
  cpSync(join(ROOT, 'build/assets'), join(dir, 'assets'), { recursive: true });
  writeFileSync(join(dir, 'assets/Great.mp3'), Buffer.concat([readFileSync(join(dir, 'assets/Great.mp3')), Buffer.from([0])]));
  const site = join(dir, 'site');
  const code = join(dir, 'code');
  cpSync(site, code, { recursive: true });
  for (const kind of ['js', 'wasm']) {
    const url = JSON.parse(readFileSync(join(site, 'build.json'))).code[kind].url;
    cpSync(join(site, url), join(code, `zorbelwick.${kind}`));
  }
  const manifest = assemble({ plan: join(ROOT, 'platform/web/bundles.txt'), assets: join(dir, 'assets'), code, site });
  writeFileSync(join(site, 'build.json'), `${JSON.stringify(manifest, null, 1)}\n`);
  const sw = readFileSync(join(site, 'sw.js'), 'utf8').replace(/const VERSION = '[0-9a-f]+'/, "const VERSION = 'feedfacefeedface'");
  writeFileSync(join(site, 'sw.js'), sw);
  return { site, cleanup: () => rmSync(dir, { recursive: true, force: true }) };
}

test('a new build: the game playing is left alone, and the next visit fetches only the bundle that changed', async () => {
  const net = await startThrottled(SITE, PROFILES.fast);
  const next = newBuild();
  try {
    const game = await openGame(browser, net.url, { query: QUERY, httpCache: true });
    await game.waitFor(() => navigator.serviceWorker.controller !== null);
    await packComplete(game);
    const mine = await game.evaluate(() => window.zw.build.bundles.map((b) => b.url).join());
    net.setRoot(next.site);
    const from = net.served.length;
    await game.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await game.waitFor(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting), undefined, 30000);
    // Still this build's worker and game, still playing.
    await tapStraightInto(game, 1);
    assert.deepEqual((await trace(game)).filter((e) => e.kind === 'missing'), []);
    assert.equal(await game.evaluate(() => window.zw.build.bundles.map((b) => b.url).join()), mine);

    // The next visit, in the same browser: the new worker takes over once no page of the old
    // build is open.
    const third = game;
    await leaveAndComeBack(third, `${net.url}?${QUERY}`);
    await third.waitFor(() => window.zw && window.zw.build && window.zw.build.code, undefined, 30000);
    await packComplete(third);
    const fetched = net.served.slice(from).filter((s) => s.status === 200 && /\/(bundles\/|zorbelwick\.)/.test(s.path)).map((s) => s.path);
    const changed = JSON.parse(readFileSync(join(next.site, 'build.json'))).bundles.find((b) => b.files.some(([f]) => f === 'Great.mp3'));
    assert.deepEqual(fetched.filter((p) => p !== `/${changed.url}`), []);
    await third.close();
  } finally {
    await net.close();
    next.cleanup();
  }
});

test('a bundle that fails twice comes on the third try; a stalled one shows the note, and Try again brings it', async () => {
  const net = await startThrottled(SITE, PROFILES.fast);
  try {
    net.faults.set(/\/bundles\/title\./, { fail: 2 });
    net.faults.set(/\/bundles\/characters\./, { stall: 1 });
    const game = await openGame(browser, net.url, { query: QUERY, httpCache: true });
    assert.equal(game.state, 'playing');
    assert.equal(net.served.filter((s) => s.path.includes('/bundles/title.')).map((s) => s.status).join(' '), '503 503 200');
    await onScreen(game, 'Main_Screen');
    await sleep(1300);
    await tap(game, 550, 472);
    // The characters' bundle is stuck half-way: the game waits, and after a few seconds says so.
    const note = await game.waitFor(() => window.zw.note, undefined, 15000);
    assert.match(note, /slow|lost/);
    assert.equal(await game.evaluate(() => window.zw.screen()), 'Main_Screen');
    await game.evaluate(() => document.querySelector('#zw-net .zw-retry').click());
    await onScreen(game, 'Character_Selection', 15000);
    assert.equal(await game.evaluate(() => document.getElementById('zw-net').hidden), true);
    assert.deepEqual((await trace(game)).filter((e) => e.kind === 'missing'), []);
    // The stalled half was kept: the retry asked for the rest.
    assert.ok(net.served.some((s) => s.path.includes('/bundles/characters.') && s.status === 206));
    assert.deepEqual(sentAgain(net.served), []);
    await game.close();
  } finally {
    await net.close();
  }
});
