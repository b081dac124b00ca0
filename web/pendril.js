// SPDX-License-Identifier: MIT
// Pendril for JavaScript: the drawing unit compiled to WebAssembly, with the
// same pixels as the native library on every machine. An ES module with no
// dependencies; it loads its WebAssembly at import (top-level await), in Node
// (20 and later), in a browser page and in a module worker alike.
import createPendrilCore from './dist/pendril-core.mjs';

const wasmUrl = new URL('./dist/pendril-core.wasm', import.meta.url);
const inNode = typeof process === 'object' && typeof process.versions?.node === 'string';

async function compileWasm() {
  if (inNode) {
    const { readFile } = await import('node:fs/promises');
    return WebAssembly.compile(await readFile(wasmUrl));
  }
  const response = await fetch(wasmUrl);
  if (!response.ok) throw new Error(`pendril: cannot load ${wasmUrl}: HTTP ${response.status}`);
  return WebAssembly.compile(await response.arrayBuffer());
}

// The generated loader would fetch or read the file by its own rules, which
// differ between Node versions; handing it the compiled module keeps one path.
const compiled = await compileWasm();
const core = await createPendrilCore({
  instantiateWasm(imports, done) {
    WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled));
    return {};
  },
});

const memory = () => core.memory().buffer;
const decoder = new TextDecoder();
const encoder = new TextEncoder();
const littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;

// Limits of a surface, as pendril-render's.
export const MAX_SIDE = 65536;
export const MAX_PIXELS = 2 ** 28;

/** The version of the library, "MAJOR.MINOR.PATCH". */
export const version = takeText(core._pd_version());

// ---- arguments ---------------------------------------------------------

function describe(value) {
  if (value === null) return 'null';
  if (Array.isArray(value)) return 'an array';
  return typeof value === 'object' ? value.constructor?.name ?? 'an object' : `${typeof value} ${String(value)}`;
}

function integerIn(value, name, low, high) {
  if (typeof value !== 'number' || !Number.isInteger(value))
    throw new TypeError(`${name}: expected an integer, got ${describe(value)}`);
  if (value < low || value > high) throw new RangeError(`${name}: ${value} is not in ${low}..${high}`);
  return value;
}

const coordinate = (value, name) => integerIn(value, name, -(2 ** 31), 2 ** 31 - 1);
const byte = (value, name) => integerIn(value, name, 0, 255);
const side = (value, name) => integerIn(value, name, 0, MAX_SIDE);

// A colour: 0xRRGGBB, or [r, g, b] bytes.
function rgb(value, name) {
  if (Array.isArray(value)) {
    if (value.length !== 3) throw new TypeError(`${name}: expected [r, g, b], got ${value.length} values`);
    return (byte(value[0], `${name}[0]`) << 16) | (byte(value[1], `${name}[1]`) << 8) | byte(value[2], `${name}[2]`);
  }
  return integerIn(value, name, 0, 0xffffff);
}

function checkArea(width, height, name) {
  if (width * height > MAX_PIXELS)
    throw new RangeError(`${name}: ${width} x ${height} is more than ${MAX_PIXELS} pixels`);
}

// Integer rows of Width values from a typed array or an array of numbers, as
// an Int32Array, every value checked.
function coordinateRows(values, width, name) {
  if (values instanceof Int32Array) {
    if (values.length % width !== 0) throw new RangeError(`${name}: ${values.length} values are not rows of ${width}`);
    return values;
  }
  if (!ArrayBuffer.isView(values) && !Array.isArray(values))
    throw new TypeError(`${name}: expected an Int32Array or an array of numbers, got ${describe(values)}`);
  const flat = Array.isArray(values) && values.length > 0 && Array.isArray(values[0]) ? values.flat() : values;
  if (flat.length % width !== 0) throw new RangeError(`${name}: ${flat.length} values are not rows of ${width}`);
  const rows = new Int32Array(flat.length);
  for (let i = 0; i < flat.length; ++i) rows[i] = coordinate(typeof flat[i] === 'bigint' ? Number(flat[i]) : flat[i], `${name}[${i}]`);
  return rows;
}

function byteColumn(values, count, name) {
  if (!ArrayBuffer.isView(values) && !Array.isArray(values))
    throw new TypeError(`${name}: expected a Uint8Array or an array of numbers, got ${describe(values)}`);
  if (values.length !== count) throw new RangeError(`${name}: ${values.length} values for ${count} lines`);
  if (values instanceof Uint8Array) return values;
  const column = new Uint8Array(count);
  for (let i = 0; i < count; ++i) column[i] = byte(values[i], `${name}[${i}]`);
  return column;
}

