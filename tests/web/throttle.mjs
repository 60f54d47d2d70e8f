// A static server of the built page behind a phone's network: every response waits one round
// trip, then its bytes share one link of fixed bandwidth with every other response in flight
// (the service worker's fetches too, which the browser's own throttling leaves out). It counts
// what it sends, and can fail or stall chosen files, for the loading tests and the figures.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';

import { respond } from '../../platform/web/serve.mjs';
import { injectedHtml } from './driver.mjs';

export const PROFILES = {
  // Lighthouse's mobile profile.
  mobile: { mbps: 1.6, rttMs: 150 },
  '4g': { mbps: 9, rttMs: 60 },
  // For tests whose point is the order of things, not the time they take.
  fast: { mbps: 40, rttMs: 20 },
};

const TICK_MS = 10;

/**
 * Serves `root` on 127.0.0.1 through the link `profile`. Returns {url, served, startedAt, faults,
 * setRoot, close}: `served` lists {path, bytes, sent, status, at} of every response (`bytes` its
 * body, `sent` how much of it went before it ended or was dropped; `at` in ms after `startedAt`,
 * an epoch time in ms, when its bytes began to go); `faults.set(pattern, f)`
 * makes a matching path fail (`{fail: n}`: the first n requests get a 503) or stall
 * (`{stall: n}`: the first n requests send half their bytes, then nothing).
 */
export async function startThrottled(root, profile = PROFILES.mobile) {
  const memo = new Map();
  const bytesPerTick = (profile.mbps * 1e6 / 8) * TICK_MS / 1000;
  const sending = new Set();  // {res, body, at, stop}
  const served = [];
  const faults = new Map();
  const hits = new Map();
  const started = performance.now();
  let site = root;

  const timer = setInterval(() => {
    // The link's bytes this tick, shared evenly by the responses in flight.
    let budget = bytesPerTick;
    while (budget >= 1 && sending.size) {
      const share = Math.max(1, Math.floor(budget / sending.size));
      for (const s of [...sending]) {
        const n = Math.min(share, (s.stop ?? s.body.length) - s.at);
        if (n > 0) s.res.write(s.body.subarray(s.at, s.at + n));
        s.at += n;
        s.entry.sent = s.at;
        budget -= n;
        if (s.at >= s.body.length) {
          s.res.end();
          sending.delete(s);
        } else if (s.stop !== undefined && s.at >= s.stop) {
          sending.delete(s);  // stalled: the connection stays open, silent
        }
      }
    }
  }, TICK_MS);

  const server = createServer(async (req, res) => {
    const path = new URL(req.url, 'http://x').pathname;
    // The page with the helpers of an engine that cannot add them itself (driver.mjs).
    const html = injectedHtml(req, path.endsWith('/') ? `${path}index.html` : path, () => readFileSync(join(site, 'index.html'), 'utf8'));
    const answer = html !== null ? { status: 200, headers: { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-cache' }, body: Buffer.from(html) }
      : await respond(site, req, memo).catch(() => ({ status: 500, headers: {}, body: Buffer.alloc(0) }));
    await new Promise((ok) => setTimeout(ok, profile.rttMs));
    const n = (hits.get(path) || 0) + 1;
    hits.set(path, n);
    let fault = null;
    for (const [pattern, f] of faults) if (pattern.test(path)) fault = f;
    if (fault && fault.fail >= n) {
      res.writeHead(503, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' }).end('busy');
      served.push({ path, bytes: 0, status: 503, at: performance.now() - started });
      return;
    }
    res.writeHead(answer.status, answer.headers);
    const entry = { path, bytes: answer.body.length, sent: 0, status: answer.status, at: performance.now() - started };
    served.push(entry);
    if (!answer.body.length) {
      res.end();
      return;
    }
    const s = { res, body: answer.body, at: 0, entry };
    if (fault && fault.stall >= n) s.stop = Math.floor(answer.body.length / 2);
    sending.add(s);
    res.on('close', () => sending.delete(s));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    served,
    startedAt: performance.timeOrigin + started,
    faults,
    setRoot: (dir) => { site = dir; memo.clear(); },
    close: () => new Promise((ok) => {
      clearInterval(timer);
      server.closeAllConnections();
      server.close(ok);
    }),
  };
}

/**
 * Paths whose bytes went more than once, with how many more: a whole body (200) or the rest of
 * one (206) is counted by what was sent of it, against the largest body of the path.
 */
export function sentTwice(served) {
  const sent = new Map();
  const whole = new Map();
  for (const s of served) {
    if (s.status !== 200 && s.status !== 206) continue;
    sent.set(s.path, (sent.get(s.path) || 0) + s.sent);
    if (s.status === 200) whole.set(s.path, Math.max(whole.get(s.path) || 0, s.bytes));
  }
  return [...sent].filter(([p, n]) => n > (whole.get(p) || 0)).map(([path, n]) => ({ path, extra: n - (whole.get(path) || 0) }));
}
