// SPDX-License-Identifier: MIT
// The extension module pendril._pendril; the package pendril re-exports it.
#include <pybind11/pybind11.h>

#include <string>

#include "pendril/setting_names.h"
#include "pendril/version.h"

#include "drawing_warnings.h"
#include "script.h"
#include "surface.h"

namespace py = pybind11;

PYBIND11_MODULE(_pendril, M)
{
    M.doc() = "Pixel-exact raster drawing: the drawing unit's surface, its pixels as numpy arrays, scene scripts.";
    M.attr("__version__") = pendril::Version();
    // The names behind pendril.Pattern and pendril.Hatch, entry N naming N.
    const auto Names = [](const auto& List) {
        py::tuple Out(List.size());
        for (size_t N = 0; N < List.size(); ++N) Out[N] = py::str(std::string(List[N]));
        return Out;
    };
    M.attr("PATTERN_NAMES") = Names(pendril::LinePatternNames);
    M.attr("HATCH_NAMES") = Names(pendril::HatchKindNames);
    pendril::python::BindDrawingWarning(M);
    pendril::python::BindSurface(M);
    pendril::python::BindScript(M);
}
