# SPDX-License-Identifier: MIT
"""Surface.text and measure_text: the same pixels as the renderer's text
command, boxes before drawing, and refusals of bad arguments."""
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
    ({"letter_spacing": 10**6}, OverflowError, "letter_spacing"),
])
def test_bad_arguments_are_refused(kwargs, error, message):
    surface = pendril.Surface(10, 10)
    with pytest.raises(error, match=message):
        surface.text(0, 0, "x", **kwargs)
