// SPDX-License-Identifier: MIT
// The npm package as users get it: `npm pack` gives a tarball that installs
// into an empty project offline and draws there; its declarations name every
// export and every Surface member.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as pendril from '../pendril.js';

const web = fileURLToPath(new URL('..', import.meta.url));
const npm = (args, cwd) => execFileSync('npm', [...args, '--offline', '--no-audit', '--no-fund', '--loglevel=error'],
                                        { cwd, encoding: 'utf8' });

test('npm pack installs into an empty project offline and works there', () => {
  const dir = mkdtempSync(join(tmpdir(), 'pendril-pack-'));
  try {
    const tarball = npm(['pack', '--pack-destination', dir], web).trim().split('\n').pop();
    const listing = execFileSync('tar', ['-tzf', join(dir, tarball)], { encoding: 'utf8' }).split('\n');
    for (const file of ['package/pendril.js', 'package/pendril.d.ts', 'package/testing.js', 'package/testing.d.ts',
                        'package/dist/pendril-core.wasm'])
      assert.ok(listing.includes(file), `${file} in ${tarball}`);
    assert.ok(!listing.some((f) => f.includes('/test/') || f.includes('playground')), 'only the library is packed');
    const project = join(dir, 'project');
    execFileSync('mkdir', [project]);
    writeFileSync(join(project, 'package.json'), JSON.stringify({ name: 'empty', private: true, type: 'module' }));
    npm(['install', join(dir, tarball)], project);
    writeFileSync(join(project, 'draw.js'), [
      "import { Surface, render, compare } from 'pendril';",
      "import { assertSameImage } from 'pendril/testing';",
      'const s = new Surface(20, 8); s.clear(); s.penWidth = 3; s.line(2, 4, 17, 4);',
      "const r = render('size 20 8\\nclear #FFFFFF\\npen-width 3\\nline 2 4 17 4\\nprint size');",
      'console.log(compare(s, r.surface).equal, r.prints[0], s.png().length > 0);',
      "assertSameImage(s, 'golden.png', { update: true }); assertSameImage(r.surface, 'golden.png');",
    ].join('\n'));
    assert.equal(execFileSync(process.execPath, ['draw.js'], { cwd: project, encoding: 'utf8' }), 'true size 20 8 true\n');
    const installed = JSON.parse(readFileSync(join(project, 'node_modules', 'pendril', 'package.json'), 'utf8'));
    assert.deepEqual(installed.dependencies ?? {}, {}, 'no run-time dependencies');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the package has the library\'s version', () => {
  assert.equal(JSON.parse(readFileSync(join(web, 'package.json'), 'utf8')).version, pendril.version);
});

test('the declarations name every export and every Surface member', () => {
  const types = readFileSync(join(web, 'pendril.d.ts'), 'utf8');
  for (const name of Object.keys(pendril))
    assert.match(types, new RegExp(`export (const|function|class) ${name}\\b`), `export ${name}`);
  const surfaceTypes = types.slice(types.indexOf('export class Surface'), types.indexOf('export function decodePng'));
  const members = Object.getOwnPropertyNames(pendril.Surface.prototype)
    .filter((m) => m !== 'constructor' && m !== 'toString' && !m.startsWith('_'));
  for (const m of members) assert.match(surfaceTypes, new RegExp(`\\n  (readonly |get |set )?${m}\\b`), `Surface.${m}`);
});
