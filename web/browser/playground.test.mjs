// SPDX-License-Identifier: MIT
// The playground in a real browser: what a person types is drawn with the
// pixels of the native pendril-render (PENDRIL_RENDER, default
// build/render/pendril-render), errors show at their line, the zoom keeps
// square pixels, the inspector reads the pixel under the pointer, and the
// examples, the reference, sharing and the download work.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { canvasPixels, openPage, root, setZoom, startPlayground, typeScript, waitForDrawing } from './browser.mjs';

const renderer = process.env.PENDRIL_RENDER ?? join(root, 'build', 'render', 'pendril-render');
if (!existsSync(renderer)) throw new Error(`no native renderer at ${renderer}: build it or set PENDRIL_RENDER`);

// pendril-render --raw of a script: its size from `print size` and its words.
function nativeRaw(script) {
  const dir = mkdtempSync(join(tmpdir(), 'pendril-raw-'));
  try {
    const printed = execFileSync(renderer, ['--raw', join(dir, 'out.raw'), '-'],
                                 { input: `${script}\nprint size\n`, encoding: 'utf8' });
    const [, width, height] = printed.trim().split('\n').pop().split(' ').map(Number);
    const bytes = readFileSync(join(dir, 'out.raw'));
    const words = new Uint32Array(width * height);
    for (let i = 0; i < words.length; ++i) words[i] = bytes.readUInt32LE(4 * i) & 0xffffff;
    return { width, height, words };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The link that the Share button shows.
async function shareLink(page) {
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  return page.$eval('#share-link', (e) => e.value);
}

function firstDifference(a, b) {
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return i;
  return -1;
}

const examples = readdirSync(join(root, 'examples')).filter((f) => f.endsWith('.scene')).sort()
  .map((f) => ({ name: basename(f, '.scene'), script: readFileSync(join(root, 'examples', f), 'utf8') }));

let playground;
let page;
before(async () => {
  playground = await startPlayground();
  page = await openPage(playground);
});
after(async () => { await playground?.close(); });

describe('drawing', () => {
  test('typed keystrokes are drawn as pendril-render draws them', async () => {
    await page.click('#script');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.press('Backspace');
    const script = 'size 30 12\nclear #FFFFFF\npen-width 3\npattern 2\nline 2 6 27 6';
    await page.keyboard.type(script);
    assert.equal(await waitForDrawing(page), 'drawn');
    await setZoom(page, 1);
    const shown = await canvasPixels(page);
    const native = nativeRaw(script);
    assert.deepEqual([shown.width, shown.height], [native.width, native.height]);
    assert.equal(firstDifference(shown.words, native.words), -1);
  });

  for (const { name, script } of examples) {
    test(`example ${name}: the canvas holds the native pixels`, async () => {
      await setZoom(page, 1);
      assert.equal(await typeScript(page, script), 'drawn');
      const shown = await canvasPixels(page);
      const native = nativeRaw(script);
      assert.deepEqual([shown.width, shown.height], [native.width, native.height]);
      assert.ok(shown.opaque);
      const at = firstDifference(shown.words, native.words);
      assert.equal(at, -1, `first differing pixel (${at % native.width}, ${Math.floor(at / native.width)})`);
    });
  }

  test('an error shows its line and message and keeps the last picture', async () => {
    assert.equal(await typeScript(page, 'size 20 20\nclear #FF0000\n'), 'drawn');
    assert.equal(await typeScript(page, 'size 20 20\n\npen-width 300\nline 0 0 5 5'), 'error');
    const shown = await page.evaluate(() => ({
      message: document.getElementById('error').textContent,
      hidden: document.getElementById('error').hidden,
      marked: [...document.querySelectorAll('#gutter .error-line')].map((e) => e.textContent),
    }));
    assert.deepEqual(shown, { message: '<string>:3: pen-width: 300 is not in 0..255', hidden: false, marked: ['3'] });
    assert.equal((await canvasPixels(page)).words[0], 0xff0000);
    await page.click('#error');
    const selected = await page.$eval('#script', (e) => e.value.slice(e.selectionStart, e.selectionEnd));
    assert.equal(selected, 'pen-width 300', 'a click on the message selects its line');
    assert.equal(await typeScript(page, 'size 4 4'), 'drawn');
    assert.equal(await page.$eval('#error', (e) => e.hidden), true);
  });

  test('a picture too large to show says so and keeps the print lines', async () => {
    assert.equal(await typeScript(page, 'size 8192 4096\nprint size'), 'drawn');
    const shown = await page.evaluate(() => [document.getElementById('status').textContent,
                                             document.getElementById('prints').textContent]);
    assert.deepEqual(shown, ['drawn 8192 x 4096: too large to show here, Download PNG has it', 'size 8192 4096']);
  });

  test('a long script runs in the worker: the page answers and the next edit wins', async () => {
    const long = ['size 2048 2048', 'pen-width 15'];
    for (let i = 0; i < 40000; ++i) long.push(`line ${i % 2048} 0 ${2047 - (i % 2048)} 2047`);
    await page.evaluate((text) => {
      const editor = document.getElementById('script');
      editor.value = text;
      editor.dispatchEvent(new Event('input'));
    }, long.join('\n'));
    await page.waitForFunction(() => document.body.dataset.state === 'drawing');
    assert.equal(await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done('frame')))), 'frame');
    assert.equal(await typeScript(page, 'size 3 2\nclear #00FF00'), 'drawn');
    assert.deepEqual((await canvasPixels(page)).words.slice(0, 6), new Uint32Array(6).fill(0x00ff00));
  });
});

