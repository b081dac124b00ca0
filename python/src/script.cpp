// SPDX-License-Identifier: MIT
// pendril.render: a scene script through the renderer's own parser and
// runner, so that Python and pendril-render draw the same pixels.
#include <memory>
#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "arguments.h"
#include "drawing_warnings.h"
#include "pendril_render/script.h"
#include "pendril_render/warnings.h"
#include "script.h"
#include "surface.h"

namespace pendril::python {

void BindScript(py::module_& M)
{
    static py::exception<render::TScriptError> ScriptError(M, "ScriptError", PyExc_ValueError);
    ScriptError.attr("__module__") = "pendril";
    ScriptError.doc() = "A scene script that does not parse or cannot be drawn; the message is "
                        "pendril-render's, NAME:LINE: fault.";

    M.def(
        "render",
        [](const py::object& Text, const py::object& Name) {
            const std::string Script = Utf8Text(Text, "text");
            const std::string ScriptName = Utf8Text(Name, "name");
            const render::TParsedScript Parsed = render::ParseScript(Script);
            if (Parsed.Error) {
                PyErr_SetString(ScriptError.ptr(), render::DescribeError(*Parsed.Error, ScriptName).c_str());
                throw py::error_already_set();
            }
            for (const auto& Warning : render::ScriptWarnings(Parsed))
                WarnDrawing(render::DescribeError(Warning, ScriptName));
            auto Surface = std::make_unique<TSurface>();
            std::vector<std::string> Prints;
            if (auto Error = render::RunScript(Parsed.Commands, Surface->Unit, Prints)) {
                PyErr_SetString(ScriptError.ptr(), render::DescribeError(*Error, ScriptName).c_str());
                throw py::error_already_set();
            }
            return py::make_tuple(py::cast(std::move(Surface)), py::cast(Prints));
        },
        py::arg("text"), py::arg("name") = "<string>",
        R"doc(Runs a scene script, as pendril-render does, on a new surface.

Returns (surface, printed): the surface after the last command and the
lines of the script's `print` commands, without newlines. The whole script
is checked before anything is drawn; a fault raises ScriptError with
pendril-render's message, "NAME:LINE: fault", NAME being name (by default
"<string>").)doc");
}

}  // namespace pendril::python
