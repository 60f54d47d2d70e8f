// Debian's Firefox ESR through puppeteer-core over WebDriver BiDi (no browser of its own is
// downloaded). Its WebGL needs an X display and its Web Audio a sound server: scripts/web-test
// starts Xvfb and a PulseAudio null sink and sets DISPLAY and PULSE_SERVER.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { PageBase, cancelTouchesInPage, downloaded, pageHelpers } from '../driver.mjs';

const BINARY = process.env.ZW_FIREFOX || '/usr/bin/firefox-esr';

class FirefoxPage extends PageBase {
  constructor(context, page) {
    super('firefox');
    this.context = context;
    this.page = page;
    this.fingers = new Map();  // id -> puppeteer's handle of that touch
    page.on('console', (m) => this.noteConsole(m.type(), m.text()));
    page.on('pageerror', (e) => this.noteUncaught(e.message));
  }

  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }

  async touch(type, id, x, y) {
    if (type === 'start') {
      this.fingers.set(id, await this.page.touchscreen.touchStart(x, y));
    } else if (type === 'move') {
      await this.fingers.get(id).move(x, y);
    } else if (type === 'end') {
      const handle = this.fingers.get(id);
      this.fingers.delete(id);
      await handle.end();
    } else {
      // No automation protocol cancels a touch: the page is told as the browser would tell it,
      // then the fingers are lifted (ends the page no longer follows).
      await cancelTouchesInPage(this);
      for (const handle of this.fingers.values()) await handle.end();
      this.fingers.clear();
    }
  }

  async mouse(type, x, y) {
    await this.page.mouse.move(x, y);
    if (type === 'down') await this.page.mouse.down();
    if (type === 'up') await this.page.mouse.up();
  }

  key(name) { return this.page.keyboard.press(name); }
  type(text) { return this.page.keyboard.type(text); }

  setViewport({ size, scale = 1, mobile = false }) {
    return this.page.setViewport({ width: size[0], height: size[1], deviceScaleFactor: scale, isMobile: mobile, hasTouch: true });
  }

  reload() { return this.page.reload(); }
  async goto(url) { await this.page.goto(url); }
  screenshot() { return this.page.screenshot(); }

  async waitForNewTab(opened) {
    const target = this.context.waitForTarget((t) => t.type() === 'page' && t.url() !== 'about:blank' && t !== this.page.target());
    await opened();
    const page = await (await target).page();
    // No address but this machine's answers here: Firefox shows its error page for the one asked.
    const shown = page.url();
    const asked = shown.startsWith('about:neterror') && shown.match(/[?&]u=([^&]*)/);
    const url = asked ? decodeURIComponent(asked[1]) : shown;
    return { url, evaluate: (fn, arg) => page.evaluate(fn, arg), close: () => page.close() };
  }

  async waitForDownload(started) {
    await started();
    return downloaded(this);
  }

  async openTabs() { return (await this.context.pages()).length; }

  close() { return this.context.close(); }
}

export async function launch() {
  if (!existsSync(BINARY)) throw new Error(`no Firefox at ${BINARY} (scripts/bootstrap installs firefox-esr)`);
  if (!process.env.DISPLAY) throw new Error('Firefox draws WebGL only on an X display: run the tests through scripts/web-test');
  const profiles = mkdtempSync(join(tmpdir(), 'zw-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: BINARY,
    headless: true,
    userDataDir: profiles,
    extraPrefsFirefox: {
      // Nothing leaves this machine: every other address goes to a proxy that is not there.
      'network.proxy.type': 1,
      'network.proxy.http': '127.0.0.1',
      'network.proxy.http_port': 9,
      'network.proxy.ssl': '127.0.0.1',
      'network.proxy.ssl_port': 9,
      'network.proxy.no_proxies_on': '127.0.0.1',
      'media.autoplay.default': 0,
      'dom.w3c_touch_events.enabled': 1,
      'dom.disable_open_during_load': false,
    },
  });
  return {
    engine: 'firefox',
    can: { fractionalScale: true, rescale: true, minWidth: 0, trustedTouch: true, httpCache: true },
    async open(url, { size = [768, 1024], scale = 1, init = null, mobile = false } = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const p = new FirefoxPage(context, page);
      await p.setViewport({ size, scale, mobile });
      await page.evaluateOnNewDocument(pageHelpers);
      if (init) await page.evaluateOnNewDocument(init);
      await page.goto(url);
      return p;
    },
    async close() {
      await browser.close();
      // Firefox's helpers may still be writing into the profile as it ends.
      rmSync(profiles, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    },
  };
}
