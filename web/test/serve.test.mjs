// SPDX-License-Identifier: MIT
// serve.mjs, the playground's server: the loopback address only, the files of
// its folder and nothing outside, with the types a browser needs for modules
// and WebAssembly.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../serve.mjs';

let dir;
let server;
let port;
before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'pendril-serve-'));
  mkdirSync(join(dir, 'site', 'dist'), { recursive: true });
  writeFileSync(join(dir, 'site', 'index.html'), '<!DOCTYPE html>');
  writeFileSync(join(dir, 'site', 'dist', 'm.wasm'), new Uint8Array([0, 97, 115, 109]));
  writeFileSync(join(dir, 'site', 'a.js'), 'export {};');
  writeFileSync(join(dir, 'secret.txt'), 'outside');
  server = await serve(join(dir, 'site'), 0);
  port = server.address().port;
});
after(async () => {
  await new Promise((done) => server.close(done));
  rmSync(dir, { recursive: true, force: true });
});

// A raw request, so that paths reach the server as written.
function get(path, method = 'GET') {
  return new Promise((done, fail) => {
    const r = request({ host: '127.0.0.1', port, path, method }, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => done({ status: response.statusCode, type: response.headers['content-type'], body }));
    });
    r.on('error', fail);
    r.end();
  });
}

test('listens on the loopback address only', () => {
  assert.equal(server.address().address, '127.0.0.1');
});

// [path, method, status, type or body part]
const cases = [
  ['/', 'GET', 200, 'text/html'],
  ['/dist/m.wasm', 'GET', 200, 'application/wasm'],
  ['/a.js', 'GET', 200, 'text/javascript'],
  ['/a.js', 'HEAD', 200, 'text/javascript'],
  ['/../secret.txt', 'GET', 404, null],
  ['/%2e%2e/secret.txt', 'GET', 404, null],
  ['/dist/../../secret.txt', 'GET', 404, null],
  ['/dist', 'GET', 404, null],
  ['/missing.js', 'GET', 404, null],
  ['/%E0%A4%A', 'GET', 400, null],
  ['/a.js', 'POST', 405, null],
];
for (const [path, method, status, type] of cases) {
  test(`${method} ${path} answers ${status}`, async () => {
    const answer = await get(path, method);
    assert.equal(answer.status, status);
    if (type) assert.ok(answer.type.startsWith(type), answer.type);
    assert.ok(!answer.body.includes('outside'));
  });
}
