#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Builds the playground into a folder that any static host serves as it is:
// the page, the worker, pendril.js with its WebAssembly, and every
// examples/*.scene as examples.json. Needs web/dist (web/build.sh).
//
//   node web/playground/build.mjs [OUT]     (default web/playground-dist)
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const web = dirname(here);
const root = dirname(web);
const out = process.argv[2] ?? join(web, 'playground-dist');

for (const file of ['pendril-core.mjs', 'pendril-core.wasm'])
  if (!existsSync(join(web, 'dist', file))) throw new Error(`playground: no web/dist/${file}: run web/build.sh first`);

rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, 'dist'), { recursive: true });
for (const file of ['index.html', 'playground.css', 'app.js', 'draw-worker.js']) copyFileSync(join(here, file), join(out, file));
copyFileSync(join(web, 'pendril.js'), join(out, 'pendril.js'));
for (const file of ['pendril-core.mjs', 'pendril-core.wasm']) copyFileSync(join(web, 'dist', file), join(out, 'dist', file));
const examples = readdirSync(join(root, 'examples'))
  .filter((f) => f.endsWith('.scene'))
  .sort()
  .map((f) => ({ name: basename(f, '.scene'), script: readFileSync(join(root, 'examples', f), 'utf8') }));
writeFileSync(join(out, 'examples.json'), JSON.stringify(examples, null, 1) + '\n');
console.log(`playground: ${out} (${examples.length} examples)`);
