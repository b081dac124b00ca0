# SPDX-License-Identifier: MIT
"""pendril.render: printed lines, the surface it returns, and script errors
reported as pendril-render reports them."""

import pytest

import pendril


def test_render_returns_the_surface_and_the_print_lines():
    surface, prints = pendril.render("size 8 6\nclear #FFFFFF\npen-width 3\nline 1 1 6 4\nprint draw-rect\nprint size\n")
    assert prints == ["draw-rect 0 0 8 6", "size 8 6"]
    assert isinstance(surface, pendril.Surface) and surface.size == (8, 6) and surface.pen_width == 3
    assert surface.pixels[0, 7] == 0xFFFFFF and surface.pixels[1, 1] == 0


def test_a_rendered_surface_draws_on_like_any_other():
    surface, _ = pendril.render("size 4 4\nclear #000000\n")
    surface.span(0, 2, 3, 0x123456)
    assert list(surface.pixels[2]) == [0x123456] * 4


@pytest.mark.parametrize(
    "text, name, message",
    [
        ("size 4 4\npen-width 300\n", "<string>", "<string>:2: pen-width: 300 is not in 0..255"),
        ("dot 1 1\nLine 0 0 1 1\n", "scene.txt", 'scene.txt:2: unknown command "Line" (did you mean "line"?)'),
        ("size 70000 1\n", "<string>", "<string>:1: "),
        ("line 0 0 1\n", "<string>", "<string>:1: "),
    ],
)
def test_script_errors_raise_one_exception_with_the_renderers_message(text, name, message):
    with pytest.raises(pendril.ScriptError) as caught:
        pendril.render(text, name=name)
    assert str(caught.value).startswith(message)
    assert isinstance(caught.value, ValueError)


def test_nothing_is_drawn_when_a_later_line_is_wrong():
    # The script is checked whole first, so the error is the only outcome.
    with pytest.raises(pendril.ScriptError, match=r"^<string>:3: "):
        pendril.render("size 4 4\nclear #FFFFFF\nbogus\n")


@pytest.mark.parametrize("text, name", [(b"size 4 4", "<string>"), (None, "<string>"), ("size 4 4", 7)])
def test_render_wants_text(text, name):
    with pytest.raises(TypeError, match="^(text|name): expected str"):
        pendril.render(text, name=name)
