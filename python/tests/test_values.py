# SPDX-License-Identifier: MIT
"""A surface as a value: numpy.asarray, ==, pickle."""

import pickle

import numpy as np
import pytest

import pendril


def _drawn():
    s = pendril.Surface(20, 12)
    s.clear(0xFFFFFF)
    s.color_tag = 0x11
    s.pen_color = 0x203040
    s.pen_width = 3
    s.pattern = "dash2-gap2"
    s.line_ends = pendril.line_ends(end=True, shape=1)
    s.fill_color = 0x405060
    s.fill_polygons = False
    s.hatch = "grid"
    s.fill_hatch = 24
    s.hatch_background = 0x010203
    s.line(2, 6, 17, 6)
    s.pixels[0, 0] = 0xFF000000  # the top byte counts too
    return s


def test_asarray_is_the_pixel_view_or_a_converted_copy():
    s = _drawn()
    view = np.asarray(s)
    assert view.shape == (12, 20) and view.dtype == np.uint32
    view[1, 1] = 0x123456
    assert s.pixels[1, 1] == 0x123456
    assert np.asarray(s, dtype=np.int64)[1, 1] == 0x123456
    del view


@pytest.mark.parametrize(
    "change, equal",
    [
        (lambda s: None, True),
        (lambda s: setattr(s, "pen_width", 9), True),  # settings are not compared
        (lambda s: s.dot(10, 10), False),
        (lambda s: s.pixels.__setitem__((0, 0), 0), False),
        (lambda s: s.resize(20, 13), False),
    ],
)
def test_equality_is_size_and_pixel_words(change, equal):
    a, b = _drawn(), _drawn()
    change(b)
    assert (a == b) is equal and (a != b) is not equal
    assert a != "a surface"


def test_pickle_keeps_pixels_and_every_setting():
    s = _drawn()
    back = pickle.loads(pickle.dumps(s))
    assert back == s and back is not s and back.owns_pixels
    for name in ("pen_width", "pattern", "pattern_bits", "line_ends", "color_tag", "pen_color", "fill_color",
                 "fill_polygons", "hatch", "hatch8", "hatch24", "fill_hatch", "hatch_background"):
        assert getattr(back, name) == getattr(s, name), name
    # Both draw alike from here on.
    for t in (s, back):
        t.line(1, 1, 18, 10)
        t.polygon([(1, 1), (10, 2), (4, 9)])
    assert back == s


def test_surfaces_are_unhashable():
    with pytest.raises(TypeError):
        hash(pendril.Surface(2, 2))


def test_settings_restore_and_paste():
    s = _drawn()
    saved = s.settings()
    assert saved.pen_width == 3 and saved.color_tag == 0x11 and saved.hatch == 6
    s.pen_width, s.pattern, s.hatch_background = 1, 0, None
    assert s.settings() != saved
    s.restore_settings(saved)
    assert s.settings() == saved and s.pattern == pendril.Pattern.DASH2_GAP2 and s.hatch_background == 0x010203
    target = pendril.Surface(10, 10)
    target.pixels[...] = 7
    target.paste(s, -15, 5)  # columns 15 .. 19 of s land on 0 .. 4, rows 0 .. 4 on 5 .. 9
    assert np.array_equal(target.pixels[5:, :5], s.pixels[:5, 15:20])
    assert (target.pixels[:5, :] == 7).all() and (target.pixels[:, 5:] == 7).all()
