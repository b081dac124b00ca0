# SPDX-License-Identifier: MIT
"""The shape methods draw what the renderer's shape commands draw, and refuse
malformed arguments by name."""

import numpy as np
import pytest

import pendril

SETUP = "size 90 70\nclear #FFFFFF\npen-width 3\npattern 4\nfill-color #80C0FF\n"


def surface():
    s = pendril.Surface(90, 70)
    s.clear(0xFFFFFF)
    s.pen_width = 3
    s.pattern = 4
    s.fill_color = 0x80C0FF
    return s


CASES = [
    ("rect 5 5 40 30", lambda s: s.rect(5, 5, 40, 30)),
    ("round-rect 2 2 60 40 9 6", lambda s: s.round_rect(2, 2, 60, 40, 9, 6)),
    ("fill-polygons off\nellipse 45 35 30 20", lambda s: s.ellipse(45, 35, 30, 20, fill=False)),
    ("outline off\nellipse 45 35 30 20", lambda s: s.ellipse(45, 35, 30, 20, outline=False)),
    ("line-ends 197\narc 45 35 25 15 90 -90", lambda s: (setattr(s, "line_ends", 197), s.arc(45, 35, 25, 15, 90, -90))),
    ("pie 45 35 20 20 300 60", lambda s: s.pie(45, 35, 20, 20, 300, 60)),
    ("chord 45 35 20 20 0 180", lambda s: s.chord(45, 35, 20, 20, 0, 180)),
    ("curve 0 69 30 0 60 69 89 0", lambda s: s.curve([(0, 69), (30, 0), (60, 69), (89, 0)])),
    ("curve 0 69 30 0 60 69", lambda s: s.curve(np.array([[0, 69], [30, 0], [60, 69]], dtype=np.int64))),
    ("polyline closed 1 1 40 60 80 5", lambda s: s.polyline([(1, 1), (40, 60), (80, 5)], closed=True)),
    ("clip 10 10 50 50\nrect 0 0 90 70", lambda s: (s.set_clip_rect(10, 10, 50, 50), s.rect(0, 0, 90, 70))),
    (
        "fill-rule evenodd\npath\nmove-to 5 5\nline-to 80 5\nline-to 80 60\nline-to 5 60\nclose\n"
        "move-to 20 20\nline-to 50 20\nline-to 50 40\nclose\nend",
        lambda s: s.path([[(5, 5), (80, 5), (80, 60), (5, 60)], [(20, 20), (50, 20), (50, 40)]], rule="evenodd"),
    ),
]


@pytest.mark.parametrize("script, call", CASES, ids=[c[0].split("\n")[-1].split()[0] for c in CASES])
def test_methods_draw_as_the_script_commands(script, call):
    expected, _ = pendril.render(SETUP + script + "\n")
    s = surface()
    call(s)
    assert np.array_equal(s.pixels, expected.pixels)


def test_clip_is_kept_through_resizes_and_reset():
    s = pendril.Surface(20, 10)
    s.set_clip_rect(5, 2, 100, 8)
    assert s.clip == (5, 2, 20, 8)
    s.width = 12
    assert s.clip == (5, 2, 12, 8)
    s.reset_clip_rect()
    assert s.clip == (0, 0, 12, 10)


@pytest.mark.parametrize(
    "call, error",
    [
        (lambda s: s.curve([(0, 0), (1, 1)]), ValueError),
        (lambda s: s.path([[(0, 0), (4, 0), (0, 4)]], rule="odd"), ValueError),
        (lambda s: s.ellipse(0, 0, 2**31, 3), OverflowError),
        (lambda s: s.arc(0, 0, 3, 3, 1.5, 2), TypeError),
        (lambda s: s.polyline([(0, 0, 1)]), ValueError),
    ],
)
def test_bad_arguments_raise(call, error):
    with pytest.raises(error):
        call(pendril.Surface(8, 8))


def test_direction_follows_the_degree_table():
    assert pendril.direction(0) == (1000000, 0)
    assert pendril.direction(90) == (0, 1000000)
    assert pendril.direction(-45) == (707107, -707107)
