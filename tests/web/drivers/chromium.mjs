// Debian's Chromium, headless, with WebGL on SwiftShader, through playwright-core; touches go in
// through the DevTools protocol, as a touch screen sends them.
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';

import { PageBase } from '../driver.mjs';

const BINARY = process.env.ZW_CHROMIUM || '/usr/bin/chromium';
const TYPES = { start: 'touchStart', move: 'touchMove', end: 'touchEnd', cancel: 'touchCancel' };

class ChromiumPage extends PageBase {
  constructor(context, page, cdp) {
    super('chromium');
    this.context = context;
    this.page = page;
    this.cdp = cdp;
    this.fingers = new Map();  // id -> [x, y] in CSS pixels
    page.on('console', (m) => this.noteConsole(m.type(), m.text()));
    page.on('pageerror', (e) => this.noteUncaught(e.message));
  }

  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }

  // CDP takes every finger that is down with a start or a move, and the lifted one with an end.
  async touch(type, id, x, y) {
    let points;
    if (type === 'cancel') {
      this.fingers.clear();
      points = [];
    } else if (type === 'end') {
      const at = this.fingers.get(id);
      this.fingers.delete(id);
      points = [{ id, x: at[0], y: at[1] }];
    } else {
      this.fingers.set(id, [x, y]);
      points = [...this.fingers].map(([i, [px, py]]) => ({ id: i, x: px, y: py }));
    }
    const touchPoints = points.map((p) => ({ ...p, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type: TYPES[type], touchPoints });
  }

  async mouse(type, x, y) {
    if (type === 'move' || type === 'down') await this.page.mouse.move(x, y);
    if (type === 'down') await this.page.mouse.down();
    if (type === 'up') {
      await this.page.mouse.move(x, y);
      await this.page.mouse.up();
    }
  }

  key(name) { return this.page.keyboard.press(name); }
  type(text) { return this.page.keyboard.type(text); }

  async setViewport({ size, scale = 1, mobile = false }) {
    await this.cdp.send('Emulation.setDeviceMetricsOverride', { width: size[0], height: size[1], deviceScaleFactor: scale, mobile });
  }

  reload() { return this.page.reload(); }
  async goto(url) { await this.page.goto(url); }
  screenshot() { return this.page.screenshot(); }

  async waitForNewTab(opened) {
    const tab = this.context.waitForEvent('page');
    await opened();
    const page = await tab;
    await page.waitForLoadState();
    return { url: page.url(), evaluate: (fn, arg) => page.evaluate(fn, arg), close: () => page.close() };
  }

  async waitForDownload(started) {
    const download = this.page.waitForEvent('download');
    await started();
    const file = await download;
    const { readFile } = await import('node:fs/promises');
    return { name: file.suggestedFilename(), bytes: await readFile(await file.path()) };
  }

  async openTabs() { return this.context.pages().length; }

  close() { return this.context.close(); }
}

export async function launch() {
  if (!existsSync(BINARY)) throw new Error(`no Chromium at ${BINARY} (scripts/bootstrap installs it)`);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: BINARY, headless: true, args });
  return {
    engine: 'chromium',
    can: { fractionalScale: true, rescale: true, minWidth: 0, trustedTouch: true, httpCache: true },
    async open(url, { size = [768, 1024], scale = 1, init = null, mobile = false, httpCache = false } = {}) {
      const context = await browser.newContext({
        viewport: { width: size[0], height: size[1] }, deviceScaleFactor: scale, isMobile: mobile, hasTouch: true, acceptDownloads: true,
      });
      // Nothing leaves this machine: any other address is a stand-in page. Routing turns the
      // browser's HTTP cache off, so a page that needs the cache (and opens nothing elsewhere)
      // goes without it.
      if (!httpCache) await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (r) => r.fulfill({ body: 'a page elsewhere', contentType: 'text/plain' }));
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      const p = new ChromiumPage(context, page, cdp);
      if (init) await page.addInitScript(init);
      await page.goto(url);
      return p;
    },
    close: () => browser.close(),
  };
}
