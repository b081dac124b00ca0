// SPDX-License-Identifier: MIT
// Runs the native and the WebAssembly workload-times in alternating rounds
// (the order swapped every round) and prints a Markdown table: each build's
// median ns per primitive, and the median of the per-round ratios with their
// lowest and highest.
//   node web/bench/rounds.mjs NATIVE WASM.cjs ROUNDS [FILTER]
import { execFileSync } from 'node:child_process';

const [native, wasm, roundsText = '5', filter = ''] = process.argv.slice(2);
const rounds = Number(roundsText);
const run = (command, args) => {
  const times = new Map();
  for (const line of execFileSync(command, [...args, filter], { encoding: 'utf8' }).trim().split('\n')) {
    const [name, ns] = line.split(' ');
    times.set(name, Number(ns));
  }
  return times;
};
const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

const results = [];  // per round: { native, wasm }
for (let r = 0; r < rounds; ++r) {
  const order = r % 2 === 0 ? ['native', 'wasm'] : ['wasm', 'native'];
  const round = {};
  for (const which of order) round[which] = which === 'native' ? run(native, []) : run(process.execPath, [wasm]);
  results.push(round);
  process.stderr.write(`round ${r + 1}/${rounds} done\n`);
}
console.log(`| workload | native ns/primitive | wasm ns/primitive | wasm / native (lowest..highest of ${rounds} rounds) |`);
console.log('|---|---:|---:|---:|');
for (const name of results[0].native.keys()) {
  const n = results.map((r) => r.native.get(name));
  const w = results.map((r) => r.wasm.get(name));
  const ratios = results.map((r) => r.wasm.get(name) / r.native.get(name));
  const fmt = (x) => x.toFixed(x < 100 ? 1 : 0);
  console.log(`| ${name} | ${fmt(median(n))} | ${fmt(median(w))} | ${median(ratios).toFixed(2)} ` +
              `(${Math.min(...ratios).toFixed(2)}..${Math.max(...ratios).toFixed(2)}) |`);
}
