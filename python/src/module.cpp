// SPDX-License-Identifier: MIT
// The extension module pendril._pendril; the package pendril re-exports it.
#include <pybind11/pybind11.h>

#include "script.h"
#include "surface.h"

PYBIND11_MODULE(_pendril, M)
{
    M.doc() = "Pixel-exact raster drawing: the drawing unit's surface, its pixels as numpy arrays, scene scripts.";
    M.attr("__version__") = PENDRIL_PYTHON_VERSION;
    pendril::python::BindSurface(M);
    pendril::python::BindScript(M);
}
