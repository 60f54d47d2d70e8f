// A small static server for the web page: `node serve.mjs --root DIR [--host H] [--port N]`.
// Serves only files under the root (no listings, nothing outside it), GET and HEAD, with the
// types browsers insist on (application/wasm for streaming compilation), compressed when the
// browser takes it (the build's brotli copy NAME.br where there is one, else gzip where it makes
// the file smaller), and the caching a static host of the page needs:
// names that carry a content hash are kept for good, everything else (the page, build.json,
// the service worker) is revalidated on every use (ETag, 304). A request for the rest of a file
// (`Range: bytes=N-`, a download that stopped part-way) gets it as it is, uncompressed. Prints the address it listens
// on; port 0 picks a free one. A caller (the browser tests) may pass `intercept(req, res,
// pathname)`, which answers a request itself when it returns true.
import { createHash } from 'node:crypto';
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
  '.zwb': 'application/octet-stream',
  '.png': 'image/png',
};
// Not the bundles: pictures and sounds, compressed already; a bundle's rest (a range) is its bytes.
const COMPRESS = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm']);
// zorbelwick.0123456789abcdef.wasm, bundles/title.0123456789abcdef.zwb: never change.
const HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;

/**
 * What the server answers to a request for a file under `root`: {status, headers, body}
 * (body a Buffer, empty for HEAD and 304). `memo` keeps the compressed files between calls.
 */
export async function respond(root, req, memo = new Map()) {
  const base = resolve(root);
  if (req.method !== 'GET' && req.method !== 'HEAD') return { status: 405, headers: { Allow: 'GET, HEAD' }, body: Buffer.alloc(0) };
  const notFound = { status: 404, headers: { 'Content-Type': 'text/plain; charset=utf-8' }, body: Buffer.from('Not found\n') };
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    return { status: 400, headers: {}, body: Buffer.alloc(0) };
  }
  if (pathname.endsWith('/')) pathname += 'index.html';
  const file = resolve(base, `.${pathname}`);
  if (pathname.includes('\0') || (file !== base && !file.startsWith(base + sep))) return notFound;
  let info;
  try {
    info = await stat(file);
  } catch {
    info = null;
  }
  if (!info || !info.isFile()) return notFound;
  const ext = extname(file);
  const takes = (coding) => COMPRESS.has(ext) && new RegExp(`\\b${coding}\\b`).test(req.headers['accept-encoding'] || '');
  const brotli = takes('br') ? await stat(`${file}.br`).catch(() => null) : null;
  const coding = brotli && brotli.isFile() ? 'br' : takes('gzip') ? 'gzip' : '';
  const key = `${file}\0${coding}`;
  let entry = memo.get(key);
  if (!entry || entry.mtime !== info.mtimeMs || entry.size !== info.size) {
    const raw = await readFile(file);
    let body = raw;
    let encoding = '';
    if (coding === 'br') {
      body = await readFile(`${file}.br`);
      encoding = 'br';
    } else if (coding === 'gzip') {
      const packed = gzipSync(raw, { level: 9 });
      // Pictures and sounds hardly shrink: sent as they are.
      if (packed.length < raw.length * 0.97) {
        body = packed;
        encoding = 'gzip';
      }
    }
    const etag = `"${createHash('sha1').update(raw).digest('hex').slice(0, 20)}${encoding ? `-${encoding}` : ''}"`;
    entry = { mtime: info.mtimeMs, size: info.size, body, encoding, etag };
    memo.set(key, entry);
  }
  const headers = {
    'Content-Type': TYPES[ext] || 'application/octet-stream',
    'Cache-Control': HASHED.test(pathname) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'X-Content-Type-Options': 'nosniff',
    ETag: entry.etag,
  };
  if (COMPRESS.has(ext)) headers.Vary = 'Accept-Encoding';
  headers['Accept-Ranges'] = 'bytes';
  if (req.headers['if-none-match'] === entry.etag) return { status: 304, headers, body: Buffer.alloc(0) };
  const range = /^bytes=(\d+)-$/.exec(req.headers.range || '');
  if (range) {
    const from = Number(range[1]);
    if (from >= info.size) return { status: 416, headers: { ...headers, 'Content-Range': `bytes */${info.size}` }, body: Buffer.alloc(0) };
    const rest = (await readFile(file)).subarray(from);
    headers['Content-Range'] = `bytes ${from}-${info.size - 1}/${info.size}`;
    headers.ETag = entry.etag.replace(/-[a-z]+"$/, '"');  // the file's own bytes
    headers['Content-Length'] = rest.length;
    return { status: 206, headers, body: req.method === 'HEAD' ? Buffer.alloc(0) : rest };
  }
  if (entry.encoding) headers['Content-Encoding'] = entry.encoding;
  headers['Content-Length'] = entry.body.length;
  return { status: 200, headers, body: req.method === 'HEAD' ? Buffer.alloc(0) : entry.body };
}

export function startServer({ root, host = '127.0.0.1', port = 0, intercept = null }) {
  const memo = new Map();
  const server = createServer((req, res) => {
    if (intercept) {
      let pathname = null;
      try {
        pathname = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      } catch {
        // respond() answers 400
      }
      if (pathname !== null && pathname.endsWith('/')) pathname += 'index.html';
      if (pathname !== null && intercept(req, res, pathname)) return;
    }
    respond(root, req, memo).then(({ status, headers, body }) => {
      res.writeHead(status, headers);
      res.end(body);
    }, () => {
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
