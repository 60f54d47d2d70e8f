// Cuts the asset pack into the page's bundles and writes the build's manifest:
//   node bundle.mjs --plan bundles.txt --assets DIR --code DIR --site DIR
// Each bundle is its files one after another (bundles/NAME.HASH.zwb); the compiled game is copied
// under hashed names too (zorbelwick.HASH.js, .wasm), so a host may keep them for good and a new
// build changes only the names whose content changed, with a brotli copy beside each (NAME.br),
// which hosts send to browsers that take it (too slow to make on each request). build.json lists the code, the bundles in
// fetch order with their files, sizes and SHA-256, and the screens each bundle is needed by.
// Files of an older build are removed from the site.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

/** The plan's bundles, in order: {name, screens, patterns: [RegExp]}. */
export function readPlan(text) {
  const bundles = [];
  text.split('\n').forEach((raw, i) => {
    const line = raw.trim();
    if (!line || line.startsWith('#')) return;
    const head = /^bundle\s+([a-z0-9_-]+)\s*:(.*)$/.exec(line);
    if (head) {
      bundles.push({ name: head[1], screens: head[2].split(/\s+/).filter(Boolean), patterns: [] });
      return;
    }
    if (!bundles.length) throw new Error(`bundles.txt:${i + 1}: a file pattern before the first bundle`);
    const re = line.split('*').map((part) => part.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('.*');
    bundles.at(-1).patterns.push(new RegExp(`^${re}$`));
  });
  return bundles;
}

function walk(dir, base = dir) {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) out.push(...walk(path, base));
    else if (!name.endsWith('.tmp')) out.push(relative(base, path).split(sep).join('/'));
  }
  return out;
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

function writeAtomic(path, bytes) {
  writeFileSync(`${path}.tmp`, bytes);
  renameSync(`${path}.tmp`, path);
}

export function assemble({ plan, assets, code, site }) {
  const bundles = readPlan(readFileSync(plan, 'utf8'));
  // The app icons go to the site's icons/ folder and the licence notice beside the page; the
  // game loads neither.
  const names = walk(assets).filter((n) => !n.startsWith('app-icon/') && n !== 'NOTICE.txt');
  const members = bundles.map(() => []);
  for (const name of names) {
    const at = bundles.findIndex((b) => b.patterns.some((re) => re.test(name)));
    if (at < 0) throw new Error(`no bundle of the plan takes ${name}`);
    members[at].push(name);
  }
  mkdirSync(join(site, 'bundles'), { recursive: true });
  const keep = new Set();
  const manifest = { code: {}, bundles: [] };
  for (const [kind, file] of [['js', 'zorbelwick.js'], ['wasm', 'zorbelwick.wasm']]) {
    const bytes = readFileSync(join(code, file));
    const hash = sha256(bytes);
    const url = `zorbelwick.${hash.slice(0, 16)}.${kind}`;
    writeAtomic(join(site, url), bytes);
    // Named by the content's hash: one already there is this content's.
    if (!existsSync(join(site, `${url}.br`))) {
      writeAtomic(join(site, `${url}.br`), brotliCompressSync(bytes, {
        params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }));
    }
    keep.add(url);
    manifest.code[kind] = { url, size: bytes.length, sha256: hash };
  }
  bundles.forEach((b, i) => {
    if (!members[i].length) return;
    const parts = members[i].map((n) => readFileSync(join(assets, n)));
    const bytes = Buffer.concat(parts);
    const hash = sha256(bytes);
    const url = `bundles/${b.name}.${hash.slice(0, 16)}.zwb`;
    writeAtomic(join(site, url), bytes);
    keep.add(url);
    let offset = 0;
    const files = members[i].map((n, k) => {
      const entry = [n, offset, parts[k].length];
      offset += parts[k].length;
      return entry;
    });
    manifest.bundles.push({ name: b.name, url, size: bytes.length, sha256: hash, screens: b.screens, files });
  });
  for (const name of readdirSync(site)) {
    const m = /^(zorbelwick\.[0-9a-f]{16}\.(js|wasm))(\.br)?$/.exec(name);
    if (m && !keep.has(m[1])) rmSync(join(site, name));
  }
  for (const name of readdirSync(join(site, 'bundles'))) {
    if (!keep.has(`bundles/${name}`)) rmSync(join(site, 'bundles', name));
  }
  return manifest;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const opt = {};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) opt[args[i].replace(/^--/, '')] = args[i + 1];
  for (const key of ['plan', 'assets', 'code', 'site', 'out']) {
    if (!opt[key]) {
      console.error(`bundle.mjs: --${key} is needed`);
      process.exit(2);
    }
  }
  try {
    writeAtomic(opt.out, `${JSON.stringify(assemble(opt), null, 1)}\n`);
  } catch (e) {
    console.error(`bundle.mjs: ${e.message}`);
    process.exit(1);
  }
}
