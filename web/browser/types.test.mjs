// SPDX-License-Identifier: MIT
// The package's TypeScript declarations compile under strict settings and
// type a real program (types/usage.ts), refusing the misuses it marks.
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

test('pendril.d.ts types a strict TypeScript program', () => {
  const tsc = fileURLToPath(new URL('./node_modules/typescript/bin/tsc', import.meta.url));
  const project = fileURLToPath(new URL('./types/tsconfig.json', import.meta.url));
  execFileSync(process.execPath, [tsc, '-p', project], { stdio: 'pipe' });
});
