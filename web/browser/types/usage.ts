// SPDX-License-Identifier: MIT
// A TypeScript program written against pendril.d.ts: it must type-check as
// it is, and each line marked @ts-expect-error must be refused.
import { Surface, ScriptError, compare, decodePng, render, commands, version, type Comparison, type RgbaImage } from 'pendril';

import { assertSameImage } from 'pendril/testing';

// Node's console, declared here: the program needs no DOM and no @types/node.
declare const console: { log(...values: unknown[]): void };
declare class URL { constructor(address: string); readonly href: string; readonly protocol: string; }

const s: Surface = new Surface(32, 16);
s.penWidth = 3;
s.penColor = [32, 48, 96];
s.fillColor = 0x808080;
s.fillHatch = 8;
s.hatchBackground = null;
s.clip = [0, 0, 16, 16];
s.clip = null;
const [left, top, right, bottom]: [number, number, number, number] = s.clip;
s.line(left, top, right, bottom);
s.lines(new Int32Array([0, 0, 31, 15]), new Uint8Array([5]));
s.polygon([[1, 1], [30, 2], [15, 14]]);
s.polygons([new Int32Array([1, 1, 5, 1, 3, 4])]);
s.dots([[2, 2]]);
const word: number = s.pixels[0];
const png: Uint8Array = s.png(2);
const back: Surface = decodePng(png);
const result: Comparison = compare(s, back);
const equal: boolean = result.equal;
const first: { x: number; y: number } | null = result.first;
const { surface, prints }: { surface: Surface; prints: string[] } = render('size 4 4', { name: 'x.txt' });
try {
  render('bogus');
} catch (e) {
  if (e instanceof ScriptError) console.log(e.line, e.message);
}
const names: string[] = commands.map((c) => c.name);
const v: string = version;
const image: RgbaImage = s.toImageData();
console.log(word, equal, first, surface.size, prints, names, v, image.data.length);

assertSameImage(s, 'golden.png', { update: true });
assertSameImage(s, new URL('file:///tmp/golden.png'));
// @ts-expect-error: the golden file is a path or a URL
assertSameImage(s, 42);

// @ts-expect-error: a colour is a number or three bytes
s.penColor = 'red';
// @ts-expect-error: fillHatch is null, 8 or 24
s.fillHatch = 16;
// @ts-expect-error: drawRect is read-only
s.drawRect = [0, 0, 1, 1];
// @ts-expect-error: line takes four coordinates
s.line(0, 0, 1);
// @ts-expect-error: render takes script text
render(42);
