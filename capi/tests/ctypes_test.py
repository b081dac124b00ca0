# SPDX-License-Identifier: MIT
"""The C interface through Python's ctypes, no compiler in the loop: the same
pixels as the Python module, and errors as statuses.

    python3 ctypes_test.py PATH/libpendril_c.so
"""

import ctypes
import sys

lib = ctypes.CDLL(sys.argv[1])
lib.pendril_surface_row.restype = ctypes.POINTER(ctypes.c_uint32)
lib.pendril_last_error.restype = ctypes.c_char_p
lib.pendril_version.restype = ctypes.c_char_p

surface = ctypes.c_void_p()
assert lib.pendril_surface_create(40, 20, ctypes.byref(surface)) == 0
lib.pendril_clear(surface, 0xFFFFFF)
lib.pendril_set_pen_width(surface, 5)
lib.pendril_set_line_ends(surface, 0xC5)
lib.pendril_line(surface, 4, 10, 36, 12)
rows = [lib.pendril_surface_row(surface, y)[:40] for y in range(20)]

try:
    import numpy as np
    import pendril
except ImportError:  # the module is not built: the C side alone
    pendril = None
if pendril is not None:
    s = pendril.Surface(40, 20)
    s.clear(0xFFFFFF)
    s.pen_width = 5
    s.line_ends = 0xC5
    s.line(4, 10, 36, 12)
    assert np.array_equal(np.array(rows, dtype=np.uint32), s.pixels), "the C interface drew other pixels"

bad = ctypes.c_void_p()
assert lib.pendril_surface_create(-1, 5, ctypes.byref(bad)) == 1 and not bad.value
assert b"0..65536" in lib.pendril_last_error()
assert lib.pendril_write_png(surface, b"/no/such/folder/x.png", 1) == 3
lib.pendril_surface_destroy(surface)
assert lib.pendril_version()
print("ctypes: ok")
