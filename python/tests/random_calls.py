# SPDX-License-Identifier: MIT
"""A fuzz loop over the Python interface: random calls with random arguments
(extreme numbers, wrong types, arrays of any dtype, shape and layout, scripts
cut and mutated) on a few live surfaces, some over caller arrays, with pixel
views held across calls. Every call must either succeed or raise one of the
documented exceptions; anything else, or a crash, is a fault. Run under the
sanitizer build to catch memory errors:

    python3 python/tests/random_calls.py [SEED] [CALLS]
"""

import pathlib
import random
import sys
import warnings

import numpy as np

import pendril

ALLOWED = (TypeError, ValueError, OverflowError, BufferError, pendril.ImageError)

NUMBERS = [0, 1, -1, 2, 7, 15, 16, 255, 256, 65535, 65536, 65537, 2**31 - 1, -(2**31), 2**31, -(2**31) - 1,
           2**63, 2**64, -(2**70), 0xFFFFFF, 0x1000000]
ODD_VALUES = [None, 1.5, "3", b"x", True, (1, 2, 3), (1, 2), [0, 0, 0], np.int64(3), np.uint8(200), np.float32(2.0),
              object()]
DTYPES = [np.int8, np.uint8, np.int16, np.int32, np.uint32, np.int64, np.uint64, np.float64, bool, ">i4", object]


def number(rng):
    if rng.random() < 0.6:
        return rng.randint(-40, 80)
    return rng.choice(NUMBERS)


def anything(rng):
    return number(rng) if rng.random() < 0.7 else rng.choice(ODD_VALUES)


def color(rng):
    roll = rng.random()
    if roll < 0.5:
        return rng.randint(0, 0xFFFFFF)
    if roll < 0.8:
        return tuple(rng.randint(-1, 256) for _ in range(rng.choice([3, 3, 3, 2, 4])))
    return anything(rng)


def array(rng, columns):
    rows = rng.choice([0, 1, 2, 5, 40, 41])
    shape = rng.choice([(rows, columns), (rows, columns), (rows,), (rows, columns + 1), (rows, columns, 1)])
    values = np.array([[number(rng) for _ in range(int(np.prod(shape[1:], dtype=int)) or 1)] for _ in range(rows)],
                      dtype=object)
    dtype = rng.choice(DTYPES)
    try:
        with warnings.catch_warnings():  # out-of-range values wrap: any integers will do
            warnings.simplefilter("ignore")
            result = values.astype(dtype).reshape(shape) if rows else np.zeros(shape, dtype)
    except (OverflowError, ValueError, TypeError):
        result = np.zeros(shape, np.int64)
    if rng.random() < 0.3 and result.ndim == 2 and result.shape[0] > 1:
        result = result[::-1]
    return result if rng.random() < 0.8 else result.tolist()


def caller_array(rng):
    h, w = rng.randint(1, 30), rng.randint(1, 30)
    base = np.zeros((h * 2, w + 4), rng.choice([np.uint32, np.uint32, np.int32]))
    step = rng.choice([1, 2, -1, -2])
    return base[::step, rng.randint(0, 2):][:h, :w]


def script(rng, scenes):
    text = rng.choice(scenes)
    lines = text.splitlines()
    for _ in range(rng.randint(0, 3)):
        if not lines:
            break
        i = rng.randrange(len(lines))
        words = lines[i].split()
        if words:
            words[rng.randrange(len(words))] = str(anything(rng))
        lines[i] = " ".join(words)
    return "\n".join(lines)


def operations(rng, scenes, surfaces, views, tmp):
    s = rng.choice(surfaces)
    return [
        lambda: s.line(anything(rng), anything(rng), anything(rng), anything(rng)),
        lambda: s.plain_line(number(rng), number(rng), number(rng), number(rng)),
        lambda: s.dot(anything(rng), anything(rng)),
        lambda: s.span(number(rng), number(rng), number(rng), color(rng)),
        lambda: s.polygon(array(rng, 2)),
        lambda: s.polygons([array(rng, 2) for _ in range(rng.randint(0, 3))]),
        lambda: s.lines(array(rng, 4)),
        lambda: s.lines(array(rng, 4), pen_widths=np.ravel(array(rng, 1)) if rng.random() < 0.5 else anything(rng)),
        lambda: s.dots(array(rng, 2)),
        lambda: s.clear(color(rng)),
        lambda: s.canvas_line(number(rng), number(rng), number(rng), number(rng), color(rng)),
        lambda: setattr(s, rng.choice(["pen_width", "pattern", "line_ends", "hatch", "color_tag"]), anything(rng)),
        lambda: setattr(s, rng.choice(["pen_color", "fill_color"]), color(rng)),
        lambda: setattr(s, "fill_polygons", rng.choice([True, False, 1, None])),
        lambda: setattr(s, "fill_hatch", rng.choice([None, 8, 24, 0, 16, "8", 2**40])),
        lambda: setattr(s, "hatch_background", None if rng.random() < 0.3 else color(rng)),
        lambda: s.resize(rng.choice([0, 1, 3, 17, 64, -1, 70000]), rng.choice([0, 1, 3, 17, 64, -1])),
        lambda: setattr(s, rng.choice(["width", "height"]), anything(rng)),
        lambda: views.append(s.pixels),
        lambda: views.pop(rng.randrange(len(views))) if views else None,
        lambda: views[rng.randrange(len(views))].__setitem__((Ellipsis,), rng.randint(0, 2**32 - 1)) if views else None,
        lambda: s.rgb(),
        lambda: surfaces.append(s.copy()),
        lambda: surfaces.append(pendril.Surface.over(caller_array(rng))),
        lambda: surfaces.append(pendril.render(script(rng, scenes))[0]),
        lambda: pendril.decode_png(s.png(scale=rng.choice([1, 2, 0, 17]))),
        lambda: pendril.decode_png(s.png()[: rng.randint(0, 80)]),
        lambda: pendril.compare(s, rng.choice(surfaces)).diff(),
        lambda: s.save_png(tmp / "fuzz.png"),
    ]


def run(seed, calls, tmp):
    rng = random.Random(seed)
    scenes = [p.read_text() for p in sorted(pathlib.Path(__file__).resolve().parents[2].glob("examples/*.scene"))]
    scenes += ["size 20 20\nline 0 0 19 19\nprint pen", "polygon 1 1 9 1 5 8\nprint hatch", "size 0 5\ndot 1 1"]
    surfaces = [pendril.Surface(32, 24)]
    views = []
    for _ in range(calls):
        ops = operations(rng, scenes, surfaces, views, tmp)
        try:
            rng.choice(ops)()
        except ALLOWED:
            pass
        del surfaces[:-6], views[:-8]  # a few live ones at a time keep the calls quick
        for v in views:  # every live view still addresses its memory
            int(v.sum()) if v.size else None


if __name__ == "__main__":
    import tempfile

    with tempfile.TemporaryDirectory() as folder:
        run(int(sys.argv[1]) if len(sys.argv) > 1 else 1, int(sys.argv[2]) if len(sys.argv) > 2 else 100000,
            pathlib.Path(folder))
