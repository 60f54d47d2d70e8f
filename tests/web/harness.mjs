// What the browser tests share: Debian's Chromium headless (WebGL on SwiftShader) driven through
// the DevTools protocol, the built page served from build-web/site, touches by
// Input.dispatchTouchEvent, and the headless player's input scripts played on the page with
// frames stepped at 1/60 s (the page's `manual` switch), so both players see the same input.
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { promisify } from 'node:util';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

import { startServer } from '../../platform/web/serve.mjs';

export const ROOT = resolve(new URL('../..', import.meta.url).pathname);
export const SITE = process.env.ZW_WEB_SITE || join(ROOT, 'build-web/site');
const NATIVE = process.env.ZW_NATIVE_BUILD || join(ROOT, 'build');
const SCRIPTS = join(ROOT, 'tests/data/scripts');
const CHROMIUM = process.env.ZW_CHROMIUM || '/usr/bin/chromium';
const FRAME = 1 / 60;

export async function launchBrowser(extraArgs = []) {
  if (!existsSync(join(SITE, 'index.html'))) throw new Error(`no page in ${SITE}: run scripts/web --build-only`);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args });
}

export async function serveSite() {
  const server = await startServer({ root: SITE, host: '127.0.0.1', port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { server, url, close: () => new Promise((ok) => { server.closeAllConnections(); server.close(ok); }) };
}

/** One browser and one served page for a test file: `env.browser`, `env.site.url`. */
export function browserAndSite() {
  const env = {};
  before(async () => {
    env.browser = await launchBrowser();
    env.site = await serveSite();
  });
  after(async () => {
    await env.browser.close();
    await env.site.close();
  });
  return env;
}

/**
 * A page of the game in its own browser context (its own storage). `query` is the page's
 * query string; `size` the CSS viewport; `scale` the device pixel ratio.
 */
export async function openGame(browser, url, { query = 'trace&manual&seed=1', size = [768, 1024], scale = 1, init = null, context = null } = {}) {
  const ctx = context || await browser.newContext({
    viewport: { width: size[0], height: size[1] }, deviceScaleFactor: scale, hasTouch: true, acceptDownloads: true,
  });
  const page = await ctx.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  if (init) await page.addInitScript(init);
  await page.goto(`${url}?${query}`);
  const state = await page.evaluate(() => window.zw.ready);
  const cdp = await ctx.newCDPSession(page);
  return { page, context: ctx, cdp, problems, state };
}

export function trace(page) {
  return page.evaluate(() => window.zw.trace);
}

export function scenes(events) {
  return events.filter((e) => e.kind === 'scene').map((e) => e.screen);
}

/** Design point (768 x 1024, y up) to CSS pixels on the page's canvas. */
async function toPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('zw-canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x / 768) * r.width, y: r.top + (1 - y / 1024) * r.height };
}

// The fingers on the touch screen, by id, in design points. CDP takes the fingers that are
// down with each start or move, and the finger that is lifted with an end.
async function dispatch(session, type, fingers) {
  const touchPoints = [];
  for (const [id, [x, y]] of fingers) {
    const p = await toPage(session.page, x, y);
    touchPoints.push({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 });
  }
  await session.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
}

export function fingerDown(session, id, point) {
  session.fingers = session.fingers || new Map();
  session.fingers.set(id, point);
  return dispatch(session, 'touchStart', session.fingers);
}

export function fingerMove(session, id, point) {
  session.fingers.set(id, point);
  return dispatch(session, 'touchMove', session.fingers);
}

export function fingerUp(session, id) {
  const lifted = new Map([[id, session.fingers.get(id)]]);
  session.fingers.delete(id);
  return dispatch(session, 'touchEnd', lifted);
}

function step(session, frames) {
  return session.page.evaluate((n) => window.zw.step(n), frames);
}

/**
 * Plays a headless-player input script on the page: the same frames, at the same moments, as
 * `zorbelwick-headless --script` (shots are skipped). The script's finger is id 0; others can
 * be put down and lifted by `extra(lineNumber, session)`, which runs before each line.
 */
export async function playScript(session, text, extra = null) {
  let held = null;
  const lines = text.split('\n');
  for (let i = 0; i < lines.length; ++i) {
    if (extra) await extra(i + 1, session);
    const line = lines[i].trim();
    if (!line || line.startsWith('#')) continue;
    const [word, ...rest] = line.split(/\s+/);
    const num = rest.map(Number);
    switch (word) {
      case 'wait':
        await step(session, Math.round(num[0] / FRAME));
        break;
      case 'tap':
        await fingerDown(session, 0, [num[0], num[1]]);
        await step(session, 1);
        await fingerUp(session, 0);
        held = null;
        break;
      case 'down':
        held = [num[0], num[1]];
        await fingerDown(session, 0, held);
        break;
      case 'move': {
        const n = Math.max(1, Math.round(num[2] / FRAME));
        const from = held || [num[0], num[1]];
        for (let k = 1; k <= n; ++k) {
          const at = [from[0] + (num[0] - from[0]) * (k / n), from[1] + (num[1] - from[1]) * (k / n)];
          if (held) {
            held = at;
            await fingerMove(session, 0, at);
          }
          await step(session, 1);
        }
        break;
      }
      case 'up':
        if (held) await fingerUp(session, 0);
        held = null;
        break;
      case 'back':
        await session.page.evaluate(() => history.back());
        await session.page.waitForFunction(() => history.state && history.state.zw === 'game');
        break;
      case 'ads':
        await session.page.evaluate((on) => window.zw.setAdsOnline(on), rest[0] === 'online');
        break;
      case 'shot':
        break;
      default:
        throw new Error(`script line ${i + 1}: ${line}`);
    }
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
