// SPDX-License-Identifier: MIT
// Golden-image assertions for Node's test runner (or any runner):
//
//   import { assertSameImage } from 'pendril/testing';
//   test('arrow heads', () => {
//     const s = new Surface(64, 32);
//     ...
//     assertSameImage(s, new URL('./golden/arrow-heads.png', import.meta.url));
//   });
//
// The first run, or one with { update: true } or PENDRIL_UPDATE_GOLDEN=1 in
// the environment, writes the golden file instead of comparing. A mismatch
// writes NAME.actual.png and NAME.diff.png beside the golden file
// (differing pixels red over the faded expected picture) and fails with the
// count and the first differing pixel. Node only: it reads and writes files.
import { AssertionError } from 'node:assert';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Surface, compare, decodePng } from './pendril.js';

export const UPDATE_VARIABLE = 'PENDRIL_UPDATE_GOLDEN';

const sidePath = (golden, role) => {
  const extension = extname(golden);
  return join(dirname(golden), `${basename(golden, extension)}.${role}${extension}`);
};

// The surface as a PNG keeps it: the pixels' top byte is not stored.
function asStoredInPng(surface) {
  if (!surface.pixels.some((p) => p >>> 24 !== 0)) return { picture: surface, temporary: false };
  const copy = surface.copy();
  const pixels = copy.pixels;
  for (let i = 0; i < pixels.length; ++i) pixels[i] &= 0x00ffffff;
  return { picture: copy, temporary: true };
}

/**
 * Asserts that surface has the pixels of the golden PNG at path (a string or
 * a file: URL). Throws AssertionError naming the count of differing pixels
 * and the first one, and leaves NAME.actual.png and NAME.diff.png beside the
 * golden file; a match removes stale ones.
 */
export function assertSameImage(surface, path, { update = false } = {}) {
  if (!(surface instanceof Surface)) throw new TypeError('surface: expected a pendril Surface');
  const golden = path instanceof URL ? fileURLToPath(path) : String(path);
  const actualPath = sidePath(golden, 'actual');
  const diffPath = sidePath(golden, 'diff');
  if (update || process.env[UPDATE_VARIABLE] === '1') {
    mkdirSync(dirname(golden), { recursive: true });
    writeFileSync(golden, surface.png());
    return;
  }
  if (!existsSync(golden))
    throw new AssertionError({ message: `${golden}: no golden image; run with { update: true } or ${UPDATE_VARIABLE}=1 to write it` });
  const expected = decodePng(new Uint8Array(readFileSync(golden)));
  const { picture, temporary } = asStoredInPng(surface);
  try {
    const result = compare(expected, picture);
    if (result.equal) {
      rmSync(actualPath, { force: true });
      rmSync(diffPath, { force: true });
      return;
    }
    writeFileSync(actualPath, surface.png());
    const diff = result.diff();
    writeFileSync(diffPath, diff.png());
    diff.free();
    const size = result.sameSize ? '' : ` (size ${surface.width}x${surface.height}, golden ${expected.width}x${expected.height})`;
    throw new AssertionError({
      message: `${golden}: ${result.differing} differing pixel(s); ${result.describe()}${size}; see ${actualPath} and ${diffPath}`,
    });
  } finally {
    if (temporary) picture.free();
    expected.free();
  }
}
