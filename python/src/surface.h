// SPDX-License-Identifier: MIT
// The Python Surface: one TPendril and the count of numpy views that share its
// pixel memory. While a view is alive the memory must stay where it is, so a
// size change is refused (BufferError), as bytearray refuses to resize while
// a memoryview of it exists.
#pragma once

#include <pybind11/pybind11.h>

#include "pendril/pendril_unit.h"

namespace pendril::python {

namespace py = pybind11;

struct TSurface {
    TPendril Unit;
    int Views = 0;
};

// Sets the size after checking it against the surface limits and the live
// views; Name is the argument the error names.
void Resize(TSurface& S, int32_t Width, int32_t Height, const char* Name);

void BindSurface(py::module_& M);

// Batch drawing: Surface.lines, dots and polygons.
void BindBatch(py::class_<TSurface>& Class);

}  // namespace pendril::python
