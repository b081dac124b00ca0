// SPDX-License-Identifier: MIT
// pendril.render: a scene script through the renderer's own parser and
// runner, so that Python and pendril-render draw the same pixels.
#include <memory>
#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "arguments.h"
#include "drawing_warnings.h"
#include "pendril/scene.h"
#include "pendril_render/script.h"
#include "pendril_render/warnings.h"
#include "script.h"
#include "surface.h"

namespace pendril::python {

// Both functions bound here follow one order: arguments first, then the parse of the whole script,
// then a new surface and the drawing. Any fault leaves as ScriptError and the surface is dropped,
// so Python never sees a half-drawn one. They differ in that render issues the DrawingWarnings and
// keeps the GIL, while render_window issues none and gives up the GIL while it draws.
void BindScript(py::module_& M)
{
    // Static because the lambdas below use it without capturing it, long after this function has
    // returned. A caller's "except ValueError" catches it too.
    static py::exception<render::TScriptError> ScriptError(M, "ScriptError", PyExc_ValueError);
    ScriptError.attr("__module__") = "pendril";
    ScriptError.doc() = "A scene script that does not parse or cannot be drawn; the message is "
                        "pendril-render's, NAME:LINE: fault.";

    M.def(
        "render",
        [](const py::object& Text, const py::object& Name) {
            // Taken as plain objects and converted here, so that a wrong type or a lone surrogate
            // is reported with the argument's name.
            const std::string Script = Utf8Text(Text, "text");
            const std::string ScriptName = Utf8Text(Name, "name");
            const render::TParsedScript Parsed = render::ParseScript(Script);
            if (Parsed.Error) {
                PyErr_SetString(ScriptError.ptr(), render::DescribeError(*Parsed.Error, ScriptName).c_str());
                throw py::error_already_set();
            }
            // Issued before the surface exists: when a filter makes a warning an error,
            // WarnDrawing throws and nothing has been drawn.
            for (const auto& Warning : render::ScriptWarnings(Parsed.Commands))
                WarnDrawing(render::DescribeError(Warning, ScriptName));
            auto Surface = std::make_unique<TSurface>();
            std::vector<std::string> Prints;
            // A fault met while drawing drops the lines printed so far along with the surface.
            if (auto Error = render::RunScript(Parsed.Commands, Surface->Unit, Prints)) {
                PyErr_SetString(ScriptError.ptr(), render::DescribeError(*Error, ScriptName).c_str());
                throw py::error_already_set();
            }
            // The move hands the surface over to Python, without a copy of its pixels.
            return py::make_tuple(py::cast(std::move(Surface)), py::cast(Prints));
        },
        py::arg("text"), py::arg("name") = "<string>",
        R"doc(Runs a scene script, as pendril-render does, on a new surface.

Returns (surface, printed): the surface after the last command and the
lines of the script's `print` commands, without newlines. The whole script
is checked before anything is drawn; a fault raises ScriptError with
pendril-render's message, "NAME:LINE: fault", NAME being name (by default
"<string>").)doc");

    M.def(
        "render_window",
        [](const std::string& Script, int64_t X, int64_t Y, int64_t Width, int64_t Height,
           std::optional<std::pair<int64_t, int64_t>> Plane, unsigned Threads, const std::string& Name) {
            // The range is tested on the 64-bit value before it is narrowed, so a large argument
            // raises instead of wrapping round.
            const auto In = [](int64_t V, int64_t Lo, int64_t Hi, const char* What) {
                if (V < Lo || V > Hi)
                    throw py::value_error(std::string(What) + ": " + std::to_string(V) + " is not in " +
                                          std::to_string(Lo) + ".." + std::to_string(Hi));
                return int32_t(V);
            };
            // Values in braces are evaluated from left to right, so x and y are known to fit 32
            // bits before they are added to, and the 64-bit sums cannot overflow. The last two are
            // the far edges: x 10 and width 5 give 15, while x 2147483647 and width 1 give
            // 2147483648, which raises for "x + width".
            const TRect Area{In(X, 0, INT32_MAX, "x"), In(Y, 0, INT32_MAX, "y"),
                             In(X + In(Width, 1, render::MaxSurfaceSide, "width"), 1, INT32_MAX, "x + width"),
                             In(Y + In(Height, 1, render::MaxSurfaceSide, "height"), 1, INT32_MAX, "y + height")};
            // Both sides have passed their limit by now, so the product fits 64 bits. A window of
            // exactly MaxSurfacePixels is allowed.
            if (Width * Height > render::MaxSurfacePixels) throw py::value_error("the window is over 2^28 pixels");
            std::optional<TPoint> PlaneSize;
            if (Plane) PlaneSize = TPoint{In(Plane->first, 0, INT32_MAX, "plane width"),
                                          In(Plane->second, 0, INT32_MAX, "plane height")};
            const TSceneParse Parsed = TScene::FromScript(Script);
            if (Parsed.Error) {
                PyErr_SetString(ScriptError.ptr(), render::DescribeError(*Parsed.Error, Name).c_str());
                throw py::error_already_set();
            }
            auto Surface = std::make_unique<TSurface>();
            // Declared outside the block so that the result outlives it; the GIL is taken back at
            // the closing brace, before the error or the tuple needs Python.
            TDrawResult Drawn;
            {
                py::gil_scoped_release Unlocked;  // other Python threads run while the window is drawn
                // Only C++ objects may be used here, as the GIL is not held. The surface has not
                // been given to Python yet, so no other Python thread can reach it.
                Drawn = DrawWindow(Parsed.Scene, Surface->Unit, Area, Threads, PlaneSize);
            }
            if (Drawn.Error) {
                PyErr_SetString(ScriptError.ptr(), render::DescribeError(*Drawn.Error, Name).c_str());
                throw py::error_already_set();
            }
            return py::make_tuple(py::cast(std::move(Surface)), py::cast(Drawn.Prints));
        },
        py::arg("text"), py::arg("x"), py::arg("y"), py::arg("width"), py::arg("height"), py::arg("plane") = py::none(),
        py::arg("threads") = 1, py::arg("name") = "<string>",
        R"doc(Draws the window of width x height pixels at (x, y) of the plane that a
scene script draws, as pendril-render --window does: the surface holds
exactly the pixels that a surface of the whole plane holds there (0 where the
window leaves the plane), and the printed lines are the whole plane's. With
plane=(W, H) the plane has that size (up to 2^31 - 1 a side) and the script's
size commands are ignored. threads: bands on that many threads (0: one per
core). Returns (surface, printed); raises ScriptError or ValueError.)doc");
}

}  // namespace pendril::python
