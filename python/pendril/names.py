# SPDX-License-Identifier: MIT
"""Names for the numbered settings: line patterns, hatch kinds, line ends.

    s.pattern = pendril.Pattern.DASH2_GAP2      # or "dash2-gap2", or 4
    s.hatch = pendril.Hatch.DIAMONDS            # or "diamonds", or 14
    s.line_ends = pendril.line_ends(start=True, end=True, size=1, shape=1)  # 0xC5

Pattern names spell the dashes and gaps in pattern bits, each a pen width
long; a shorter cycle repeats (DASH1_GAP1 is the byte 0xAA). Hatch names
describe the 8 x 8 mask; the 24 x 24 mask draws the same picture with
2-pixel strokes, except that CHECKER gives small crosses and SOLID a
checkerboard there. The names are those of the C++ unit (lpDash2Gap2,
hkDiamonds) and of scripts (dash2-gap2, diamonds).
"""

import enum

from ._pendril import HATCH_NAMES, PATTERN_NAMES

__all__ = ["Pattern", "Hatch", "line_ends", "LINE_END_START", "LINE_END_END"]


def _members(names):
    return {name.upper().replace("-", "_"): number for number, name in enumerate(names)}


class _Named(enum.IntEnum):
    @property
    def script_name(self):
        """The name that scripts and the setters take: "dash2-gap2"."""
        return self.name.lower().replace("_", "-")


Pattern = _Named("Pattern", _members(PATTERN_NAMES), module=__name__)
Pattern.__doc__ = "The sixteen dash-dot patterns by number (Surface.pattern)."
Hatch = _Named("Hatch", _members(HATCH_NAMES), module=__name__)
Hatch.__doc__ = "The sixteen hatch kinds by number (Surface.hatch)."

LINE_END_START = 0x40
LINE_END_END = 0x80


def line_ends(start=False, end=False, size=0, shape=0):
    """The line-end byte for Surface.line_ends.

    start, end: a head at the line's first or last point. size 0..3 widens
    the heads; shape 0..3 makes them longer and more pointed (about 68, 45,
    27 and 14 degrees at the tip). A size or shape outside 0..3 raises
    ValueError.
    """
    for name, value in (("size", size), ("shape", shape)):
        if isinstance(value, bool) or not isinstance(value, int) or not 0 <= value <= 3:
            raise ValueError(f"line_ends: {name} {value!r} is not in 0..3")
    return (LINE_END_START if start else 0) | (LINE_END_END if end else 0) | shape << 2 | size
