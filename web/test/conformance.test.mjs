// SPDX-License-Identifier: MIT
// The wasm32 cell of the determinism matrix: the conformance kit's scenes and
// the examples' PNG files, through the WebAssembly build (conformance.mjs).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

test('every conformance scene and example PNG agrees with the committed hashes and docs/', () => {
  const runner = fileURLToPath(new URL('../conformance.mjs', import.meta.url));
  const out = execFileSync(process.execPath, [runner], { encoding: 'utf8' });
  assert.match(out, /\d+ scenes, \d+ example PNG files; all agree/);
});
