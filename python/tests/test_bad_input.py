# SPDX-License-Identifier: MIT
"""Bad arguments raise TypeError, OverflowError or ValueError naming the
argument, and change nothing."""

import numpy as np
import pytest

import pendril

BIG = 2**31

CASES = [
    # (call, exception, message start)
    (lambda s: s.line(1.5, 0, 0, 0), TypeError, "x1: expected an integer, got float"),
    (lambda s: s.line(0, "0", 0, 0), TypeError, "y1: expected an integer, got str"),
    (lambda s: s.dot(True, 0), TypeError, "x: expected an integer, got bool"),
    (lambda s: s.plain_line(0, 0, BIG, 0), OverflowError, "x2: 2147483648 is not in"),
    (lambda s: s.dot(0, -BIG - 1), OverflowError, "y: -2147483649 is not in"),
    (lambda s: s.span(0, 2**70, 1, 0), OverflowError, "y: "),
    (lambda s: setattr(s, "pen_width", 256), OverflowError, "pen_width: 256 is not in 0..255"),
    (lambda s: setattr(s, "pattern", -1), OverflowError, "pattern: -1 is not in 0..255"),
    (lambda s: setattr(s, "line_ends", 300), OverflowError, "line_ends: "),
    (lambda s: setattr(s, "hatch", 1000), OverflowError, "hatch: "),
    (lambda s: setattr(s, "color_tag", 256), OverflowError, "color_tag: "),
    (lambda s: setattr(s, "pen_width", 2.0), TypeError, "pen_width: expected an integer"),
    (lambda s: setattr(s, "fill_polygons", 1), TypeError, "fill_polygons: expected True or False"),
    (lambda s: setattr(s, "pen_color", 0x1000000), ValueError, "pen_color: 0x1000000 is not a colour"),
    (lambda s: setattr(s, "fill_color", -1), ValueError, "fill_color: -0x1 is not a colour"),
    (lambda s: setattr(s, "fill_color", (1, 2)), ValueError, "fill_color: a colour tuple has 3 parts"),
    (lambda s: setattr(s, "pen_color", (0, 256, 0)), OverflowError, "pen_color green: 256 is not in 0..255"),
    (lambda s: setattr(s, "pen_color", "#FF0000"), TypeError, "pen_color: expected a colour"),
    (lambda s: s.clear(1.0), TypeError, "color: expected a colour"),
    (lambda s: s.span(0, 0, 1, None), TypeError, "color: expected a colour"),
    (lambda s: setattr(s, "width", -1), OverflowError, "width: -1 is not in 0..65536"),
    (lambda s: setattr(s, "height", 65537), OverflowError, "height: 65537 is not in 0..65536"),
    (lambda s: s.resize(65536, 65536), ValueError, "resize: 65536 x 65536 is more than 268435456 pixels"),
    (lambda s: pendril.Surface(10, "10"), TypeError, "height: expected an integer"),
    (lambda s: s.lines(np.zeros((3, 3), int)), ValueError, "lines: expected shape (N, 4), got (3, 3)"),
    (lambda s: s.lines(np.zeros(4, int)), ValueError, "lines: expected shape (N, 4), got (4,)"),
    (lambda s: s.lines(np.zeros((2, 4))), ValueError, "lines: expected an integer array, got dtype float64"),
    (lambda s: s.lines(np.zeros((2, 4), bool)), ValueError, "lines: expected an integer array, got dtype bool"),
    (lambda s: s.lines([[0, 0, BIG, 0]]), OverflowError, "lines: 2147483648 is not in"),
    (lambda s: s.lines(np.array([[0, 0, 0, 2**64 - 1]], np.uint64)), OverflowError, "lines: "),
    (lambda s: s.lines(np.zeros((2, 4), int), pen_widths=[1]), ValueError, "pen_widths: expected shape (2,)"),
    (lambda s: s.lines(np.zeros((1, 4), int), pen_widths=[256]), OverflowError, "pen_widths: 256 is not in"),
    (lambda s: s.lines(np.zeros((1, 4), int), pen_widths=[1.0]), ValueError, "pen_widths: expected an integer"),
    (lambda s: s.lines("0 0 1 1"), ValueError, "lines: expected an integer array"),
    (lambda s: s.dots(np.zeros((2, 3), int)), ValueError, "points: expected shape (N, 2), got (2, 3)"),
    (lambda s: s.polygon([(0, 0), (1, 1), (2,)]), ValueError, "points: "),
    (lambda s: s.polygon(np.zeros((3, 2), np.float32)), ValueError, "points: expected an integer array"),
    (lambda s: s.polygons([np.zeros((3, 3), int)]), ValueError, "polygons: expected shape (N, 2), got (3, 3)"),
    (lambda s: s.polygons(5), TypeError, ""),
    # The batch is checked whole first: the good polygons before the bad one stay undrawn.
    (lambda s: s.polygons([[(0, 0), (7, 0), (0, 7)]] * 2 + [np.zeros((3, 3), int)]), ValueError,
     "polygons: expected shape (N, 2), got (3, 3)"),
    (lambda s: s.polygons(iter([[(0, 0), (7, 0), (0, 7)], [(0, 0), (1, 1), (2,)]])), ValueError, "polygons: "),
    (lambda s: pendril.render("size 1 1\n# \ud800"), ValueError, "text: the text cannot be encoded as UTF-8"),
    (lambda s: pendril.render("size 1 1", name="\udc80"), ValueError, "name: the text cannot be encoded as UTF-8"),
]


@pytest.mark.parametrize("call, exception, message", CASES)
def test_bad_input_raises_and_names_the_argument(call, exception, message):
    s = pendril.Surface(8, 8)
    s.clear(0x445566)
    before = s.pixels.copy()
    state = (s.size, s.pen_width, s.pattern, s.line_ends, s.hatch, s.color_tag, s.pen_color, s.fill_color)
    with pytest.raises(exception) as caught:
        call(s)
    assert str(caught.value).startswith(message)
    assert (s.size, s.pen_width, s.pattern, s.line_ends, s.hatch, s.color_tag, s.pen_color, s.fill_color) == state
    assert (s.pixels == before).all()


@pytest.mark.parametrize("value", [-(2**31), 2**31 - 1, np.int64(-(2**31)), np.uint16(65535)])
def test_every_coordinate_of_the_range_is_accepted(value):
    s = pendril.Surface(8, 8)
    s.line(value, value, 3, 3)
    s.plain_line(value, 0, 0, value)
    s.dot(value, value)
    s.span(value, 3, value, 0xFFFFFF)
    s.polygon([(value, 0), (0, value), (value, value)])
    s.lines(np.array([[value, value, -int(value) - 1, 0]], dtype=np.int64))
