// SPDX-License-Identifier: MIT
// Surface.over: the unit drawing into the memory of a caller's numpy array.
// The surface keeps the array alive for as long as it draws into it.
#include <cstdint>
#include <memory>
#include <string>

#include <pybind11/numpy.h>

#include "arguments.h"
#include "pendril_render/script.h"
#include "surface.h"

namespace pendril::python {

namespace {

std::string Described(const py::array& Array, const char* What)
{
    return std::string(py::str(Array.attr(What)));
}

// The array's rows as the unit can draw into them, or ValueError: uint32 in
// the machine's byte order, two dimensions of 1..65536, pixels of a row next
// to each other, rows 4-byte aligned and apart by at least a row's bytes
// (either direction), and writeable.
std::unique_ptr<TSurface> Over(const TArrayArg& Argument)
{
    if (!py::isinstance<py::array>(Argument.Value))
        RaiseType("array: expected a numpy array, got " +
                  std::string(py::str(py::type::handle_of(Argument.Value).attr("__name__"))));
    const py::array Array = py::reinterpret_borrow<py::array>(Argument.Value);
    if (!py::dtype::of<uint32_t>().is(Array.dtype()))
        RaiseValue("array: expected dtype uint32 in native byte order, got " + Described(Array, "dtype"));
    if (Array.ndim() != 2) RaiseValue("array: expected shape (height, width), got " + Described(Array, "shape"));
    const py::ssize_t H = Array.shape(0);
    const py::ssize_t W = Array.shape(1);
    if (H < 1 || W < 1 || H > render::MaxSurfaceSide || W > render::MaxSurfaceSide ||
        H * W > render::MaxSurfacePixels)
        RaiseValue("array: shape " + Described(Array, "shape") +
                   " is not a surface (each side 1..65536, at most 2**28 pixels)");
    if (!Array.writeable()) RaiseValue("array: is read-only");
    const py::ssize_t Pixel = sizeof(uint32_t);
    // A one-pixel dimension may carry any stride; it is never stepped.
    const py::ssize_t ColumnStride = W == 1 ? Pixel : Array.strides(1);
    const py::ssize_t RowStride = H == 1 ? W * Pixel : Array.strides(0);
    const auto Address = reinterpret_cast<std::uintptr_t>(Array.data());
    if (ColumnStride != Pixel)
        RaiseValue("array: the pixels of a row must be adjacent (column stride 4), got strides " +
                   Described(Array, "strides"));
    if (Address % alignof(uint32_t) != 0 || RowStride % Pixel != 0 || (RowStride < 0 ? -RowStride : RowStride) < W * Pixel)
        RaiseValue("array: rows must be 4-byte aligned and not overlap, got strides " + Described(Array, "strides"));

    auto S = std::make_unique<TSurface>();
    S->Unit.Attach(static_cast<uint32_t*>(const_cast<void*>(Array.data())), int32_t(W), int32_t(H), RowStride);
    if (S->Unit.OwnsPixels()) RaiseValue("array: the unit cannot draw into this memory");
    S->Memory = Array;
    return S;
}

}  // namespace

void BindCallerPixels(py::class_<TSurface>& C)
{
    C.def_static("over", &Over, py::arg("array"),
                 R"doc(A surface that draws into the memory of a numpy array, without a copy.

array: uint32, shape (height, width), row 0 the top row; C-contiguous or
strided as long as the pixels of a row are adjacent (column stride 4) and
rows do not overlap (a negative row stride, as of array[::-1], is fine).
Pixel values are 0x00RRGGBB. The surface keeps the array alive while it
draws into it; the array's other pixels, and padding between rows, are
never written. Settings start as on a new Surface. Changing the size moves
the surface to memory of its own (the array is then left alone).)doc");
}

}  // namespace pendril::python
