# SPDX-License-Identifier: MIT
"""Surfaces over a caller's numpy array: drawing lands in the array without
a copy, in any row layout the unit can address; the array is kept alive."""

import gc

import numpy as np
import pytest

import pendril


def reference_picture(surface):
    surface.clear(0xFFFFFF)
    surface.pen_width = 3
    surface.pattern = 2
    surface.line(-3, 1, 30, 17)
    surface.polygon([(2, 2), (20, 4), (8, 15)])
    return surface


LAYOUTS = [
    ("c-contiguous", lambda: np.zeros((18, 26), np.uint32)),
    ("bottom-up", lambda: np.zeros((18, 26), np.uint32)[::-1]),
    ("padded rows", lambda: np.zeros((18, 40), np.uint32)[:, 5:31]),
    ("every other row", lambda: np.zeros((36, 26), np.uint32)[::2]),
    ("bottom-up padded", lambda: np.zeros((36, 30), np.uint32)[::-2, 2:28]),
]


@pytest.mark.parametrize("make", [m for _, m in LAYOUTS], ids=[n for n, _ in LAYOUTS])
def test_drawing_lands_in_the_array_as_on_an_own_surface(make):
    array = make()
    s = pendril.Surface.over(array)
    assert not s.owns_pixels and s.size == (26, 18)
    reference_picture(s)
    assert np.array_equal(array, reference_picture(pendril.Surface(26, 18)).pixels)
    assert np.shares_memory(s.pixels, array) and np.array_equal(s.pixels, array)


def test_padding_and_skipped_rows_stay_as_they_were():
    base = np.full((20, 40), 0xABCDEF, np.uint32)
    array = base[::-2, 3:30]
    s = pendril.Surface.over(array)
    s.clear(0)
    s.line(0, 0, 100, 100)
    s.span(-10, 4, 100, 0x123456)
    expected = np.full(base.shape, 0xABCDEF, np.uint32)
    expected[::-2, 3:30] = s.pixels.copy()
    assert np.array_equal(base, expected)


def test_writes_to_the_array_are_seen_by_the_surface():
    array = np.zeros((4, 5), np.uint32)
    s = pendril.Surface.over(array)
    array[2, 3] = 0x00FF00
    assert s.rgb()[2, 3].tolist() == [0, 255, 0]


def test_the_surface_keeps_the_array_alive():
    s = pendril.Surface.over(np.zeros((3, 4), np.uint32))
    gc.collect()
    s.clear(0x0F0F0F)
    assert (s.pixels == 0x0F0F0F).all()


def test_a_size_change_moves_to_memory_of_its_own():
    array = np.zeros((3, 4), np.uint32)
    s = pendril.Surface.over(array)
    s.clear(0x111111)
    s.resize(6, 3)
    assert s.owns_pixels and not np.shares_memory(s.pixels, array)
    s.clear(0x222222)
    assert (array == 0x111111).all()


def test_a_copy_owns_its_pixels():
    array = np.zeros((3, 4), np.uint32)
    s = pendril.Surface.over(array)
    s.pen_width = 5
    c = s.copy()
    assert c.owns_pixels and c.pen_width == 5
    c.clear(0x333333)
    assert not array.any()


@pytest.mark.parametrize(
    "array, exception, message",
    [
        (np.zeros((3, 4), np.int32), ValueError, "array: expected dtype uint32"),
        (np.zeros((3, 4), ">u4"), ValueError, "array: expected dtype uint32"),
        (np.zeros(12, np.uint32), ValueError, "array: expected shape (height, width)"),
        (np.zeros((2, 3, 4), np.uint32), ValueError, "array: expected shape (height, width)"),
        (np.zeros((0, 4), np.uint32), ValueError, "array: shape (0, 4) is not a surface"),
        (np.zeros((4, 3), np.uint32).T, ValueError, "array: the pixels of a row must be adjacent"),
        (np.zeros((3, 8), np.uint32)[:, ::2], ValueError, "array: the pixels of a row must be adjacent"),
        (np.broadcast_to(np.zeros(4, np.uint32), (3, 4)), ValueError, "array: is read-only"),
        (np.lib.stride_tricks.as_strided(np.zeros(16, np.uint32), (3, 4), (8, 4)), ValueError,
         "array: rows must be 4-byte aligned and not overlap"),
        (np.frombuffer(bytearray(53), np.uint32, 12, 1).reshape(3, 4), ValueError,
         "array: rows must be 4-byte aligned"),
        ([[0, 0], [0, 0]], TypeError, "array: expected a numpy array"),
    ],
)
def test_arrays_the_unit_cannot_draw_into_are_refused(array, exception, message):
    with pytest.raises(exception) as caught:
        pendril.Surface.over(array)
    assert str(caught.value).startswith(message)
