// What the browser tests share: the engine of `ZW_BROWSER` behind the driver interface
// (driver.mjs), the built page served from build-web/site, touches in design points, and the
// headless player's input scripts played on the page by the game's own script driver at 1/60 s
// frames (the page's `manual` switch), so both players see the same input.
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { after, before } from 'node:test';

import { startServer } from '../../platform/web/serve.mjs';
import { ENGINE, injectedPage, launch } from './driver.mjs';

export { ENGINE, sleep } from './driver.mjs';
export const ROOT = resolve(new URL('../..', import.meta.url).pathname);
export const SITE = process.env.ZW_WEB_SITE || join(ROOT, 'build-web/site');
const NATIVE = process.env.ZW_NATIVE_BUILD || join(ROOT, 'build');
const SCRIPTS = join(ROOT, 'tests/data/scripts');

export async function launchBrowser() {
  if (!existsSync(join(SITE, 'index.html'))) throw new Error(`no page in ${SITE}: run scripts/web --build-only`);
  return launch();
}

/**
 * The built page on a local port: `url`, `close()`. `site.intercept = (req, res, path) => bool`
 * answers a request itself (true when it did): a download that breaks, a file that is gone.
 */
export async function serveSite() {
  const site = { intercept: null };
  const readPage = () => readFileSync(join(SITE, 'index.html'), 'utf8');
  const intercept = (req, res, path) => injectedPage(req, res, path, readPage) || (!!site.intercept && site.intercept(req, res, path));
  const server = await startServer({ root: SITE, host: '127.0.0.1', port: 0, intercept });
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.close = () => new Promise((ok) => { server.closeAllConnections(); server.close(ok); });
  return site;
}

/** One browser and one served page for a test file: `env.browser`, `env.site.url`. */
export function browserAndSite() {
  const env = {};
  before(async () => {
    env.browser = await launchBrowser();
    env.site = await serveSite();
  });
  // The server goes in any case: one left listening keeps the file's process, and the run, going.
  after(async () => {
    try {
      await env.browser.close();
    } finally {
      await env.site.close();
    }
  });
  return env;
}

/**
 * A page of the game in its own storage, once the game has started (or said why not):
 * `game.state`. `query` is the page's query string; `size` the CSS viewport; `scale` the
 * device pixel ratio; `init` runs before the page's own scripts.
 */
export async function openGame(browser, url, { query = 'trace&manual&seed=1', size = [768, 1024], scale = 1, init = null, httpCache = false } = {}) {
  const game = await browser.open(`${url}?${query}`, { size, scale, init, httpCache });
  await game.waitFor(() => !!window.zw);
  game.state = await game.evaluate(() => window.zw.ready);
  return game;
}

export function trace(page) {
  return page.evaluate(() => window.zw.trace);
}

export function scenes(events) {
  return events.filter((e) => e.kind === 'scene').map((e) => e.screen);
}

/** Design point (768 x 1024, y up) to CSS pixels on the page's canvas. */
export async function toPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('zw-canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x / 768) * r.width, y: r.top + (1 - y / 1024) * r.height };
}

// The fingers on the touch screen, by id, in design points.
async function touch(session, type, id, point) {
  const p = await toPage(session, point[0], point[1]);
  await session.touch(type, id, p.x, p.y);
}

export function fingerDown(session, id, point) {
  return touch(session, 'start', id, point);
}

export function fingerMove(session, id, point) {
  return touch(session, 'move', id, point);
}

export function fingerUp(session, id) {
  return session.touch('end', id);
}

/** Every finger taken away, as the browser does when it cancels the touches. */
export function cancelFingers(session) {
  return session.touch('cancel');
}

/**
 * Plays a headless-player input script on the page through the game's own script driver (the
 * page's `manual` switch), so the same frames see the same input as with
 * `zorbelwick-headless --script` (shots are skipped). The script's finger is id 0; others can be
 * put down and lifted by `extra(lineNumber, session)`, which runs before each line.
 */
export async function playScript(session, text, extra = null) {
  const error = await session.evaluate((t) => window.zw.loadScript(t), text);
  if (error) throw new Error(error);
  if (!extra) {
    await session.evaluate(() => window.zw.playScript());
    return;
  }
  const lines = text.split('\n').length;
  for (let line = 1; line <= lines; ++line) {
    await extra(line, session);
    await session.evaluate((l) => window.zw.playScript(l), line + 1);
  }
}

export function readScript(name) {
  return readFileSync(join(SCRIPTS, name), 'utf8');
}

/** Runs the headless player on a script; returns its trace events and the shots' folder. */
export async function runHeadless(script, { frame = '768x1024', seed = 1 } = {}) {
  const bin = join(NATIVE, 'platform/headless/zorbelwick-headless');
  if (!existsSync(bin)) throw new Error(`no headless player at ${bin}: build the native tree first`);
  const dir = mkdtempSync(join(tmpdir(), 'zw-web-'));
  const scriptFile = join(dir, 'script.txt');
  writeFileSync(scriptFile, script);
  await promisify(execFile)(bin, ['--script', scriptFile, '--shots', join(dir, 'shots'), '--trace', join(dir, 'trace.jsonl'),
    '--frame', frame, '--seed', String(seed), '--data', join(dir, 'data'), '--assets', join(NATIVE, 'assets')]);
  const events = readFileSync(join(dir, 'trace.jsonl'), 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
  return { events, dir, cleanup: () => rmSync(dir, { recursive: true, force: true }) };
}

// ---------- the page's dialogs, by what they say ----------

const wanted = (want) => (typeof want === 'string' ? want : { source: want.source, flags: want.flags });

/** Waits for a dialog whose text has `want` (a string or a RegExp); gives its text. */
export function waitForDialog(game, want) {
  return game.waitFor((w) => {
    const has = (t) => (typeof w === 'string' ? t.includes(w) : new RegExp(w.source, w.flags).test(t));
    const d = [...document.querySelectorAll('.zw-dialog')].find((e) => has(e.innerText));
    return d ? d.innerText : null;
  }, wanted(want));
}

/** Waits until no dialog's text has `want`. */
export function waitForNoDialog(game, want) {
  return game.waitFor((w) => {
    const has = (t) => (typeof w === 'string' ? t.includes(w) : new RegExp(w.source, w.flags).test(t));
    return ![...document.querySelectorAll('.zw-dialog')].some((e) => has(e.innerText));
  }, wanted(want));
}

/**
 * Clicks, with the mouse, the button of the dialog saying `want` whose label is `label`, or
 * which matches the CSS selector `{css}`; fails when there is none.
 */
export async function clickInDialog(game, want, label) {
  const at = await game.evaluate(([w, l]) => {
    const has = (t) => (typeof w === 'string' ? t.includes(w) : new RegExp(w.source, w.flags).test(t));
    const d = [...document.querySelectorAll('.zw-dialog')].find((e) => has(e.innerText));
    if (!d) return null;
    const b = typeof l === 'string' ? [...d.querySelectorAll('button')].find((e) => e.textContent.trim() === l) : d.querySelector(l.css);
    if (!b) return null;
    const r = b.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, [wanted(want), label]);
  if (!at) throw new Error(`no button ${JSON.stringify(label)} on a dialog saying ${want}`);
  await game.click(at[0], at[1]);
}

/** Cancels whatever dialog is up (the share's question at the end of an activity); no dialog, nothing. */
export async function cancelAnyDialog(game) {
  const at = await game.evaluate(() => {
    const b = document.querySelector('.zw-dialog button[data-cancel]');
    if (!b) return null;
    const r = b.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  if (at) await game.click(at[0], at[1]);
}
