# SPDX-License-Identifier: MIT
"""Pixel-exact raster drawing from Python.

Surface is a 32-bit pixel surface with a round pen, dash-dot patterns, arrow
heads and polygon fill; its pixels are a numpy view (Surface.pixels) without
a copy. render() runs a scene script as pendril-render does. Pattern, Hatch and
line_ends() name the numbered settings. The same calls
give the same pixels, bit for bit, as the C++ unit.

    import pendril
    s = pendril.Surface(64, 32)
    s.clear(0xFFFFFF)
    s.pen_width = 3
    s.line(4, 4, 60, 28)
    s.pixels[16, 32]        # 0x000000, the pen's pixel value
"""

from ._pendril import (
    Comparison,
    DrawingWarning,
    Font,
    FontError,
    ImageError,
    ScriptError,
    Settings,
    Surface,
    __version__,
    compare,
    decode_png,
    direction,
    font_names,
    load_font,
    load_png,
    render,
    render_window,
)
from . import values as _values  # Surface: numpy.asarray, ==, pickling
from .names import LINE_END_END, LINE_END_START, Hatch, Pattern, line_ends

__all__ = [
    "Comparison",
    "DrawingWarning",
    "Hatch",
    "LINE_END_END",
    "LINE_END_START",
    "Pattern",
    "line_ends",
    "Font",
    "FontError",
    "ImageError",
    "ScriptError",
    "Settings",
    "Surface",
    "__version__",
    "compare",
    "decode_png",
    "direction",
    "font_names",
    "load_font",
    "load_png",
    "render",
    "render_window",
]
