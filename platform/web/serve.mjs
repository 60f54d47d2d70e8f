// A small static server for the web page: `node serve.mjs --root DIR [--host H] [--port N]`.
// Serves only files under the root (no listings, nothing outside it), GET and HEAD, with the
// types browsers insist on (application/wasm for streaming compilation) and gzip when the
// browser takes it. Prints the address it listens on; port 0 picks a free one. A caller (the
// browser tests) may pass `intercept(req, res, pathname)`, which answers a request itself when
// it returns true.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};
const COMPRESS = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.data']);

export function startServer({ root, host = '127.0.0.1', port = 0, intercept = null }) {
  const base = resolve(root);
  const gzipped = new Map();  // path -> {mtime, body}

  async function handle(req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (pathname.endsWith('/')) pathname += 'index.html';
    if (intercept && intercept(req, res, pathname)) return;
    const file = resolve(base, `.${pathname}`);
    if (pathname.includes('\0') || (file !== base && !file.startsWith(base + sep))) {
      res.writeHead(404).end();
      return;
    }
    let info;
    try {
      info = await stat(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
      return;
    }
    const ext = extname(file);
    const headers = {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    let body;
    const wantsGzip = COMPRESS.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (wantsGzip) {
      let entry = gzipped.get(file);
      if (!entry || entry.mtime !== info.mtimeMs) {
        entry = { mtime: info.mtimeMs, body: gzipSync(await readFile(file), { level: 6 }) };
        gzipped.set(file, entry);
      }
      body = entry.body;
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    } else {
      body = await readFile(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  }

  const server = createServer((req, res) => {
    handle(req, res).catch(() => {
      if (!res.headersSent) res.writeHead(500);
      res.end();
    });
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

function addresses(server, host) {
  const { port } = server.address();
  if (host !== '0.0.0.0' && host !== '::') return [`http://${host}:${port}/`];
  const out = [`http://127.0.0.1:${port}/`];
  for (const list of Object.values(networkInterfaces())) {
    for (const a of list || []) {
      if (a.family === 'IPv4' && !a.internal) out.push(`http://${a.address}:${port}/`);
    }
  }
  return out;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const opt = { root: '.', host: '127.0.0.1', port: 8080 };
  for (let i = 0; i < args.length; i += 2) {
    const key = args[i].replace(/^--/, '');
    if (!['root', 'host', 'port'].includes(key) || args[i + 1] === undefined) {
      console.error(`serve: unknown or incomplete option ${args[i]}`);
      process.exit(2);
    }
    opt[key] = key === 'port' ? Number(args[i + 1]) : args[i + 1];
  }
  startServer(opt).then((server) => {
    for (const a of addresses(server, opt.host)) console.log(`Zorbelwick is at ${a}`);
  }, (e) => {
    console.error(`serve: cannot listen on ${opt.host}:${opt.port} (${e.message})`);
    process.exit(1);
  });
}
