// SPDX-License-Identifier: MIT
// pendril/testing: golden files written on request, compared otherwise, with
// the actual and diff pictures left beside a golden file that differs.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { Surface, decodePng } from '../pendril.js';
import { assertSameImage } from '../testing.js';

const dir = mkdtempSync(join(tmpdir(), 'pendril-golden-'));
after(() => rmSync(dir, { recursive: true, force: true }));

function picture(color) {
  const s = new Surface(12, 6);
  s.clear(0xffffff);
  s.span(2, 3, 9, color);
  return s;
}

test('a missing golden file fails and says how to write it', () => {
  assert.throws(() => assertSameImage(picture(0), join(dir, 'none.png')), /no golden image; run with \{ update: true \}/);
});

test('update writes it, an equal surface passes, a different one leaves actual and diff', () => {
  const golden = join(dir, 'sub', 'line.png');
  assertSameImage(picture(0x123456), golden, { update: true });
  assertSameImage(picture(0x123456), golden);
  assert.throws(() => assertSameImage(picture(0x123457), golden),
                (e) => e instanceof assert.AssertionError && e.message.includes('8 differing pixel(s); first differing pixel (2, 3)'));
  const diff = decodePng(new Uint8Array(readFileSync(join(dir, 'sub', 'line.diff.png'))));
  assert.equal(diff.pixel(2, 3), 0xff0000);
  assert.equal(decodePng(new Uint8Array(readFileSync(join(dir, 'sub', 'line.actual.png')))).pixel(2, 3), 0x123457);
  assertSameImage(picture(0x123456), golden);
  assert.ok(!existsSync(join(dir, 'sub', 'line.diff.png')), 'a match removes the stale pictures');
});

test('the top byte, which PNG does not keep, does not count', () => {
  const golden = join(dir, 'tagged.png');
  assertSameImage(picture(0x123456), golden, { update: true });
  const tagged = picture(0x123456);
  tagged.pixels[0] |= 0xff000000;
  assertSameImage(tagged, new URL(`file://${golden}`));
  assert.equal(tagged.pixels[0] >>> 24, 0xff, 'the surface itself is unchanged');
});
