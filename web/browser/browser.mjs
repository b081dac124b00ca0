// SPDX-License-Identifier: MIT
// Headless Chromium on the built playground: the browser is Debian's (or the
// one PENDRIL_CHROMIUM or PATH names), driven by puppeteer-core; the page is
// served from a fresh build on the loopback address.
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

export const web = dirname(dirname(fileURLToPath(import.meta.url)));
export const root = dirname(web);

function findChromium() {
  if (process.env.PENDRIL_CHROMIUM) return process.env.PENDRIL_CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(folder, name), constants.X_OK);
        return join(folder, name);
      } catch { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH: install it (scripts/install-deps.sh browser) or set PENDRIL_CHROMIUM');
}

// The flags that keep Chromium off the network it cannot reach here; the
// sandbox is given up only when running as root, where Chromium refuses it.
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--hide-scrollbars', '--font-render-hinting=none'];

export async function startPlayground({ width = 1400, height = 860 } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'pendril-playground-'));
  execFileSync(process.execPath, [join(web, 'playground', 'build.mjs'), join(folder, 'site')], { stdio: 'ignore' });
  const server = await serve(join(folder, 'site'), 0);
  const profile = join(folder, 'profile');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args: [...flags, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    defaultViewport: { width, height, deviceScaleFactor: 1 },
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    folder,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// Opens the page and waits for its first drawing.
export async function openPage(playground, address = playground.url) {
  const page = await playground.browser.newPage();
  const problems = [];
  // Everything the page loads comes from its own folder.
  page.on('request', (request) => {
    const address = request.url();
    if (!address.startsWith(playground.url) && !/^(data|blob):/.test(address)) problems.push(`loaded ${address}`);
  });
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.goto(address);
  await waitForDrawing(page);
  page.problems = problems;
  return page;
}

// Waits until the page has drawn (or refused) the script in its editor.
export async function waitForDrawing(page) {
  await page.waitForFunction(() => ['drawn', 'error'].includes(document.body.dataset.state), { timeout: 20000 });
  return page.evaluate(() => document.body.dataset.state);
}

// Replaces the editor's text as a paste would (one input event), then waits.
export async function typeScript(page, script) {
  await page.click('#script');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.sendCharacter(script);
  return waitForDrawing(page);
}

export async function setZoom(page, zoom) {
  await page.evaluate((z) => {
    const input = document.getElementById('zoom');
    input.value = String(z);
    input.dispatchEvent(new Event('input'));
  }, zoom);
}

// The canvas as 0x00RRGGBB words (alpha dropped) with its size.
export async function canvasPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return { width: canvas.width, height: canvas.height, data: Array.from(image.data) };
  });
  const words = new Uint32Array(width * height);
  for (let i = 0; i < words.length; ++i)
    words[i] = ((data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2]) >>> 0;
  return { width, height, words, opaque: data.every((v, i) => i % 4 !== 3 || v === 255) };
}