// ---- memory of the module ----------------------------------------------

function takeBytes(blob) {
  if (!blob) throw new RangeError('pendril: out of memory');
  const bytes = new Uint8Array(memory(), core._pd_blob_data(blob), core._pd_blob_size(blob)).slice();
  core._pd_blob_free(blob);
  return bytes;
}

function takeText(blob) {
  return decoder.decode(takeBytes(blob));
}

// Runs use(pointer) with Bytes copied into module memory, freed afterwards.
function withCopy(bytes, use) {
  const pointer = core._pd_alloc(Math.max(bytes.byteLength, 1));
  if (!pointer) throw new RangeError('pendril: out of memory');
  try {
    new Uint8Array(memory(), pointer, bytes.byteLength).set(new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength));
    return use(pointer);
  } finally {
    core._pd_free(pointer);
  }
}

function withScratch(words, use) {
  const pointer = core._pd_alloc(words * 4);
  if (!pointer) throw new RangeError('pendril: out of memory');
  try {
    return use(pointer);
  } finally {
    core._pd_free(pointer);
  }
}

// Surfaces a program forgets are freed with their last view (a view holds
// its surface), so no view is left on the memory freed here.
const unreachable = new FinalizationRegistry((handle) => core._pd_surface_free(handle));

// The constructor's first argument when it wraps a handle of the module.
const adopting = Symbol('adopting');

// The view's hold on its surface: a view keeps the surface's memory alive.
const owner = Symbol('pendril surface');

// Property numbers of the module's pd_get and pd_set.
const P = {
  penWidth: 0, pattern: 1, patternBits: 2, lineEnds: 3, penColor: 4, colorTag: 5, fillColor: 6,
  fillPolygons: 7, hatch: 8, fillHatch: 9, hatchBackgroundSet: 10, hatchBackground: 11, penOffset: 12,
  patternLength: 13,
};

// ---- Surface -----------------------------------------------------------

/**
 * A 32-bit pixel surface that draws straight into its own rows. Pixel values
 * are 0x00RRGGBB (blue in the low byte); colours are given as 0xRRGGBB or
 * [r, g, b]. See pendril.d.ts for every member.
 */
export class Surface {
  #handle;
  #view = null;

  constructor(width = 10, height = 10, handle = undefined) {
    if (width === adopting) {
      this.#adopt(height, handle);
      return;
    }
    side(width, 'width');
    side(height, 'height');
    checkArea(width, height, 'Surface');
    this.#adopt(core._pd_surface_new(width, height), 'Surface');
  }

