// SPDX-License-Identifier: MIT
#include "drawing_warnings.h"

namespace pendril::python {

namespace py = pybind11;

namespace {

// Null until BindDrawingWarning has run, which must come before any WarnDrawing: PyErr_WarnEx
// takes a null category as RuntimeWarning.
PyObject* Category = nullptr;  // owned by the module once bound

}  // namespace

void BindDrawingWarning(py::module_& M)
{
    Category = PyErr_NewExceptionWithDoc(
        "pendril.DrawingWarning",
        "A call or script asks for what the unit cannot do as asked: a polygon outlined instead of filled, or "
        "one of fewer than 3 or more than 40 points that draws nothing, or an empty script. The pixels are "
        "the unit's, as without the warning; warnings.simplefilter('error', pendril.DrawingWarning) makes "
        "these errors.",
        PyExc_UserWarning, nullptr);
    if (!Category) throw py::error_already_set();
    // The borrow adds a reference for the module, so the one PyErr_NewExceptionWithDoc returned
    // still backs Category.
    M.add_object("DrawingWarning", py::reinterpret_borrow<py::object>(Category));
}

void WarnDrawing(const std::string& Message)
{
    // Stack level 1 puts the warning at the Python line that made the call; nonzero means a filter
    // has already set the exception.
    if (PyErr_WarnEx(Category, Message.c_str(), 1) != 0) throw py::error_already_set();
}

}  // namespace pendril::python
