# SPDX-License-Identifier: MIT
"""changed_rect covers what the calls changed, and matches the script's print line."""

import numpy as np

import pendril


def test_changed_rect_covers_the_changed_pixels_of_each_call():
    s = pendril.Surface(40, 30)
    assert s.changed_rect == (0, 0, 40, 30)
    calls = [
        lambda: s.line(5, 5, 30, 12),
        lambda: s.polygon([(2, 20), (15, 25), (8, 28)]),
        lambda: s.span(-4, 3, 6, 0x123456),
        lambda: s.dots(np.array([[35, 2], [38, 28]])),
        lambda: s.clear(0x00FF00),
    ]
    for call in calls:
        s.pixels[:] = 0xABCDEF
        s.reset_changed_rect()
        assert s.changed_rect == (0, 0, 0, 0)
        call()
        rows, columns = np.nonzero(s.pixels != 0xABCDEF)
        left, top, right, bottom = s.changed_rect
        assert left <= columns.min() and right > columns.max() and top <= rows.min() and bottom > rows.max()


def test_the_script_prints_the_same_rectangle():
    s = pendril.Surface(40, 30)
    s.pen_width = 3
    s.reset_changed_rect()
    s.line(5, 5, 30, 12)
    _, prints = pendril.render("size 40 30\npen-width 3\nreset-changed-rect\nline 5 5 30 12\nprint changed-rect\n")
    assert prints == ["changed-rect %d %d %d %d" % s.changed_rect] == ["changed-rect 4 4 32 14"]