  // A surface around a handle the module returned (render, copy, decodePng).
  static #wrap(handle, what) {
    return new Surface(adopting, handle, what);
  }

  #adopt(handle, what) {
    if (!handle) throw new RangeError(`${what}: out of memory`);
    this.#handle = handle;
    unreachable.register(this, handle, this);
  }

  #live() {
    if (!this.#handle) throw new Error('pendril: this surface has been freed');
    return this.#handle;
  }

  static _handleOf(surface) {
    if (!(surface instanceof Surface)) throw new TypeError(`expected a pendril Surface, got ${describe(surface)}`);
    return surface.#live();
  }

  static _fromHandle(handle, what) {
    return Surface.#wrap(handle, what);
  }

  /** Frees the pixels now; the surface and its views are unusable after. */
  free() {
    if (!this.#handle) return;
    unreachable.unregister(this);
    core._pd_surface_free(this.#handle);
    this.#handle = 0;
    this.#view = null;
    core.detachViews();
  }

  get freed() { return this.#handle === 0; }

  get width() { return core._pd_width(this.#live()); }
  set width(value) { this.resize(value, this.height); }
  get height() { return core._pd_height(this.#live()); }
  set height(value) { this.resize(this.width, value); }
  get size() { return [this.width, this.height]; }

  /** Sets both sides, keeping the pixels both sizes share; new pixels are 0. */
  resize(width, height) {
    const handle = this.#live();
    side(width, 'width');
    side(height, 'height');
    checkArea(width, height, 'resize');
    if (width === core._pd_width(handle) && height === core._pd_height(handle)) return;
    const ok = core._pd_resize(handle, width, height);
    this.#view = null;
    core.detachViews();
    if (!ok) throw new RangeError(`resize: out of memory for ${width} x ${height}`);
  }

  /**
   * The pixels, top row first, as a Uint32Array on the surface's own memory.
   * A view is emptied (length 0) when this or any other surface is resized or
   * freed, or the module's memory grows; take `pixels` again after such a call.
   */
  get pixels() {
    const handle = this.#live();
    if (this.#view && this.#view.byteLength > 0) return this.#view;
    const count = core._pd_width(handle) * core._pd_height(handle);
    if (count === 0) return new Uint32Array(0);
    const view = new Uint32Array(memory(), core._pd_pixels(handle), count);
    Object.defineProperty(view, owner, { value: this });
    this.#view = view;
    return view;
  }

  /** The pixel at (x, y) as 0x00RRGGBB; RangeError outside the surface. */
  pixel(x, y) {
    const [w, h] = this.size;
    integerIn(x, 'x', 0, Math.max(w - 1, 0));
    integerIn(y, 'y', 0, Math.max(h - 1, 0));
    if (w === 0 || h === 0) throw new RangeError('pixel: the surface has no pixels');
    return this.pixels[y * w + x];
  }

  #get(p) { return core._pd_get(this.#live(), p) >>> 0; }
  #set(p, value) { core._pd_set(this.#live(), p, value); }

  get penWidth() { return this.#get(P.penWidth); }
  set penWidth(v) { this.#set(P.penWidth, byte(v, 'penWidth')); }
  get pattern() { return this.#get(P.pattern); }
  set pattern(v) { this.#set(P.pattern, byte(v, 'pattern')); }
  get patternBits() { return this.#get(P.patternBits); }
  get patternLength() { return this.#get(P.patternLength); }
  get penOffset() { return this.#get(P.penOffset); }
  get lineEnds() { return this.#get(P.lineEnds); }
  set lineEnds(v) { this.#set(P.lineEnds, byte(v, 'lineEnds')); }
  get penColor() { return this.#get(P.penColor); }
  set penColor(v) { this.#set(P.penColor, rgb(v, 'penColor')); }
  get colorTag() { return this.#get(P.colorTag); }
  set colorTag(v) { this.#set(P.colorTag, byte(v, 'colorTag')); }
  get fillColor() { return this.#get(P.fillColor); }
  set fillColor(v) { this.#set(P.fillColor, rgb(v, 'fillColor')); }
  get fillPolygons() { return this.#get(P.fillPolygons) !== 0; }
  set fillPolygons(v) {
    if (typeof v !== 'boolean') throw new TypeError(`fillPolygons: expected true or false, got ${describe(v)}`);
    this.#set(P.fillPolygons, v ? 1 : 0);
  }
  get hatch() { return this.#get(P.hatch); }
  set hatch(v) { this.#set(P.hatch, byte(v, 'hatch')); }
  get fillHatch() {
    const mode = this.#get(P.fillHatch);
    return mode === 0 ? null : mode;
  }
  set fillHatch(v) {
    if (v !== null && v !== 8 && v !== 24) throw new RangeError(`fillHatch: ${describe(v)} is not null, 8 or 24`);
    this.#set(P.fillHatch, v ?? 0);
  }
  get hatchBackground() { return this.#get(P.hatchBackgroundSet) ? this.#get(P.hatchBackground) : null; }
  set hatchBackground(v) {
    if (v === null) this.#set(P.hatchBackgroundSet, 0);
    else this.#set(P.hatchBackground, rgb(v, 'hatchBackground'));
  }
  get hatch8() { return this.#masks().slice(0, 8); }
  get hatch24() { return this.#masks().slice(8); }
  #masks() {
    const handle = this.#live();
    return withScratch(32, (p) => { core._pd_hatch_masks(handle, p); return Array.from(new Uint32Array(memory(), p, 32)); });
  }
  get drawRect() { return this.#rect(core._pd_draw_rect); }
  get clip() { return this.#rect(core._pd_clip_rect); }
  /** [left, top, right, bottom] narrows every drawing call, kept through resizes; null: the whole surface. */
  set clip(rect) {
    const handle = this.#live();
    if (rect === null) return core._pd_reset_clip_rect(handle);
    if (!Array.isArray(rect) || rect.length !== 4)
      throw new TypeError(`clip: expected [left, top, right, bottom] or null, got ${describe(rect)}`);
    const [l, t, r, b] = rect.map((v, i) => coordinate(v, `clip[${i}]`));
    core._pd_set_clip_rect(handle, l, t, r, b);
  }
  #rect(read) {
    const handle = this.#live();
    return withScratch(4, (p) => { read(handle, p); return Array.from(new Int32Array(memory(), p, 4)); });
  }

  dot(x, y) { core._pd_dot(this.#live(), coordinate(x, 'x'), coordinate(y, 'y')); }
  line(x1, y1, x2, y2) {
    core._pd_line(this.#live(), coordinate(x1, 'x1'), coordinate(y1, 'y1'), coordinate(x2, 'x2'), coordinate(y2, 'y2'));
  }
  plainLine(x1, y1, x2, y2) {
    core._pd_plain_line(this.#live(), coordinate(x1, 'x1'), coordinate(y1, 'y1'), coordinate(x2, 'x2'),
                        coordinate(y2, 'y2'));
  }
  span(x1, y, x2, color) {
    core._pd_span(this.#live(), coordinate(x1, 'x1'), coordinate(y, 'y'), coordinate(x2, 'x2'), rgb(color, 'color'));
  }
  clear(color = 0xffffff) { core._pd_clear(this.#live(), rgb(color, 'color')); }
  canvasLine(x1, y1, x2, y2, color) {
    core._pd_canvas_line(this.#live(), coordinate(x1, 'x1'), coordinate(y1, 'y1'), coordinate(x2, 'x2'),
                         coordinate(y2, 'y2'), rgb(color, 'color'));
  }

  /** Fills and outlines the polygon through points: [x, y] pairs or flat x, y values. */
  polygon(points) {
    const handle = this.#live();
    const rows = coordinateRows(points, 2, 'points');
    const count = rows.length / 2;
    if (count < 3 || count > 40) return;
    withCopy(rows, (p) => core._pd_polygon(handle, p, count));
  }

  /** Each polygon of a list, as polygon() would; each is checked before it is drawn. */
  polygons(list) {
    if (list === null || typeof list[Symbol.iterator] !== 'function')
      throw new TypeError(`polygons: expected a list of polygons, got ${describe(list)}`);
    for (const points of list) this.polygon(points);
  }

  /** N lines from 4N values x1, y1, x2, y2; penWidths (N bytes) sets the pen before each. */
  lines(coordinates, penWidths = undefined) {
    const handle = this.#live();
    const rows = coordinateRows(coordinates, 4, 'lines');
    const count = rows.length / 4;
    const widths = penWidths === undefined || penWidths === null ? null : byteColumn(penWidths, count, 'penWidths');
    if (count === 0) return;
    withCopy(rows, (p) => {
      if (!widths) return core._pd_lines(handle, p, count, 0);
      return withCopy(widths, (w) => core._pd_lines(handle, p, count, w));
    });
  }

  /** A pen stamp at each of N points given as 2N values x, y. */
  dots(points) {
    const handle = this.#live();
    const rows = coordinateRows(points, 2, 'points');
    if (rows.length === 0) return;
    withCopy(rows, (p) => core._pd_dots(handle, p, rows.length / 2));
  }

  /** An independent surface with a copy of every pixel and setting. */
  copy() { return Surface.#wrap(core._pd_surface_copy(this.#live()), 'copy'); }

  /** The surface as an 8-bit RGB PNG (each pixel a scale x scale block, 1..16). */
  png(scale = 1) {
    const handle = this.#live();
    integerIn(scale, 'scale', 1, 16);
    return withScratch(1, (failed) => {
      const bytes = takeBytes(core._pd_png(handle, scale, failed));
      if (new Uint8Array(memory(), failed, 1)[0]) throw new RangeError(`png: ${decoder.decode(bytes)}`);
      return bytes;
    });
  }

  /** The pixels as RGBA for a canvas: an ImageData where there is one, else {width, height, data}. */
  toImageData() {
    const [width, height] = this.size;
    const data = new Uint8ClampedArray(width * height * 4);
    const pixels = this.pixels;
    if (littleEndian) {
      const out = new Uint32Array(data.buffer);
      for (let i = 0; i < pixels.length; ++i) {
        const p = pixels[i];
        out[i] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
      }
    } else {
      for (let i = 0, j = 0; i < pixels.length; ++i, j += 4) {
        const p = pixels[i];
        data[j] = p >>> 16; data[j + 1] = p >>> 8; data[j + 2] = p; data[j + 3] = 255;
      }
    }
    if (typeof ImageData === 'function' && width > 0 && height > 0) return new ImageData(data, width, height);
    return { width, height, data, colorSpace: 'srgb' };
  }

  toString() { return this.#handle ? `<pendril.Surface ${this.width}x${this.height}>` : '<pendril.Surface freed>'; }
}

/** A new surface from PNG bytes; every pixel becomes 0x00RRGGBB. */
export function decodePng(bytes) {
  if (!(bytes instanceof Uint8Array)) throw new TypeError(`decodePng: expected a Uint8Array, got ${describe(bytes)}`);
  return withCopy(bytes, (p) => withScratch(1, (message) => {
    const handle = core._pd_decode_png(p, bytes.byteLength, message);
    if (!handle) throw new RangeError(`decodePng: ${takeText(new Uint32Array(memory(), message, 1)[0])}`);
    return Surface._fromHandle(handle, 'decodePng');
  }));
}

// ---- scripts -----------------------------------------------------------

/** A scene script that does not parse or cannot be drawn; `line` is its 1-based line (0: none). */
export class ScriptError extends Error {
  constructor(message, line) {
    super(message);
    this.name = 'ScriptError';
    this.line = line;
  }
}

/**
 * Runs a scene script as pendril-render does, on a new surface: returns
 * { surface, prints } (the print lines without newlines), or throws
 * ScriptError with pendril-render's message "NAME:LINE: fault".
 */
export function render(script, { name = '<string>' } = {}) {
  if (typeof script !== 'string') throw new TypeError(`render: expected a string, got ${describe(script)}`);
  if (typeof name !== 'string') throw new TypeError(`name: expected a string, got ${describe(name)}`);
  const text = encoder.encode(script);
  const nameBytes = encoder.encode(name);
  const run = withCopy(text, (t) => withCopy(nameBytes, (n) => core._pd_render(t, text.byteLength, n, nameBytes.byteLength)));
  if (!run) throw new RangeError('render: out of memory');
  const blobText = (blob) => decoder.decode(new Uint8Array(memory(), core._pd_blob_data(blob), core._pd_blob_size(blob)));
  try {
    const line = core._pd_run_error_line(run);
    if (line >= 0) throw new ScriptError(blobText(core._pd_run_error(run)), line);
    const printed = blobText(core._pd_run_prints(run));
    const surface = Surface._fromHandle(core._pd_run_surface(run), 'render');
    return { surface, prints: printed === '' ? [] : printed.slice(0, -1).split('\n') };
  } finally {
    core._pd_run_free(run);
  }
}

/** pendril-render's --help text: the options and every script command, one line each. */
export const usage = takeText(core._pd_usage());

/** The script commands from the --help text: [{ name, args, summary }]. */
export const commands = usage
  .slice(usage.indexOf('Commands, one a line'))
  .split('\n')
  .slice(1)
  .filter((line) => /^ {2}[a-z]/.test(line))
  .map((line) => {
    const [syntax, summary = ''] = line.trim().split(/ {2,}/);
    const [name, ...args] = syntax.split(' ');
    return { name, args: args.join(' '), summary };
  });

/** What `print` can print, from the --help text: ['size', 'clip', ...]. */
export const printItems = (/^ +WHAT:(.*)$/m.exec(usage)?.[1] ?? '').trim().split(/ +/).filter(Boolean);

// ---- comparison --------------------------------------------------------

const hex = (p) => `0x${p.toString(16).toUpperCase().padStart(8, '0')}`;

/**
 * How `actual` differs from `expected`, pixel words compared whole over the
 * larger area: { equal, sameSize, differing, first: {x, y} | null,
 * expectedPixel, actualPixel (null outside that surface), describe(), diff() }.
 */
export function compare(expected, actual) {
  const a = Surface._handleOf(expected);
  const b = Surface._handleOf(actual);
  const out = withScratch(11, (p) => { core._pd_compare(a, b, p); return Array.from(new Uint32Array(memory(), p, 11)); });
  const first = out[4] ? { x: out[5] | 0, y: out[6] | 0 } : null;
  const result = {
    equal: out[0] === 1,
    sameSize: out[1] === 1,
    differing: out[2] + out[3] * 2 ** 32,
    first,
    expectedPixel: out[7] ? out[9] : null,
    actualPixel: out[8] ? out[10] : null,
    describe() {
      if (this.equal) return '';
      const pixel = (p) => (p === null ? 'none' : hex(p));
      return `first differing pixel (${first.x}, ${first.y}): expected ${pixel(this.expectedPixel)}, got ${pixel(this.actualPixel)}`;
    },
    /** A picture: agreeing pixels faded toward white, differing ones red. */
    diff() {
      return Surface._fromHandle(core._pd_diff_picture(Surface._handleOf(expected), Surface._handleOf(actual)), 'diff');
    },
  };
  return result;
}
