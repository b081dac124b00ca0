// SPDX-License-Identifier: MIT
// The Surface API: settings, argument checks, drawing against the renderer's
// own script of the same calls, batches against single calls, and what a
// pixels view does when its memory moves.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { Surface, compare, render } from '../pendril.js';

const script = (lines) => render(lines.join('\n')).surface;

describe('settings', () => {
  // [property, value set, value read back]
  const cases = [
    ['penWidth', 3, 3], ['penWidth', 0, 1], ['penWidth', 200, 15],
    ['pattern', 7, 7], ['pattern', 99, 0],
    ['lineEnds', 0xc5, 0xc5],
    ['penColor', 0x203060, 0x203060], ['penColor', [255, 255, 255], 0xfffffe],
    ['fillColor', [1, 2, 3], 0x010203],
    ['fillPolygons', false, false],
    ['hatch', 5, 5], ['hatch', 200, 200],
    ['fillHatch', 8, 8], ['fillHatch', 24, 24], ['fillHatch', null, null],
    ['hatchBackground', 0x123456, 0x123456], ['hatchBackground', null, null],
  ];
  for (const [name, value, back] of cases) {
    test(`${name} = ${JSON.stringify(value)} reads ${JSON.stringify(back)}`, () => {
      const s = new Surface(4, 4);
      s[name] = value;
      assert.deepEqual(s[name], back);
    });
  }

  test('clip narrows drawing, follows resizes, and null restores the whole surface', () => {
    const s = new Surface(10, 10);
    s.clear(0xffffff);
    s.clip = [2, 3, 50, 6];
    assert.deepEqual(s.clip, [2, 3, 10, 6]);
    s.span(0, 4, 9, 0x00ff00);
    s.penWidth = 15;
    s.dot(5, 5);
    const inside = (i) => i % 10 >= 2 && Math.floor(i / 10) >= 3 && Math.floor(i / 10) < 6;
    assert.ok(Array.from(s.pixels).every((p, i) => inside(i) ? p === 0 || p === 0x00ff00 : p === 0xffffff));
    assert.equal(s.pixel(2, 3), 0);
    s.resize(40, 40);
    assert.deepEqual(s.clip, [2, 3, 40, 6]);
    s.clip = null;
    assert.deepEqual(s.clip, [0, 0, 40, 40]);
    assert.throws(() => { s.clip = [0, 0, 1]; }, TypeError);
  });

  test('colorTag goes into the next pen colour', () => {
    const s = new Surface(2, 2);
    s.colorTag = 1;
    s.penColor = 0x000000;
    assert.equal(s.penColor, 0x000001);
  });

  test('state reads as the renderer prints it', () => {
    const { surface, prints } = render('size 30 20\npen-width 4\npattern 3\nhatch 2\nline 2 3 25 14\n' +
                                       'print draw-rect\nprint pattern\nprint hatch\nprint size');
    const [l, t, r, b] = surface.drawRect;
    assert.equal(prints[0], `draw-rect ${l} ${t} ${r} ${b}`);
    assert.match(prints[1], new RegExp(`^pattern 0x${surface.patternBits.toString(16).toUpperCase().padStart(2, '0')} length ${surface.patternLength} `));
    const h8 = surface.hatch8.map((v) => v.toString(16).toUpperCase().padStart(2, '0')).join(' ');
    assert.ok(prints[2].startsWith(`hatch 2 h8 ${h8} h24 `));
    assert.deepEqual(surface.clip, [0, 0, 30, 20]);
  });
});

