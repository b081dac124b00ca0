// SPDX-License-Identifier: MIT
// Types of the pendril package (pendril.js).

/** A colour: 0xRRGGBB, or [r, g, b] with bytes 0..255. */
export type Color = number | readonly [number, number, number];

/** Coordinates as a flat list of integers or as [x, y] pairs. */
export type Points = Int32Array | readonly number[] | readonly (readonly [number, number])[];

/** [left, top, right, bottom]; right and bottom exclusive. */
export type Rect = [number, number, number, number];

/** What toImageData gives: the shape of the DOM's ImageData (and one, where there is a DOM). */
export interface RgbaImage {
  readonly width: number;
  readonly height: number;
  readonly data: Uint8ClampedArray;
}

export const version: string;
export const MAX_SIDE: 65536;
export const MAX_PIXELS: 268435456;

/** pendril-render's --help text. */
export const usage: string;
/** The script commands: name, argument names and a summary, from --help. */
export const commands: readonly { name: string; args: string; summary: string }[];
/** What the print command prints: size, clip, draw-rect, ... */
export const printItems: readonly string[];

/**
 * A 32-bit pixel surface that draws straight into its own rows. Pixel values
 * are 0x00RRGGBB (blue in the low byte). Wrong types throw TypeError, numbers
 * outside their argument's range RangeError (coordinates are signed 32-bit,
 * settings 0..255); inside them the unit's own clamping applies.
 */
export class Surface {
  /** width x height pixels (each 0..65536, at most 2^28 pixels), all 0x00000000. */
  constructor(width?: number, height?: number);

  width: number;
  height: number;
  readonly size: [number, number];
  /** Keeps the pixels both sizes share; new pixels are 0. Empties every pixels view. */
  resize(width: number, height: number): void;

  /**
   * The pixels, top row first, on the surface's own memory: writes through it
   * are pixels, drawing shows in it at once. The view is emptied (length 0,
   * never pointing elsewhere) when any surface is resized or freed or the
   * module's memory grows: take `pixels` again after such a call. A view keeps
   * its surface from being collected.
   */
  readonly pixels: Uint32Array;
  /** The pixel at (x, y); RangeError outside the surface. */
  pixel(x: number, y: number): number;

  /** 1..15 (set 0..255: 0 draws 1 wide, above 15 draws 15). */
  penWidth: number;
  /** Dash-dot pattern 0..15 (set 0..255: above 15 is solid, read back as 0). */
  pattern: number;
  readonly patternBits: number;
  readonly patternLength: number;
  readonly penOffset: number;
  /** Arrow heads: 0x40 at the start, 0x80 at the end, bits 0-1 size, 2-3 shape. */
  lineEnds: number;
  /** Set a colour; reads back the pixel value the pen stores (lowest blue bit: colorTag). */
  get penColor(): number;
  set penColor(color: Color);
  colorTag: number;
  get fillColor(): number;
  set fillColor(color: Color);
  fillPolygons: boolean;
  hatch: number;
  /** null (solid fill), 8 or 24: polygons filled through that hatch mask. */
  fillHatch: null | 8 | 24;
  /** Colour under clear mask bits, or null to leave those pixels. */
  get hatchBackground(): number | null;
  set hatchBackground(color: Color | null);
  readonly hatch8: number[];
  readonly hatch24: number[];
  readonly drawRect: Rect;
  /** The clip rectangle within the surface. Set [l, t, r, b] to narrow every drawing call to it
   * (kept and intersected again through resizes), or null for the whole surface. */
  get clip(): Rect;
  set clip(rect: Rect | null);

  dot(x: number, y: number): void;
  line(x1: number, y1: number, x2: number, y2: number): void;
  plainLine(x1: number, y1: number, x2: number, y2: number): void;
  span(x1: number, y: number, x2: number, color: Color): void;
  clear(color?: Color): void;
  canvasLine(x1: number, y1: number, x2: number, y2: number, color: Color): void;
  /** 3 to 40 points are filled and outlined; other counts draw nothing. */
  polygon(points: Points): void;
  polygons(list: Iterable<Points>): void;
  /** N lines from 4N values x1, y1, x2, y2; penWidths sets the pen before each line. */
  lines(coordinates: Int32Array | readonly number[] | readonly (readonly number[])[],
        penWidths?: Uint8Array | readonly number[] | null): void;
  dots(points: Points): void;

  copy(): Surface;
  /** Frees the pixels now: every method then throws, every view is empty. */
  free(): void;
  readonly freed: boolean;

  /** 8-bit RGB PNG bytes, the same bytes as the native library's; scale 1..16. */
  png(scale?: number): Uint8Array;
  /** RGBA for a canvas (alpha 255): an ImageData where the platform has one. */
  toImageData(): RgbaImage;
}

export function decodePng(bytes: Uint8Array): Surface;

export class ScriptError extends Error {
  /** The script line, 1-based; 0 for an error of no line. */
  readonly line: number;
}

/** Runs a scene script as pendril-render does; throws ScriptError "NAME:LINE: fault". */
export function render(script: string, options?: { name?: string }): { surface: Surface; prints: string[] };

export interface Comparison {
  readonly equal: boolean;
  readonly sameSize: boolean;
  readonly differing: number;
  readonly first: { x: number; y: number } | null;
  readonly expectedPixel: number | null;
  readonly actualPixel: number | null;
  /** "first differing pixel (3, 4): expected 0x00FFFFFF, got 0x00000000", or "". */
  describe(): string;
  /** Agreeing pixels faded toward white, differing ones red (0x00FF0000). */
  diff(): Surface;
}

export function compare(expected: Surface, actual: Surface): Comparison;