describe('the package in the page', () => {
  test('pendril.js loads on the page thread too, draws the native pixels, and toImageData paints them', async () => {
    const script = examples.find((e) => e.name === 'hatched').script;
    const drawn = await page.evaluate(async (text) => {
      const { render } = await import('./pendril.js');
      const { surface } = render(text);
      const image = surface.toImageData();
      const canvas = new OffscreenCanvas(surface.width, surface.height);
      const context = canvas.getContext('2d');
      context.putImageData(image, 0, 0);
      const back = context.getImageData(0, 0, surface.width, surface.height).data;
      const result = { width: surface.width, height: surface.height, words: Array.from(surface.pixels),
                       isImageData: image instanceof ImageData,
                       canvas: Array.from({ length: back.length / 4 }, (_, i) =>
                         (back[4 * i] << 16) | (back[4 * i + 1] << 8) | back[4 * i + 2]) };
      surface.free();
      return result;
    }, script);
    const native = nativeRaw(script);
    assert.deepEqual([drawn.width, drawn.height], [native.width, native.height]);
    assert.equal(firstDifference(drawn.words.map((w) => w & 0xffffff), native.words), -1);
    assert.ok(drawn.isImageData, 'toImageData gives the page an ImageData');
    assert.equal(firstDifference(drawn.canvas, native.words), -1, 'and putImageData shows the pixels');
  });
});

