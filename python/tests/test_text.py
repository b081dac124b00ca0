# SPDX-License-Identifier: MIT
"""Surface.text and measure_text: the same pixels as the renderer's text
command, boxes before drawing, and refusals of bad arguments."""
import pathlib

import pytest

import pendril


def test_text_draws_what_the_renderer_draws():
    script = ('size 160 60\nfont serif\ntext-size 14\ntext-anchor centre middle\n'
              'text-direction 3 -1\npen-width 2\ntext 80 30 "Label\\nTwo"\n')
    expected, _ = pendril.render(script)
    surface = pendril.Surface(160, 60)
    surface.pen_width = 2
    box = surface.measure_text(80, 30, "Label\nTwo", font="serif", size=14, anchor="centre middle",
                               direction=(3, -1))
    drawn = surface.text(80, 30, "Label\nTwo", font="serif", size=14, anchor="centre middle", direction=(3, -1))
    assert box == drawn
    assert drawn["lines"] == 2 and drawn["missing"] == 0
    assert (surface.pixels == expected.pixels).all()


@pytest.mark.parametrize("kwargs, error, message", [
    ({"font": "nope"}, ValueError, "unknown font"),
    ({"size": 3}, OverflowError, "size"),
    ({"size": 2.0}, TypeError, "size"),
    ({"anchor": "middle left"}, ValueError, "anchor"),
    ({"direction": 45}, ValueError, "direction"),
    ({"direction": (0, 0)}, ValueError, "no length"),
    ({"direction": (1, 2, 3)}, ValueError, "two integers"),
    ({"anchor": "left \ud800"}, ValueError, "anchor"),
    ({"letter_spacing": 10**6}, OverflowError, "letter_spacing"),
])
def test_bad_arguments_are_refused(kwargs, error, message):
    surface = pendril.Surface(10, 10)
    with pytest.raises(error, match=message):
        surface.text(0, 0, "x", **kwargs)


def test_loaded_font_draws_like_the_built_in_one(tmp_path):
    source = pathlib.Path("/usr/share/hershey-fonts/timesr.jhf")
    if not source.exists() or "serif" not in pendril.font_names():
        pytest.skip("no hershey-fonts-data here")
    copy = tmp_path / "serif-copy.jhf"
    copy.write_bytes(source.read_bytes())
    for font in (pendril.load_font(copy), pendril.load_font(source.read_bytes(), name="serif bytes")):
        a, b = pendril.Surface(120, 40), pendril.Surface(120, 40)
        assert a.text(5, 30, "Serif ok", font=font, size=18) == b.text(5, 30, "Serif ok", font="serif", size=18)
        assert (a.pixels == b.pixels).all()
    assert pendril.load_font(copy).name == str(copy)


@pytest.mark.parametrize("source, message", [
    (b"12345  1JZ\n12345  3JZRF\n", "fuzz.jhf:2: file ends inside"),
    (b"", "fuzz.jhf:1: no glyphs"),
    (b"12345  2ZJRF\n", "fuzz.jhf:1: left bearing"),
])
def test_damaged_fonts_name_the_line(source, message):
    with pytest.raises(pendril.FontError, match=message):
        pendril.load_font(source, name="fuzz.jhf")


def test_unreadable_font_file_is_a_font_error(tmp_path):
    with pytest.raises(pendril.FontError, match="cannot be opened"):
        pendril.load_font(tmp_path / "missing.jhf")
    with pytest.raises(TypeError, match="font"):
        pendril.Surface(4, 4).text(0, 0, "x", font=3)
    with pytest.raises(ValueError, match="text: .*surrogate"):
        pendril.Surface(4, 4).measure_text(0, 0, "a\ud800")
    with pytest.raises(TypeError, match="text"):
        pendril.Surface(4, 4).text(0, 0, b"bytes")
