# SPDX-License-Identifier: MIT
"""Surface state through Python names, the colour convention, and the pixels
seen by numpy without a copy."""

import gc

import numpy as np
import pytest

import pendril


def test_a_new_surface_is_the_units_new_surface():
    s = pendril.Surface()
    assert s.size == (10, 10) and s.clip == (0, 0, 10, 10)
    assert (s.pen_width, s.pattern, s.pattern_bits, s.line_ends, s.hatch) == (1, 0, 0xFF, 0, 0)
    assert (s.pen_color, s.fill_color, s.color_tag, s.fill_polygons) == (0, 0xFFFFFF, 0, True)
    assert s.draw_rect == (-1, -1, -1, -1)
    assert (s.fill_hatch, s.hatch_background) == (None, None)
    assert not s.pixels.any()


@pytest.mark.parametrize(
    "name, value, read_back",
    [
        ("pen_width", 0, 1),
        ("pen_width", 7, 7),
        ("pen_width", 255, 15),  # the unit clamps inside the byte range
        ("pattern", 5, 5),
        ("pattern", 16, 0),  # above 15: solid, pattern 0
        ("line_ends", 0xC5, 0xC5),
        ("hatch", 200, 200),
        ("color_tag", 3, 3),
        ("fill_polygons", False, False),
    ],
)
def test_settings_read_back_as_the_unit_holds_them(name, value, read_back):
    s = pendril.Surface()
    setattr(s, name, value)
    assert getattr(s, name) == read_back


@pytest.mark.parametrize(
    "color, pixel",
    [
        (0xFF0000, 0xFF0000),
        ((255, 0, 0), 0xFF0000),
        ((0, 0, 255), 0x0000FF),
        (0x00FF00, 0x00FF00),
        (np.uint32(0x123456), 0x123456),
        ((np.uint8(1), 2, 3), 0x010203),
    ],
)
def test_one_colour_convention_for_pen_fill_span_clear_and_canvas(color, pixel):
    s = pendril.Surface(6, 5)
    s.fill_color = color
    assert s.fill_color == pixel
    s.pen_color = color
    assert s.pen_color == pixel & 0xFFFFFE  # the pen's lowest blue bit is the tag's
    s.clear(color)
    assert (s.pixels == pixel).all()
    s.clear(0)
    s.span(0, 1, 5, color)
    s.canvas_line(0, 3, 6, 3, color)
    s.dot(2, 4)
    assert (s.pixels[1] == pixel).all() and (s.pixels[3] == pixel).all()
    assert s.pixels[4, 2] == pixel & 0xFFFFFE


def test_the_colour_tag_replaces_the_pens_lowest_bit():
    s = pendril.Surface()
    s.color_tag = 0x81
    s.pen_color = 0xFFFFFF
    assert s.pen_color == 0xFFFFFF | 0x81


def test_hatch_masks_follow_the_kind():
    s = pendril.Surface()
    kinds = {}
    for kind in (0, 5, 15, 16):
        s.hatch = kind
        kinds[kind] = (s.hatch8, s.hatch24)
        assert len(s.hatch8) == 8 and len(s.hatch24) == 24
    assert kinds[16] == ((0,) * 8, (0,) * 24)
    assert kinds[5] != kinds[0]


def test_pixels_share_the_surfaces_memory_both_ways():
    s = pendril.Surface(5, 4)
    p = s.pixels
    assert p.shape == (4, 5) and p.dtype == np.uint32 and not p.flags.owndata
    s.span(1, 2, 3, 0xABCDEF)  # drawing shows in the view
    assert list(p[2]) == [0, 0xABCDEF, 0xABCDEF, 0xABCDEF, 0]
    p[0, :] = 0x00FF00  # writes through the view are pixels of the surface
    p[3, 4] = 0x0000FF
    assert s.rgb()[0, 2].tolist() == [0, 255, 0] and s.rgb()[3, 4].tolist() == [0, 0, 255]
    assert pendril.Surface.pixels.__get__(s)[0, 1] == 0x00FF00


def test_pixels_are_top_row_first_in_a_bottom_up_store():
    s = pendril.Surface(3, 3)
    s.span(0, 0, 2, 0x111111)
    p = s.pixels
    assert list(p[0]) == [0x111111] * 3
    assert p.strides[1] == 4 and abs(p.strides[0]) == 12


@pytest.mark.parametrize("size", [(1, 1), (7, 1), (1, 7), (0, 5), (5, 0), (0, 0)])
def test_pixels_of_small_and_empty_surfaces(size):
    s = pendril.Surface(*size)
    p = s.pixels
    assert p.shape == (size[1], size[0])
    if p.size:
        p[...] = 0x0A0B0C
        s.dot(0, 0)
        assert p[0, 0] == 0 and (p == 0x0A0B0C).sum() == p.size - 1
    assert s.rgb().shape == (size[1], size[0], 3)


def test_resizing_is_refused_while_a_view_or_an_array_made_from_it_lives():
    s = pendril.Surface(4, 4)
    row = s.pixels[1:3, ::2]  # a view of the view keeps the memory in use
    with pytest.raises(BufferError, match="^width: "):
        s.width = 8
    with pytest.raises(BufferError, match="^resize: "):
        s.resize(2, 2)
    s.resize(4, 4)  # the same size is no change
    kept = row.copy()
    del row
    gc.collect()
    s.resize(8, 2)
    assert s.size == (8, 2) and kept.shape == (2, 2)


def test_a_view_keeps_its_surface_alive():
    p = pendril.Surface(3, 2).pixels
    gc.collect()
    p[...] = 7
    assert (p == 7).all()


def test_resizing_keeps_the_shared_area_and_zeroes_new_pixels():
    s = pendril.Surface(3, 3)
    s.clear(0x808080)
    s.resize(5, 2)
    p = s.pixels
    assert (p[:, :3] == 0x808080).all() and (p[:, 3:] == 0).all()


def test_rgb_is_a_copy_in_red_green_blue_order():
    s = pendril.Surface(2, 1)
    s.span(0, 0, 0, 0x102030)
    rgb = s.rgb()
    assert rgb.dtype == np.uint8 and rgb.shape == (1, 2, 3) and rgb.flags.owndata
    assert rgb[0, 0].tolist() == [0x10, 0x20, 0x30]
    rgb[...] = 0
    assert s.pixels[0, 0] == 0x102030


def test_draw_rect_follows_dots_and_lines():
    s = pendril.Surface()
    s.dot(5, 5)
    assert s.draw_rect == (3, 3, 7, 7)
    s.plain_line(0, 0, 9, 9)
    assert s.draw_rect == (3, 3, 7, 7)  # a plain line leaves it
    s.line(100, 4, 100, 4)
    assert s.draw_rect == (98, 2, 10, 6)


def test_the_surface_documents_itself():
    text = pendril.Surface.__doc__
    assert "0xRRGGBB" in text and "BufferError" in text
    for member in ("dot", "line", "plain_line", "span", "polygon", "clear", "canvas_line", "lines", "dots",
                   "polygons", "pixels", "rgb", "pen_width", "pattern", "line_ends", "pen_color",
                   "fill_color", "fill_polygons", "hatch", "fill_hatch", "hatch_background", "draw_rect"):
        assert getattr(pendril.Surface, member).__doc__, member
