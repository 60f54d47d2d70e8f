// What the page downloads, and in which order: the build's manifest (build.json), the compiled
// game, and the asset pack in bundles by screen. The title's bundle comes with the code; the rest
// follow one at a time in the manifest's order, and the bundles of a screen the game waits for go
// first. Every file is fetched once: what arrives is kept in the Cache Storage (names carry their
// content's hash, so a kept file never goes stale) and read from there on the next visit, with
// or without the service worker. A fetch once started is never stopped for a more urgent one
// (what the browser had taken but the page not yet read would come again); a fetch that fails
// or stalls part-way goes on from the byte it had reached (a range request; from the start where
// the host sends the whole file instead), tried again with a growing pause. A browser that keeps
// nothing still plays online.

const FILES_CACHE = 'zorbelwick-files';
const STALL_MS = 6000;        // no byte for this long: the fetch is given up and tried again
const RETRY_MS = [1000, 2000, 4000, 8000, 15000];
export const SLOW_NOTE_MS = 3000;  // waiting this long on a failing fetch: say so, offer a retry

async function openCache(log) {
  try {
    if (!self.caches) return null;
    return await caches.open(FILES_CACHE);
  } catch (e) {
    log(`web: no file cache here (${e.message}); every visit downloads the game`);
    return null;
  }
}

async function sha256Hex(bytes) {
  if (!self.crypto || !crypto.subtle) return null;  // plain http to another machine: no digests
  const d = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
}

/**
 * The download of `url` that index.html started before the page's scripts ran, once:
 * {res (the fetch's promise), stop (its AbortController)}, or null.
 */
export function takeEarly(url) {
  const early = self.zwEarly && self.zwEarly[url];
  if (!early) return null;
  delete self.zwEarly[url];
  return early;
}

export class Loader {
  /**
   * `build` is build.json. `hooks`: onProgress(got, total), onBundle(bundle, bytes),
   * onTrouble(text or null) while a needed fetch keeps failing, log(line).
   */
  constructor(build, hooks) {
    this.build = build;
    this.hooks = hooks;
    this.cache = null;
    this.arrived = new Set();        // bundle names
    this.fetching = new Set();       // bundle names being fetched, their pauses between tries too
    this.inFlight = new Map();       // bundle name -> its fetch now: {abort, got, size, lastByte}
    this.partial = new Map();        // url -> the bytes of a fetch that stopped part-way: {out, got}
    this.urgent = [];                // bundle names the game waits for
    this.waiting = '';               // the screen the game waits for
    this.failing = new Set();        // names (bundles, code) whose last try failed
    this.wake = null;                // resolves a retry's pause early
    this.got = 0;
    this.total = build.code.wasm.size + build.code.js.size +
      build.bundles.reduce((n, b) => n + b.size, 0);
    this.fromNetwork = 0;
    this.comingFiles = new Map();    // file name -> bundle name, for files not in yet
    for (const b of build.bundles) for (const [name] of b.files) this.comingFiles.set(name, b.name);
    this.done = new Promise((resolve) => { this.finish = resolve; });
  }

  bundle(name) { return this.build.bundles.find((b) => b.name === name); }

  /** Whether every bundle the screen needs is in. */
  screenReady(screen) {
    return this.build.bundles.every((b) => !b.screens.includes(screen) || this.arrived.has(b.name));
  }

  fileComing(file) {
    return this.comingFiles.has(file);
  }

  /** The game waits for `screen` ("" when it no longer does): its bundles go first. */
  waitFor(screen) {
    this.waiting = screen;
    this.urgent = screen ? this.build.bundles.filter((b) => b.screens.includes(screen) && !this.arrived.has(b.name)).map((b) => b.name) : [];
    this.report();
    // Fetched beside the one bundle in flight, which shares the link with them until it is in.
    this.kick();
  }

  /** Tries again now: a fetch that has had no byte for a while goes on afresh, a pause ends. */
  retryNow() {
    const now = performance.now();
    for (const f of this.inFlight.values()) {
      if (now - f.lastByte > 2000) {
        f.stalled = true;
        f.abort();
      }
    }
    if (this.wake) this.wake();
  }

  /**
   * Starts the code (js, wasm) and the title's bundle downloading together: {js, wasm, title},
   * each a promise of when it is in (the code's with its bytes). The rest follows behind the game.
   */
  start() {
    const opened = openCache(this.hooks.log).then((cache) => { this.cache = cache; });
    return {
      js: opened.then(() => this.fetchFile(this.build.code.js, 'zorbelwick.js')),
      wasm: opened.then(() => this.fetchFile(this.build.code.wasm, 'zorbelwick.wasm')),
      title: opened.then(() => this.fetchBundle(this.build.bundles[0])),
    };
  }

  /** Starts the queue of the other bundles (after the game has its first screen). */
  kick() {
    if (!this.queueStarted) return;
    for (const name of this.urgent) {
      if (!this.arrived.has(name) && !this.fetching.has(name)) this.fetchBundle(this.bundle(name)).then(() => this.kick());
    }
    if (this.fetching.size) return;
    const next = this.build.bundles.find((b) => !this.arrived.has(b.name));
    if (next) {
      this.fetchBundle(next).then(() => this.kick());
    } else if (!this.complete) {
      this.complete = true;
      this.prune();
      this.finish();
    }
  }

  startQueue() {
    this.queueStarted = true;
    this.kick();
  }

  async fetchBundle(b) {
    if (this.arrived.has(b.name) || this.fetching.has(b.name)) return;
    this.fetching.add(b.name);
    const bytes = await this.fetchFile(b, b.name, true);
    this.fetching.delete(b.name);
    this.arrived.add(b.name);
    for (const [name] of b.files) this.comingFiles.delete(name);
    this.urgent = this.urgent.filter((n) => n !== b.name);
    this.hooks.onBundle(b, bytes);
  }

