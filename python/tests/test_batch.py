# SPDX-License-Identifier: MIT
"""lines, dots and polygons draw exactly what the calls one by one draw,
whatever integer layout the array has."""

import numpy as np
import pytest

import pendril


def surface_for_batch():
    s = pendril.Surface(96, 80)
    s.clear(0xFFFFFF)
    s.pen_color = 0x203040
    s.fill_color = 0xC08040
    return s


def random_lines(seed, count=300):
    rng = np.random.default_rng(seed)
    return rng.integers(-40, 140, size=(count, 4))


@pytest.mark.parametrize(
    "layout",
    [
        lambda a: a.astype(np.int32),
        lambda a: a.astype(np.int64),
        lambda a: a.astype(np.int16),
        lambda a: np.asfortranarray(a.astype(np.int32)),
        lambda a: np.repeat(a.astype(np.int32), 2, axis=1)[:, ::2],  # strided columns
        lambda a: a[::-1][::-1].astype(np.int64)[::1],
        lambda a: a.tolist(),
    ],
    ids=["int32", "int64", "int16", "fortran", "strided", "reversed-view", "list"],
)
@pytest.mark.parametrize("pattern, line_ends", [(0, 0), (5, 0), (0, 0xC5), (11, 0x4A)])
def test_lines_draw_as_line_one_by_one(layout, pattern, line_ends):
    coordinates = random_lines(pattern * 7 + line_ends)
    one_by_one, batch = surface_for_batch(), surface_for_batch()
    for s in (one_by_one, batch):
        s.pen_width, s.pattern, s.line_ends = 3, pattern, line_ends
    for x1, y1, x2, y2 in coordinates.tolist():
        one_by_one.line(x1, y1, x2, y2)
    batch.lines(layout(coordinates))
    assert np.array_equal(batch.pixels, one_by_one.pixels)
    assert batch.draw_rect == one_by_one.draw_rect


def test_lines_with_a_pen_width_each():
    coordinates = random_lines(9)
    widths = np.random.default_rng(10).integers(0, 40, size=len(coordinates))
    one_by_one, batch = surface_for_batch(), surface_for_batch()
    for (x1, y1, x2, y2), w in zip(coordinates.tolist(), widths.tolist()):
        one_by_one.pen_width = w
        one_by_one.line(x1, y1, x2, y2)
    batch.lines(coordinates, pen_widths=widths)
    assert np.array_equal(batch.pixels, one_by_one.pixels)
    assert batch.pen_width == one_by_one.pen_width == min(max(int(widths[-1]), 1), 15)


def test_dots_draw_as_dot_one_by_one():
    points = np.random.default_rng(11).integers(-10, 100, size=(200, 2))
    one_by_one, batch = surface_for_batch(), surface_for_batch()
    for s in (one_by_one, batch):
        s.pen_width = 4
    for x, y in points.tolist():
        one_by_one.dot(x, y)
    batch.dots(points.astype(np.int16))
    assert np.array_equal(batch.pixels, one_by_one.pixels)


def test_polygons_draw_as_polygon_one_by_one():
    rng = np.random.default_rng(12)
    # Counts the unit draws nothing for (0, 2, 41) among those it fills.
    shapes = [rng.integers(-20, 110, size=(k, 2)) for k in (3, 0, 4, 2, 7, 40, 41, 12, 3)]
    one_by_one, batch = surface_for_batch(), surface_for_batch()
    for shape in shapes:
        one_by_one.polygon(shape.tolist())
    batch.polygons(shape.astype(np.int32) for shape in shapes)
    assert np.array_equal(batch.pixels, one_by_one.pixels)
    assert (batch.pixels == 0xC08040).any()


def test_a_polygon_of_more_than_40_points_draws_nothing():
    s = surface_for_batch()
    s.polygon([(x % 60, 10 + x // 60) for x in range(41)])
    assert (s.pixels == 0xFFFFFF).all()


@pytest.mark.parametrize("empty", [[], np.zeros((0, 4), np.int32), np.zeros((0, 4))])
def test_empty_batches_draw_nothing(empty):
    s = surface_for_batch()
    s.lines(empty)
    s.dots([])
    s.polygons([])
    s.polygon([])
    assert (s.pixels == 0xFFFFFF).all()
