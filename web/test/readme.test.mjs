// SPDX-License-Identifier: MIT
// The JavaScript examples of README.md and web/README.md run as written, and
// the values their comments show are the values they compute.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const web = fileURLToPath(new URL('..', import.meta.url));
const module = new URL('../pendril.js', import.meta.url).href;
const testing = new URL('../testing.js', import.meta.url).href;

// "expression;  // value" becomes an assertion that the expression is value.
function checked(line) {
  const match = /^(\s*)([^/]*?);\s*\/\/ (0x[0-9A-Fa-f]+|true|false|\d+|\[[^\]]*\])(:.*)?$/.exec(line);
  if (!match || /^\s*(const|let|s\.|try)/.test(match[2]) && !/^\s*s\.pixels/.test(match[2])) return line;
  return `${match[1]}assert.deepEqual(${match[2]}, ${match[3]});`;
}

for (const readme of [join(web, '..', 'README.md'), join(web, 'README.md')]) {
  test(`the JavaScript of ${readme.slice(web.length - 4)} runs and shows true values`, () => {
    const blocks = [...readFileSync(readme, 'utf8').matchAll(/```js\n([\s\S]*?)```/g)].map((m) => m[1]);
    assert.ok(blocks.length > 0);
    const dir = mkdtempSync(join(tmpdir(), 'pendril-readme-'));
    try {
      for (const [i, block] of blocks.entries()) {
        const code = "import assert from 'node:assert/strict';\n" +
          block.replaceAll("from 'pendril'", `from '${module}'`).replaceAll("from 'pendril/testing'", `from '${testing}'`)
            .split('\n').map(checked).join('\n');
        const file = join(dir, `example-${i}.mjs`);
        writeFileSync(file, code);
        // Golden files: written by a first run, compared by a second.
        for (const update of ['1', '0'])
          execFileSync(process.execPath, [file], { stdio: 'pipe', env: { ...process.env, PENDRIL_UPDATE_GOLDEN: update } });
      }
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
}
