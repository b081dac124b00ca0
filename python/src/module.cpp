// SPDX-License-Identifier: MIT
// The extension module pendril._pendril; the package pendril re-exports it.
#include <pybind11/pybind11.h>

#include "pendril/version.h"

#include "script.h"
#include "surface.h"

PYBIND11_MODULE(_pendril, M)
{
    M.doc() = "Pixel-exact raster drawing: the drawing unit's surface, its pixels as numpy arrays, scene scripts.";
    M.attr("__version__") = pendril::Version();
    pendril::python::BindSurface(M);
    pendril::python::BindScript(M);
}
