# SPDX-License-Identifier: MIT
"""Named patterns, hatch kinds and line ends select what their numbers do."""

import pytest

import pendril

# Each pattern name read as dash and gap lengths, repeated through 8 bits.
def _spelled_byte(name):
    if name == "solid":
        return 0xFF
    words = name.split("-")
    bits = "".join(("1" if w.startswith("dash") else "0") * int(w[-1]) for w in words)
    return int(bits * (8 // len(bits)), 2)


@pytest.mark.parametrize("member", list(pendril.Pattern))
def test_pattern_names_select_their_pattern(member):
    by_enum, by_name, by_number = pendril.Surface(4, 4), pendril.Surface(4, 4), pendril.Surface(4, 4)
    by_enum.pattern = member
    by_name.pattern = member.script_name
    by_number.pattern = int(member)
    assert by_enum.pattern == by_name.pattern == by_number.pattern == member
    assert by_name.pattern_bits == _spelled_byte(member.script_name)


@pytest.mark.parametrize("member", list(pendril.Hatch))
def test_hatch_names_select_their_kind(member):
    by_name, by_number = pendril.Surface(4, 4), pendril.Surface(4, 4)
    by_name.hatch = member.script_name
    by_number.hatch = int(member)
    assert by_name.hatch == member and by_name.hatch8 == by_number.hatch8


def test_names_match_the_script_language():
    lines = pendril.render("pattern dash4-gap1-dash2-gap1\nhatch grid-dense\nprint pattern\nprint hatch\n")[1]
    assert lines[0].startswith("pattern 0xF6 ") and pendril.Pattern.DASH4_GAP1_DASH2_GAP1 == 14
    assert lines[1].startswith("hatch 13 ") and pendril.Hatch.GRID_DENSE == 13


@pytest.mark.parametrize(
    "prop, value, error",
    [
        ("pattern", "Solid", ValueError),
        ("pattern", "dash2_gap2", ValueError),
        ("hatch", "zigzag", ValueError),
        ("pattern", 256, OverflowError),
        ("hatch", 1.0, TypeError),
    ],
)
def test_unknown_names_are_refused_with_the_list(prop, value, error):
    s = pendril.Surface(4, 4)
    with pytest.raises(error, match=prop):
        setattr(s, prop, value)
    if error is ValueError:
        with pytest.raises(ValueError, match="solid"):
            setattr(s, prop, value)


@pytest.mark.parametrize(
    "kwargs, byte",
    [
        ({}, 0x00),
        ({"start": True, "end": True, "size": 1, "shape": 1}, 0xC5),
        ({"end": True, "shape": 1}, 0x84),
        ({"start": True, "size": 3}, 0x43),
        ({"end": True, "size": 1, "shape": 2}, 0x89),
    ],
)
def test_line_ends_builds_the_byte(kwargs, byte):
    assert pendril.line_ends(**kwargs) == byte
    words = " ".join(k if v is True else f"{k} {v}" for k, v in kwargs.items()) or "none"
    assert pendril.render(f"line-ends {words}\nprint line-ends\n")[1] == [f"line-ends 0x{byte:02X}"]


@pytest.mark.parametrize("kwargs", [{"size": 4}, {"shape": -1}, {"size": True}, {"shape": 1.0}])
def test_line_ends_refuses_parts_out_of_range(kwargs):
    with pytest.raises(ValueError, match="0..3"):
        pendril.line_ends(**kwargs)
