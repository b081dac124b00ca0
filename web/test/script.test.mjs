// SPDX-License-Identifier: MIT
// render(): the renderer's parser and runner, its print lines and its errors
// at their line; compare() and PNG bytes.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ScriptError, Surface, commands, compare, decodePng, printItems, render, usage, version } from '../pendril.js';

describe('render', () => {
  test('returns the picture and the print lines in order', () => {
    const { surface, prints } = render('# a comment\r\nsize 40 12\n\npen-width 3\nline 5 6 35 6   # x\nprint draw-rect\nprint size\n');
    assert.deepEqual(surface.size, [40, 12]);
    assert.deepEqual(prints, ['draw-rect 2 3 38 9', 'size 40 12']);
    assert.equal(surface.pixel(20, 6), 0);
  });

  test('a script without prints gives no lines, an empty one the new surface', () => {
    assert.deepEqual(render('size 3 3').prints, []);
    const { surface } = render('');
    assert.deepEqual(surface.size, [10, 10]);
  });

  // [script, line, message]
  const errors = [
    ['size 4 4\npen-width 300', 2, '<string>:2: pen-width: 300 is not in 0..255'],
    ['Line 0 0 1 1', 1, 'did you mean "line"?'],
    ['size 4 4\n\n\nline 0 0 1', 4, '<string>:4: line:'],
    ['clear #12345', 1, '<string>:1: clear:'],
    ['size 65536 65536', 1, 'is over 2^28'],
  ];
  for (const [text, line, part] of errors) {
    test(`${JSON.stringify(text)} fails at line ${line}`, () => {
      assert.throws(() => render(text), (e) => e instanceof ScriptError && e instanceof Error && e.line === line &&
                                                  e.message.includes(part));
    });
  }

  test('the error names the script as given', () => {
    assert.throws(() => render('bogus', { name: 'scene.txt' }), /^ScriptError: scene\.txt:1: unknown command "bogus"/);
    assert.throws(() => render(42), TypeError);
  });

  test('the command list is the renderer\'s --help', () => {
    assert.match(usage, /^usage: pendril-render/);
    assert.match(version, /^\d+\.\d+\.\d+$/);
    const names = commands.map((c) => c.name);
    for (const name of ['size', 'line', 'polygon', 'fill-hatch', 'print']) assert.ok(names.includes(name), name);
    assert.equal(commands.find((c) => c.name === 'line').args, 'X1 Y1 X2 Y2');
    // text-box measures the text that follows it
    for (const item of printItems) {
      const script = item === 'text-box' ? 'print text-box "Ab"' : `print ${item}`;
      assert.equal(render(script).prints.length, 1, item);
    }
    assert.ok(printItems.includes('draw-rect') && printItems.includes('hatch'));
  });
});

describe('compare', () => {
  test('equal surfaces, a differing pixel, a differing size', () => {
    const a = render('size 5 4\nclear #FFFFFF').surface;
    const b = a.copy();
    assert.ok(compare(a, b).equal);
    assert.equal(compare(a, b).describe(), '');
    b.span(2, 3, 3, 0x000000);
    const c = compare(a, b);
    assert.deepEqual([c.equal, c.sameSize, c.differing, c.first], [false, true, 2, { x: 2, y: 3 }]);
    assert.equal(c.describe(), 'first differing pixel (2, 3): expected 0x00FFFFFF, got 0x00000000');
    const diff = c.diff();
    assert.equal(diff.pixel(2, 3), 0xff0000);
    assert.notEqual(diff.pixel(0, 0), 0xff0000);
    const wider = new Surface(6, 4);
    const d = compare(new Surface(5, 4), wider);
    assert.deepEqual([d.sameSize, d.differing, d.first, d.expectedPixel, d.actualPixel], [false, 4, { x: 5, y: 0 }, null, 0]);
    assert.throws(() => compare(a, {}), TypeError);
  });
});

describe('PNG', () => {
  test('round trip, scale, and a surface without pixels', () => {
    const { surface } = render('size 7 5\nclear #102030\npen-color #FF8000\nline 0 0 6 4');
    const back = decodePng(surface.png());
    assert.ok(compare(surface, back).equal);
    const big = decodePng(surface.png(3));
    assert.deepEqual(big.size, [21, 15]);
    assert.equal(big.pixel(20, 14), surface.pixel(6, 4));
    assert.throws(() => new Surface(0, 3).png(), /a PNG needs pixels/);
    assert.throws(() => decodePng(new Uint8Array([1, 2, 3])), RangeError);
  });
});
