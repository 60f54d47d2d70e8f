// What the page's server sends a browser: the build's brotli copy of the code where the browser
// takes it, gzip for the page's text, caching for good only for hashed names, revalidation for
// the rest, the rest of a file from a byte on, and nothing from outside its folder.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { respond } from '../../platform/web/serve.mjs';
import { SITE } from './harness.mjs';

const ask = (path, headers = {}) => respond(SITE, { method: 'GET', url: path, headers: { 'accept-encoding': 'gzip, deflate, br', ...headers } });

test('the server sends the code compressed and kept for good, the page and its manifest revalidated', async () => {
  const build = JSON.parse(readFileSync(join(SITE, 'build.json')));
  const cases = [
    // path, encoding, cached for good
    [`/${build.code.wasm.url}`, 'br', true],
    [`/${build.code.js.url}`, 'br', true],
    [`/${build.bundles[0].url}`, undefined, true],  // pictures and sounds: sent as they are
    ['/', 'gzip', false],
    ['/build.json', 'gzip', false],
    ['/sw.js', 'gzip', false],
  ];
  for (const [path, encoding, forGood] of cases) {
    const r = await ask(path);
    assert.equal(r.status, 200, path);
    assert.equal(r.headers['Content-Encoding'], encoding, path);
    assert.equal(r.headers['Cache-Control'], forGood ? 'public, max-age=31536000, immutable' : 'no-cache', path);
    const file = readFileSync(join(SITE, path === '/' ? 'index.html' : path));
    const body = encoding === 'br' ? brotliDecompressSync(r.body) : encoding === 'gzip' ? gunzipSync(r.body) : r.body;
    assert.ok(body.equals(file), `${path} arrives as it is in the site`);
    assert.ok(r.body.length <= file.length, path);
    const again = await ask(path, { 'if-none-match': r.headers.ETag });
    assert.equal(again.status, 304, path);
    assert.equal(again.body.length, 0, path);
  }
  // A browser that takes no compression gets the file itself.
  const plain = await respond(SITE, { method: 'GET', url: `/${build.code.wasm.url}`, headers: {} });
  assert.equal(plain.headers['Content-Encoding'], undefined);
  assert.equal(plain.headers['Content-Type'], 'application/wasm');
  assert.ok(plain.body.equals(readFileSync(join(SITE, build.code.wasm.url))));
  // The rest of a bundle whose download stopped part-way, as its own bytes.
  const bundle = readFileSync(join(SITE, build.bundles[1].url));
  const rest = await ask(`/${build.bundles[1].url}`, { range: 'bytes=1000-' });
  assert.equal(rest.status, 206);
  assert.equal(rest.headers['Content-Range'], `bytes 1000-${bundle.length - 1}/${bundle.length}`);
  assert.ok(rest.body.equals(bundle.subarray(1000)));
  assert.equal((await ask(`/${build.bundles[1].url}`, { range: `bytes=${bundle.length}-` })).status, 416);
  for (const outside of ['/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/bundles/../../CMakeCache.txt']) {
    assert.equal((await ask(outside)).status, 404, outside);
  }
});
