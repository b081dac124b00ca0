// SPDX-License-Identifier: MIT
// pendril.DrawingWarning: what a call asks for that the unit cannot do as
// asked (a polygon it outlines instead of filling, one it cannot draw, an
// empty script), raised through warnings.warn so that a filter can make it
// an error. No pixel depends on it.
#pragma once

#include <string>

#include <pybind11/pybind11.h>

namespace pendril::python {

void BindDrawingWarning(pybind11::module_& M);

// warnings.warn(Message, DrawingWarning); raises when a filter made it an
// error.
void WarnDrawing(const std::string& Message);

}  // namespace pendril::python