  report() {
    const needed = this.waiting && this.urgent.some((n) => this.failing.has(n));
    const early = !this.queueStarted && this.failing.size > 0;
    this.hooks.onTrouble(needed || early ? [...this.failing] : null);
  }

  /**
   * The bytes of one file of the build ({url, size, sha256}): from the cache when it is there,
   * else from the network (kept in the cache), tried until it comes. A bundle's fetch is
   * `tracked` in inFlight.
   */
  async fetchFile(file, name, tracked = false) {
    const early = takeEarly(file.url);
    const cached = await this.fromCache(file);
    if (cached) {
      if (early) early.stop.abort();
      this.progress(cached.byteLength);
      return cached;
    }
    for (let attempt = 0; ; ++attempt) {
      const ctl = new AbortController();
      const flight = { abort: () => ctl.abort(), got: 0, size: file.size, stalled: false, lastByte: performance.now() };
      if (tracked) this.inFlight.set(name, flight);
      let why;
      try {
        const bytes = await this.download(file, ctl, flight, attempt > 0, attempt === 0 ? early : null);
        const hash = await sha256Hex(bytes);
        if (bytes.byteLength !== file.size || (hash && hash !== file.sha256)) {
          this.progress(-bytes.byteLength);
          throw new Error('it arrived damaged');
        }
        this.inFlight.delete(name);
        this.failing.delete(name);
        this.report();
        this.keep(file, bytes);
        return bytes;
      } catch (e) {
        why = flight.stalled ? 'it stalled' : e.message;
      }
      this.inFlight.delete(name);
      this.failing.add(name);
      this.hooks.log(`web: ${name} could not be downloaded (${why}); trying again`);
      this.report();
      const pause = RETRY_MS[Math.min(attempt, RETRY_MS.length - 1)];
      await new Promise((resolve) => {
        this.wake = resolve;
        setTimeout(resolve, pause);
      });
      this.wake = null;
    }
  }

  // A try after a failed one goes past the browser's HTTP cache: Firefox keeps writing a stopped
  // fetch's half-filled cache entry while its connection stays open, and hands a second request
  // for the address that same stalled entry instead of asking the network again.
  async download(file, ctl, flight, again, early) {
    let stallTimer = 0;
    const arm = () => {
      clearTimeout(stallTimer);
      stallTimer = setTimeout(() => { flight.stalled = true; ctl.abort(); }, STALL_MS);
    };
    arm();
    const part = this.partial.get(file.url);
    this.partial.delete(file.url);
    let out = part ? part.out : new Uint8Array(file.size);
    let at = part ? part.got : 0;
    if (early) ctl.signal.addEventListener('abort', () => early.stop.abort());
    try {
      const res = await (early ? early.res
        : fetch(file.url, { signal: ctl.signal, cache: again ? 'no-store' : 'default', headers: at ? { Range: `bytes=${at}-` } : {} }));
      if (at && !(res.status === 206 && (res.headers.get('Content-Range') || '').startsWith(`bytes ${at}-`))) {
        // The host sends the whole file again: what had come is dropped.
        this.progress(-at);
        at = 0;
        if (!res.ok) throw new Error(`HTTP ${res.status}`);
      } else if (!res.ok) {
        throw new Error(`HTTP ${res.status}`);
      }
      flight.got = at;
      const reader = res.body.getReader();
      for (;;) {
        const chunk = await reader.read();
        if (chunk.done) break;
        arm();
        flight.lastByte = performance.now();
        if (at + chunk.value.byteLength > out.length) {
          this.progress(-at);
          at = 0;  // nothing of it is worth keeping
          throw new Error('it is longer than the build says');
        }
        out.set(chunk.value, at);
        at += chunk.value.byteLength;
        flight.got = at;
        this.fromNetwork += chunk.value.byteLength;
        this.progress(chunk.value.byteLength);
      }
      if (at !== out.length) throw new Error('it arrived cut short');
      const done = out;
      out = null;
      return done;
    } catch (e) {
      if (ctl.signal.aborted && !flight.stalled) throw new Error('it was stopped');
      throw e;
    } finally {
      clearTimeout(stallTimer);
      // What had come is kept for the next try, which asks for the rest.
      if (out && at > 0 && at < out.length) this.partial.set(file.url, { out, got: at });
      else if (out) this.progress(-at);
    }
  }

  progress(n) {
    this.got += n;
    this.hooks.onProgress(this.got, this.total);
  }

  async fromCache(file) {
    if (!this.cache) return null;
    try {
      const hit = await this.cache.match(file.url);
      if (!hit) return null;
      const bytes = new Uint8Array(await hit.arrayBuffer());
      return bytes.byteLength === file.size ? bytes : null;
    } catch (e) {
      return null;
    }
  }

  keep(file, bytes) {
    if (!this.cache) return;
    const type = file.url.endsWith('.wasm') ? 'application/wasm' : file.url.endsWith('.js') ? 'text/javascript' : 'application/octet-stream';
    this.cache.put(file.url, new Response(bytes, { headers: { 'Content-Type': type } })).catch((e) => {
      this.hooks.log(`web: could not keep ${file.url} for the next visit (${e.message})`);
    });
  }

  /** The whole pack is in: files of older builds go. */
  async prune() {
    if (!this.cache) return;
    const mine = new Set([this.build.code.js.url, this.build.code.wasm.url, ...this.build.bundles.map((b) => b.url)]
      .map((u) => new URL(u, location.href).href));
    try {
      for (const req of await this.cache.keys()) if (!mine.has(req.url)) await this.cache.delete(req);
    } catch (e) {
      // Nothing lost: the old files stay until the next complete visit.
    }
  }
}
