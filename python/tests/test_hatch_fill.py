# SPDX-License-Identifier: MIT
"""Polygons filled through the hatch masks: each covered pixel follows its
mask bit, anchored to the surface."""

import numpy as np
import pytest

import pendril


def mask_of(s, size):
    """Which pixels of the surface the mask's set bits cover."""
    rows = s.hatch8 if size == 8 else s.hatch24
    y, x = np.mgrid[0 : s.height, 0 : s.width]
    bits = np.array(rows, np.int64)[y % size]
    return (bits >> (size - 1 - x % size)) & 1 == 1


@pytest.mark.parametrize("kind", [1, 6, 13])
@pytest.mark.parametrize("size", [8, 24])
@pytest.mark.parametrize("background", [None, 0x00FF00])
def test_hatched_fill_follows_the_mask(kind, size, background):
    s = pendril.Surface(60, 50)
    s.clear(0x101010)
    s.hatch, s.fill_hatch, s.hatch_background = kind, size, background
    s.fill_color = 0xFFFFFF
    s.polygon([(2, 3), (57, 3), (57, 46), (2, 46)])
    inside = np.zeros((50, 60), bool)
    inside[4:46, 3:57] = True  # within the outline the pen draws on the edges
    expected = np.where(mask_of(s, size), 0xFFFFFF, 0x101010 if background is None else background)
    assert np.array_equal(s.pixels[inside], expected[inside])


def test_hatch_settings_read_back():
    s = pendril.Surface()
    assert (s.fill_hatch, s.hatch_background) == (None, None)
    s.fill_hatch, s.hatch_background = 24, (1, 2, 3)
    assert (s.fill_hatch, s.hatch_background) == (24, 0x010203)
    s.fill_hatch, s.hatch_background = None, None
    assert (s.fill_hatch, s.hatch_background) == (None, None)


@pytest.mark.parametrize(
    "name, value, exception, message",
    [
        ("fill_hatch", 16, ValueError, "fill_hatch: 16 is not None, 8 or 24"),
        ("fill_hatch", "8", TypeError, "fill_hatch: expected an integer"),
        ("fill_hatch", 300, OverflowError, "fill_hatch: 300 is not in 0..255"),
        ("hatch_background", 0x1000000, ValueError, "hatch_background: 0x1000000 is not a colour"),
    ],
)
def test_bad_hatch_settings(name, value, exception, message):
    with pytest.raises(exception, match="^" + message.replace("(", r"\(")):
        setattr(pendril.Surface(), name, value)