describe('argument checks', () => {
  // [call, error class, message part]
  const cases = [
    [(s) => s.line(0, 0, 1.5, 0), TypeError, 'x2: expected an integer'],
    [(s) => s.line('0', 0, 1, 0), TypeError, 'x1: expected an integer'],
    [(s) => s.dot(2 ** 31, 0), RangeError, 'x: 2147483648 is not in'],
    [(s) => { s.penWidth = 256; }, RangeError, 'penWidth: 256 is not in 0..255'],
    [(s) => { s.penColor = 0x1000000; }, RangeError, 'penColor'],
    [(s) => { s.fillColor = [1, 2]; }, TypeError, 'expected [r, g, b]'],
    [(s) => { s.fillColor = [1, 2, 300]; }, RangeError, 'fillColor[2]: 300'],
    [(s) => { s.fillPolygons = 1; }, TypeError, 'expected true or false'],
    [(s) => { s.fillHatch = 16; }, RangeError, 'not null, 8 or 24'],
    [(s) => s.resize(65537, 1), RangeError, 'width: 65537'],
    [(s) => s.resize(65536, 8192), RangeError, 'more than 268435456 pixels'],
    [(s) => s.lines(new Int32Array(6)), RangeError, 'not rows of 4'],
    [(s) => s.lines([0, 0, 1, 1], [1, 2]), RangeError, '2 values for 1 lines'],
    [(s) => s.lines([[0, 0, 1, 2 ** 40]]), RangeError, 'lines[3]'],
    [(s) => s.polygon('abc'), TypeError, 'points: expected'],
    [(s) => s.png(0), RangeError, 'scale: 0 is not in 1..16'],
    [(s) => s.pixel(4, 0), RangeError, 'x: 4 is not in 0..3'],
  ];
  for (const [call, kind, part] of cases) {
    test(`${call.toString().replace(/^\(s\) => /, '')} throws ${kind.name}`, () => {
      const s = new Surface(4, 4);
      const before = Array.from(s.pixels);
      assert.throws(() => call(s), (e) => e instanceof kind && e.message.includes(part));
      assert.deepEqual(Array.from(s.pixels), before, 'a refused call draws nothing');
    });
  }
});

describe('drawing', () => {
  test('every operation draws what the same script line draws', () => {
    const s = new Surface(64, 40);
    s.clear(0xfafafa);
    s.canvasLine(0, 20, 64, 20, 0xf0f0ff);
    s.penColor = 0x204080;
    s.penWidth = 3;
    s.pattern = 2;
    s.lineEnds = 0xc5;
    s.line(4, 4, 60, 30);
    s.lineEnds = 0;
    s.plainLine(60, 2, 2, 38);
    s.dot(10, 30);
    s.span(5, 35, 50, 0x00ff00);
    s.fillColor = 0x808080;
    s.fillHatch = 8;
    s.hatch = 3;
    s.polygon([[30, 5], [55, 12], [40, 35], [20, 25]]);
    const expected = script(['size 64 40', 'clear #FAFAFA', 'canvas-line #F0F0FF 0 20 64 20', 'pen-color #204080',
                             'pen-width 3', 'pattern 2', 'line-ends 0xC5', 'line 4 4 60 30', 'line-ends 0',
                             'plain-line 60 2 2 38', 'dot 10 30', 'span 5 35 50 #00FF00', 'fill-color #808080',
                             'fill-hatch 8', 'hatch 3', 'polygon 30 5 55 12 40 35 20 25']);
    const c = compare(expected, s);
    assert.ok(c.equal, c.describe());
    assert.ok(s.pixels.some((p) => p === 0x204080), 'the pen drew');
  });

  test('batches draw as the calls one by one', () => {
    let seed = 7;
    const next = (n) => { seed = (seed * 1664525 + 1013904223) >>> 0; return (seed >>> 8) % n; };
    const coordinates = new Int32Array(400).map(() => next(140) - 20);
    const widths = new Uint8Array(100).map(() => next(16));
    const points = new Int32Array(60).map(() => next(100));
    const polygons = [[10, 10, 90, 20, 50, 80], Int32Array.from([5, 5, 95, 5, 95, 95, 5, 95]), [1, 1, 2, 2]];
    const batch = new Surface(100, 100);
    const single = new Surface(100, 100);
    batch.lines(coordinates, widths);
    batch.dots(points);
    batch.polygons(polygons);
    for (let i = 0; i < 100; ++i) {
      single.penWidth = widths[i];
      single.line(...coordinates.subarray(4 * i, 4 * i + 4));
    }
    for (let i = 0; i < 30; ++i) single.dot(points[2 * i], points[2 * i + 1]);
    for (const p of polygons) single.polygon(p);
    assert.ok(compare(single, batch).equal, compare(single, batch).describe());
    assert.equal(batch.penWidth, single.penWidth);
  });

  test('lines far outside the surface and huge coordinates stay clipped', () => {
    const s = new Surface(16, 16);
    s.penWidth = 15;
    s.lines([[-(2 ** 31), -(2 ** 31), 2 ** 31 - 1, 2 ** 31 - 1], [2 ** 31 - 1, 0, -(2 ** 31), 15]]);
    assert.equal(s.pixels.length, 256);
  });

  test('copy is independent of its source', () => {
    const s = new Surface(8, 8);
    s.penWidth = 2;
    const c = s.copy();
    s.penColor = 0xff0000;
    s.dot(3, 3);
    assert.equal(c.penWidth, 2);
    assert.ok(c.pixels.every((p) => p === 0));
    assert.ok(!compare(s, c).equal);
  });
});

