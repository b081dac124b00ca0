# SPDX-License-Identifier: MIT
"""Surface as a value: numpy.asarray(surface), ==, and pickling.

numpy.asarray(surface) is surface.pixels, the (height, width) uint32 view of
its memory (a copy when a dtype or copy=True asks for one). Two surfaces are
equal when they have the same size and the same pixel words, the top byte
included; their settings are not compared, and surfaces are unhashable, as
mutable values are. A pickled surface comes back with its pixels and every
setting in memory of its own; draw_rect and changed_rect are not kept (the
restored surface's changed_rect is the whole surface, as for any new one).
"""

import numpy as np

from ._pendril import Surface

__all__ = []

_SETTINGS = ("pen_width", "pattern", "line_ends", "color_tag", "pen_color", "fill_color", "fill_polygons",
             "hatch", "fill_hatch", "hatch_background")


def _array(self, dtype=None, copy=None):
    pixels = self.pixels
    if dtype is not None and np.dtype(dtype) != pixels.dtype:
        return pixels.astype(dtype)
    return pixels.copy() if copy else pixels


def _equal(self, other):
    if not isinstance(other, Surface):
        return NotImplemented
    return self.size == other.size and bool(np.array_equal(self.pixels, other.pixels))


def _restore(size, pixels, settings):
    surface = Surface(*size)
    surface.pixels[...] = pixels
    # color_tag first: pen_color then reads back exactly as it was stored.
    for name in _SETTINGS:
        setattr(surface, name, settings[name])
    return surface


def _reduce(self):
    settings = {name: getattr(self, name) for name in _SETTINGS}
    return _restore, (self.size, self.pixels.copy(), settings)


Surface.__array__ = _array
Surface.__eq__ = _equal
Surface.__hash__ = None
Surface.__reduce__ = _reduce
