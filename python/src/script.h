// SPDX-License-Identifier: MIT
#pragma once

#include <pybind11/pybind11.h>

namespace pendril::python {

// pendril.render and pendril.ScriptError.
void BindScript(pybind11::module_& M);

}  // namespace pendril::python