describe('pixels view', () => {
  test('writes through the view are pixels and drawing shows in it', () => {
    const s = new Surface(5, 3);
    const view = s.pixels;
    assert.equal(view.length, 15);
    view[2 * 5 + 4] = 0x00abcdef;
    assert.equal(s.pixel(4, 2), 0x00abcdef);
    s.span(0, 0, 4, 0x112233);
    assert.deepEqual(Array.from(view.subarray(0, 5)), Array(5).fill(0x112233));
    assert.equal(s.pixels, view, 'the same view while its memory stays');
  });

  // What empties a view taken before it: [what, action on (surface, other)]
  const movers = [
    ['a resize of its surface', (s) => s.resize(9, 9)],
    ['a width change', (s) => { s.width = 4; }],
    ['freeing its surface', (s) => s.free()],
    ['a resize of another surface', (s, other) => other.resize(3, 3)],
    ['freeing another surface', (s, other) => other.free()],
    ['growth of the module memory', () => { const big = new Surface(8192, 8192); big.free(); }],
  ];
  for (const [what, move] of movers) {
    test(`${what} empties it, never leaves it on moved memory`, () => {
      const s = new Surface(6, 6);
      const other = new Surface(2, 2);
      const view = s.pixels;
      move(s, other);
      assert.equal(view.length, 0);
      assert.equal(view[0], undefined);
      assert.throws(() => view.fill(1), TypeError);
      if (!s.freed) {
        assert.equal(s.pixels.length, s.width * s.height, 'a new view has the new size');
        assert.ok(s.pixels.every((p) => p === 0));
      }
    });
  }

  test('resize keeps the shared area and zeroes the new pixels', () => {
    const s = new Surface(3, 2);
    s.clear(0xffffff);
    s.resize(4, 3);
    assert.deepEqual(Array.from(s.pixels), [0xffffff, 0xffffff, 0xffffff, 0, 0xffffff, 0xffffff, 0xffffff, 0, 0, 0, 0, 0]);
    s.resize(0, 3);
    assert.equal(s.pixels.length, 0);
  });

  test('a freed surface refuses every call', () => {
    const s = new Surface(2, 2);
    s.free();
    s.free();
    assert.ok(s.freed);
    for (const call of [() => s.pixels, () => s.line(0, 0, 1, 1), () => s.width, () => s.png(), () => compare(s, s)])
      assert.throws(call, /freed/);
  });
});

describe('images', () => {
  test('toImageData is RGBA with opaque alpha', () => {
    const s = new Surface(2, 1);
    s.pixels.set([0x00112233, 0xff445566]);
    const image = s.toImageData();
    assert.equal(image.width, 2);
    assert.deepEqual(Array.from(image.data), [0x11, 0x22, 0x33, 255, 0x44, 0x55, 0x66, 255]);
  });
});
