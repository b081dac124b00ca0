# SPDX-License-Identifier: MIT
"""DrawingWarning: said where the unit does not draw as asked, pixels as without it."""

import warnings

import numpy as np
import pytest

import pendril

RING = [(0, 0), (20, 0), (20, 20), (0, 20), (0, 0)]


@pytest.mark.parametrize(
    "points, fill, message",
    [
        (RING, True, r"polygon: the last point repeats the first, \(0, 0\) \(a closed ring\)"),
        ([(0, 0), (20, 0), (0, 20), (20, 20)], True, r"edge 2 \(points 2-3\) and edge 4 \(points 4-1\) cross"),
        ([(0, 0), (5, 5)], True, "a polygon of 2 points draws nothing"),
        ([(i, i % 3) for i in range(41)], False, "a polygon of 41 points draws nothing"),
    ],
)
def test_polygon_warns_and_draws_as_without(points, fill, message):
    warned, quiet = pendril.Surface(24, 24), pendril.Surface(24, 24)
    for s in (warned, quiet):
        s.fill_polygons = fill
    with pytest.warns(pendril.DrawingWarning, match=message):
        warned.polygon(points)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        quiet.polygon(points)
    assert np.array_equal(warned.pixels, quiet.pixels)


def test_polygons_that_fill_or_are_meant_as_outlines_are_quiet():
    s = pendril.Surface(24, 24)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        s.polygon(RING[:-1])
        s.fill_polygons = False
        s.polygon(RING)
        s.polygons([RING, [(1, 1), (9, 1), (1, 9), (9, 9)]])


def test_a_filter_makes_them_errors_and_the_batch_names_its_polygon():
    s = pendril.Surface(24, 24)
    with warnings.catch_warnings():
        warnings.simplefilter("error", pendril.DrawingWarning)
        with pytest.raises(pendril.DrawingWarning, match=r"polygons\[1\]: the last point repeats the first"):
            s.polygons([RING[:-1], RING])


def test_render_warns_with_the_script_line():
    with pytest.warns(pendril.DrawingWarning, match=r"^scene\.txt:3: polygon: points 2 and 4 are the same"):
        pendril.render("size 20 20\n# a fan\npolygon 0 0 9 0 5 5 9 0 3 9\n", name="scene.txt")
    with pytest.warns(pendril.DrawingWarning, match="the script has no commands"):
        surface, prints = pendril.render("# nothing\n")
    assert surface.size == (10, 10) and prints == []
    assert issubclass(pendril.DrawingWarning, UserWarning)