describe('viewing', () => {
  test('zoom shows every pixel as an exact square block', async () => {
    // Neighbours of every colour, so that any blending or shifted block shows.
    const lines = ['size 23 17', 'clear #FFFFFF', 'pen-color #204080', 'pen-width 2', 'line 1 1 21 15'];
    for (let i = 0; i < 40; ++i)
      lines.push(`span ${(i * 7) % 23} ${(i * 5) % 17} ${(i * 7) % 23} #${((i * 2654435761) >>> 8 & 0xffffff).toString(16).padStart(6, '0')}`);
    const script = lines.join('\n');
    const native = nativeRaw(script);
    assert.equal(await typeScript(page, script), 'drawn');
    for (const zoom of [1, 2, 3, 5, 7, 8, 11, 16]) {
      await setZoom(page, zoom);
      const shown = await canvasPixels(page);
      assert.deepEqual([shown.width, shown.height], [23 * zoom, 17 * zoom]);
      const expected = new Uint32Array(shown.width * shown.height);
      for (let y = 0; y < shown.height; ++y)
        for (let x = 0; x < shown.width; ++x)
          expected[y * shown.width + x] = native.words[Math.floor(y / zoom) * 23 + Math.floor(x / zoom)];
      const at = firstDifference(shown.words, expected);
      assert.equal(at, -1, `zoom ${zoom}: canvas pixel (${at % shown.width}, ${Math.floor(at / shown.width)})`);
    }
    const box = await (await page.$('#picture')).boundingBox();
    await page.mouse.move(box.x + 5, box.y + 5);
    await page.keyboard.down('Control');
    await page.mouse.wheel({ deltaY: 100 });
    await page.keyboard.up('Control');
    assert.equal(await page.$eval('#picture', (c) => c.width), 23 * 15, 'Ctrl and the wheel zoom out one step');
  });

  test('the inspector names the pixel under the pointer', async () => {
    const script = 'size 12 10\nclear #FFFFFF\nspan 0 4 11 #123456\ndot 8 2';
    assert.equal(await typeScript(page, script), 'drawn');
    await setZoom(page, 8);
    const box = await (await page.$('#picture')).boundingBox();
    for (const [x, y, rgb] of [[5, 4, '0x123456'], [0, 0, '0xFFFFFF'], [8, 2, '0x000000'], [11, 9, '0xFFFFFF']]) {
      await page.mouse.move(box.x + x * 8 + 3.5, box.y + y * 8 + 6.5);
      const read = await page.evaluate(() => [document.getElementById('inspect-xy').textContent,
                                              document.getElementById('inspect-rgb').textContent]);
      assert.deepEqual(read, [`${x}, ${y}`, rgb]);
    }
  });

  test('the menu holds every example and the reference every command of --help', async () => {
    const options = await page.$$eval('#examples option', (list) => list.map((o) => o.value).filter(Boolean));
    assert.deepEqual(options, examples.map((e) => e.name));
    await page.select('#examples', 'arrows');
    assert.equal(await waitForDrawing(page), 'drawn');
    assert.equal(await page.$eval('#script', (e) => e.value), examples.find((e) => e.name === 'arrows').script);
    const help = execFileSync(renderer, ['--help'], { encoding: 'utf8' });
    const wanted = help.slice(help.indexOf('Commands')).split('\n').filter((l) => /^ {2}[a-z]/.test(l))
      .map((l) => l.trim().split(/ {2,}/)[0]);
    const listed = await page.$$eval('#reference td:first-child', (cells) => cells.map((c) => c.textContent));
    assert.deepEqual(listed, wanted);
  });
});

describe('sharing', () => {
  test('the address carries the script to a new page', async () => {
    const script = 'size 16 8\nclear #FFFFFF\n# shared: ünïcode too\nline 1 1 14 6';
    assert.equal(await typeScript(page, script), 'drawn');
    const link = await shareLink(page);
    assert.match(link, /#z=[A-Za-z0-9_-]+$/, 'deflated where the browser can');
    const plain = `${playground.url}#script=${Buffer.from(script).toString('base64url')}`;
    for (const address of [link, plain]) {
      const second = await openPage(playground, address);
      assert.equal(await second.$eval('#script', (e) => e.value), script);
      await setZoom(second, 1);
      assert.equal(firstDifference((await canvasPixels(second)).words, nativeRaw(script).words), -1);
      assert.deepEqual(second.problems, []);
      await second.close();
    }
  });

  test('a long example makes a short link', async () => {
    const script = examples.find((e) => e.name === 'patterns').script;
    assert.equal(await typeScript(page, script), 'drawn');
    const link = await shareLink(page);
    assert.ok(link.length < script.length / 2, `${link.length} characters for a script of ${script.length}`);
  });

  test('Download PNG saves the bytes of pendril-render -o at the zoom shown', async () => {
    const script = examples.find((e) => e.name === 'polygons').script;
    assert.equal(await typeScript(page, script), 'drawn');
    await setZoom(page, 2);
    const downloads = mkdtempSync(join(tmpdir(), 'pendril-download-'));
    try {
      const session = await page.createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await page.click('#download');
      const file = join(downloads, 'pendril.png');
      // Chromium writes a partial file under another name and renames it when complete.
      for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
      const expected = execFileSync(renderer, ['-o', '-', '--scale', '2', '-'], { input: script });
      assert.ok(readFileSync(file).equals(expected), 'the same PNG bytes');
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }
  });

  test('the page loaded nothing from elsewhere and reported no error', () => {
    assert.deepEqual(page.problems, []);
  });
});
