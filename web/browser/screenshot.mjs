#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// The playground's picture for the README: the page in headless Chromium,
// 1280 x 720, with the arrows example at zoom 2 and the inspector on a pixel.
//
//   node web/browser/screenshot.mjs [OUT]     (default docs/playground.png)
//   (also: npm --prefix web/browser run screenshot)
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPage, root, setZoom, startPlayground, waitForDrawing } from './browser.mjs';

export const size = { width: 1280, height: 720 };

export async function takeScreenshot(path) {
  const playground = await startPlayground(size);
  try {
    const page = await openPage(playground);
    await page.select('#examples', 'arrows');
    await waitForDrawing(page);
    await setZoom(page, 2);
    const box = await (await page.$('#picture')).boundingBox();
    await page.mouse.move(box.x + 2 * 60 + 1, box.y + 2 * 30 + 1);
    await page.evaluate(() => document.activeElement?.blur());
    await page.screenshot({ path });
  } finally {
    await playground.close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const out = process.argv[2] ?? join(root, 'docs', 'playground.png');
  await takeScreenshot(out);
  console.log(`screenshot: ${out}`);
}
