#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// The conformance kit on the WebAssembly build: every scene of
// tests/conformance rendered through pendril.js under Node must give the
// committed SHA-256 of its pixel words (little-endian, top row first, as
// pendril-render --raw writes them) and of its print lines; and every example
// script's PNG must be byte for byte the picture in docs/.
//
//   node web/conformance.mjs [KIT-DIR]      (default tests/conformance)
// Exits 1 naming each scene that differs (with its first differing print line
// or the pixel hash), 0 when all agree.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { render } from './pendril.js';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const kit = process.argv[2] ?? join(root, 'tests', 'conformance');
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

export function readManifest(text) {
  const entries = new Map();
  for (const line of text.split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    const [name, raw, printed, extra] = line.split(' ');
    if (!printed || extra !== undefined) throw new Error(`manifest: malformed line "${line}"`);
    entries.set(name, { raw, printed });
  }
  return entries;
}

// The hashes of one scene as pendril-render's --raw file and standard output.
export function sceneHashes(script, name) {
  const { surface, prints } = render(script, { name });
  try {
    const words = surface.pixels;
    // The module's memory is little-endian whatever the host: its bytes are the raw file.
    const raw = new Uint8Array(words.buffer, words.byteOffset, words.byteLength);
    return { raw: sha256(raw), printed: sha256(prints.map((line) => `${line}\n`).join('')) };
  } finally {
    surface.free();
  }
}

function checkScenes() {
  const manifest = readManifest(readFileSync(join(kit, 'manifest.txt'), 'utf8'));
  const scenes = readdirSync(join(kit, 'scenes')).filter((f) => f.endsWith('.txt')).sort();
  const failures = [];
  for (const file of scenes) {
    const name = basename(file, '.txt');
    const want = manifest.get(name);
    if (!want) {
      failures.push(`${name}: not in the manifest`);
      continue;
    }
    try {
      const got = sceneHashes(readFileSync(join(kit, 'scenes', file), 'utf8'), file);
      if (got.raw !== want.raw) failures.push(`${name}: pixels ${got.raw}, manifest ${want.raw}`);
      if (got.printed !== want.printed) failures.push(`${name}: print lines ${got.printed}, manifest ${want.printed}`);
    } catch (error) {
      failures.push(`${name}: ${error.message}`);
    }
    manifest.delete(name);
  }
  for (const name of manifest.keys()) failures.push(`${name}: in the manifest but not in scenes/`);
  return { count: scenes.length, failures };
}

function checkExamplePngs() {
  const examples = readdirSync(join(root, 'examples')).filter((f) => f.endsWith('.scene')).sort();
  const failures = [];
  for (const file of examples) {
    const name = basename(file, '.scene');
    const { surface } = render(readFileSync(join(root, 'examples', file), 'utf8'), { name: file });
    const png = surface.png();
    surface.free();
    const want = readFileSync(join(root, 'docs', `${name}.png`));
    if (sha256(png) !== sha256(want)) failures.push(`${name}.png: ${png.length} bytes differ from docs/${name}.png (${want.length})`);
  }
  return { count: examples.length, failures };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const scenes = checkScenes();
  const pngs = checkExamplePngs();
  const failures = [...scenes.failures, ...pngs.failures];
  for (const f of failures) console.error(`conformance (wasm32): ${f}`);
  console.log(`conformance (wasm32): ${scenes.count} scenes, ${pngs.count} example PNG files; ` +
              `${failures.length === 0 ? 'all agree' : `${failures.length} differences`}`);
  process.exit(failures.length === 0 ? 0 : 1);
}
