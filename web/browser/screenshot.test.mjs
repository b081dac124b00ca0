// SPDX-License-Identifier: MIT
// docs/playground.png is what the page shows now: the screenshot taken again
// has the committed picture's size and differs only within a small tolerance
// (the browser's fonts and widgets are not Pendril's pixels). Regenerate with
// `npm --prefix web/browser run screenshot` after a change of the page.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { decodePng } from '../pendril.js';
import { root } from './browser.mjs';
import { size, takeScreenshot } from './screenshot.mjs';

// A pixel differs when a channel is off by more than this; at most this share
// of the pixels may differ.
const channelTolerance = 40;
const shareTolerance = 0.02;

test('the committed screenshot matches the page within the tolerance', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'pendril-shot-'));
  try {
    await takeScreenshot(join(dir, 'now.png'));
    const committed = decodePng(new Uint8Array(readFileSync(join(root, 'docs', 'playground.png'))));
    const now = decodePng(new Uint8Array(readFileSync(join(dir, 'now.png'))));
    assert.deepEqual(committed.size, [size.width, size.height]);
    assert.deepEqual(now.size, committed.size);
    const a = committed.pixels;
    const b = now.pixels;
    let differing = 0;
    for (let i = 0; i < a.length; ++i) {
      const x = a[i], y = b[i];
      for (let shift = 0; shift <= 16; shift += 8) {
        if (Math.abs(((x >>> shift) & 0xff) - ((y >>> shift) & 0xff)) > channelTolerance) {
          ++differing;
          break;
        }
      }
    }
    assert.ok(differing <= shareTolerance * a.length,
              `${differing} of ${a.length} pixels differ: regenerate docs/playground.png if the page changed`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
