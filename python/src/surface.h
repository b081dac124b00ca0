// SPDX-License-Identifier: MIT
// The Python Surface: one TPendril, the count of numpy views that share its
// pixel memory, and the caller's array while the unit draws into it. While a
// view is alive the memory must stay where it is, so a size change is refused
// (BufferError), as bytearray refuses to resize while a memoryview of it
// exists.
#pragma once

#include <pybind11/pybind11.h>

#include "pendril/pendril_unit.h"

namespace pendril::python {

namespace py = pybind11;

struct TSurface {
    TPendril Unit;
    int Views = 0;
    py::object Memory;  // the array whose memory Unit draws into; None while Unit owns its pixels
};

// Sets the size after checking it against the surface limits and the live
// views; Name is the argument the error names.
void Resize(TSurface& S, int32_t Width, int32_t Height, const char* Name);

void BindSurface(py::module_& M);

// Surface.fill_hatch and Surface.hatch_background.
void BindHatchFill(py::class_<TSurface>& Class);

// Surface.over: a surface on the memory of a caller's numpy array.
void BindCallerPixels(py::class_<TSurface>& Class);

// PNG files and buffers, image comparison, pendril.ImageError.
void BindImages(py::module_& M, py::class_<TSurface>& Class);

// Surface.encode and Surface.save: display and file formats.
void BindImageFormats(py::class_<TSurface>& Class);
// Surface.text and Surface.measure_text; pendril.Font, FontError, load_font
// and font_names.
void BindText(py::module_& M, py::class_<TSurface>& Class);

// Batch drawing: Surface.lines, dots and polygons.
void BindBatch(py::class_<TSurface>& Class);

// Shapes: Surface.rect, round_rect, ellipse, arc, pie, chord, curve,
// polyline, path, set_clip_rect; pendril.direction.
void BindShapes(py::class_<TSurface>& Class);
void BindShapeFunctions(py::module_& M);

}  // namespace pendril::python
