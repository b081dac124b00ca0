// SPDX-License-Identifier: MIT
// Polygons, and many primitives per call: the arrays are checked and converted once, then
// the unit draws them in one C++ loop.
#include <array>
#include <string>
#include <vector>

#include <pybind11/numpy.h>

#include "arguments.h"
#include "drawing_warnings.h"
#include "pendril_render/script.h"
#include "pendril_render/warnings.h"
#include "surface.h"

namespace pendril::python {

namespace {

// Fills and outlines one polygon given as (K, 2) coordinates; counts that the
// unit draws nothing for are passed over before any copy.
// A DrawingWarning, naming the polygon as Shown, goes first when the unit
// will not fill it; errors name the argument Name.
void DrawPolygon(TSurface& S, const py::handle& Points, const char* Name, const std::string& Shown)
{
    const auto Rows = CoordinateRows(Points, Name, 2);
    const size_t Count = size_t(Rows.shape(0));
    const bool Drawn = Count >= render::MinPolygonPoints && Count <= render::MaxPolygonPoints;
    std::array<TPoint, render::MaxPolygonPoints> Corners;
    const int32_t* P = Rows.data();
    for (size_t I = 0; Drawn && I < Count; ++I, P += 2) Corners[I] = {P[0], P[1]};
    const std::span<const TPoint> Polygon(Corners.data(), Drawn ? Count : 0);
    if (auto Why = render::PolygonWarning(Polygon, Count, S.Unit.FillPolygons())) WarnDrawing(Shown + ": " + *Why);
    if (Drawn) S.Unit.FillPolygon(Polygon);
}

void Lines(TSurface& S, const TArrayArg& Coordinates, const py::object& PenWidths)
{
    const auto Rows = CoordinateRows(Coordinates.Value, "lines", 4);
    const py::ssize_t N = Rows.shape(0);
    // The rows are C-contiguous, so stepping four values at a time goes from one line to the next.
    const int32_t* P = Rows.data();
    // Without widths the pen keeps the width it already has.
    if (PenWidths.is_none()) {
        for (py::ssize_t I = 0; I < N; ++I, P += 4) S.Unit.Line(P[0], P[1], P[2], P[3]);
        return;
    }
    // Converted before the first line is drawn, so a bad width or a count other than N leaves both
    // the picture and the pen untouched.
    const auto Widths = ByteColumn(PenWidths, "pen_widths", N);
    const uint8_t* W = Widths.data();
    for (py::ssize_t I = 0; I < N; ++I, P += 4) {
        S.Unit.SetPenWidth(W[I]);
        S.Unit.Line(P[0], P[1], P[2], P[3]);
    }
}

void Dots(TSurface& S, const TArrayArg& Points)
{
    // The whole array is converted before the first dot, so an error draws nothing.
    const auto Rows = CoordinateRows(Points.Value, "points", 2);
    const int32_t* P = Rows.data();
    for (py::ssize_t I = 0; I < Rows.shape(0); ++I, P += 2) S.Unit.Dot(P[0], P[1]);
}

// Every polygon checked and converted before the first is drawn.
void Polygons(TSurface& S, const py::iterable& All)
{
    std::vector<py::array_t<int32_t, py::array::c_style>> Checked;
    for (const py::handle Item : All) Checked.push_back(CoordinateRows(Item, "polygons", 2));
    size_t Index = 0;
    for (const auto& Rows : Checked) DrawPolygon(S, Rows, "polygons", "polygons[" + std::to_string(Index++) + "]");
}

}  // namespace

void BindBatch(py::class_<TSurface>& C)
{
    C.def(
        "polygon", [](TSurface& S, const TArrayArg& Points) { DrawPolygon(S, Points.Value, "points", "polygon"); },
        py::arg("points"),
        R"doc(Fills the polygon through points (a sequence of (x, y) pairs or an (N, 2)
integer array) with fill_color and outlines it with the pen. Fewer than 3 or
more than 40 points draw nothing; fill_polygons False, a repeated vertex (a
closed ring, first point repeated last, is one) or crossing edges give the
outline alone. Where the unit will not fill the polygon as asked (outside
fill_polygons False) a pendril.DrawingWarning says so first.)doc");
    C.def("lines", &Lines, py::arg("lines"), py::arg("pen_widths") = py::none(),
          R"doc(Draws N lines from an (N, 4) integer array of rows (x1, y1, x2, y2), as N calls
of line() would, in one C++ loop. pen_widths, an optional (N,) integer array
of 0..255, sets pen_width before each line (the last one stays set).
Every value is checked before anything is drawn.)doc");
    C.def("dots", &Dots, py::arg("points"),
          R"doc(Stamps the pen at each row (x, y) of an (N, 2) integer array, as N calls of
dot().)doc");
    C.def("polygons", &Polygons, py::arg("polygons"),
          R"doc(Draws each polygon of an iterable of (K, 2) integer arrays (or sequences of
(x, y) pairs), as polygon() would. Every polygon is checked before any is
drawn: an error draws nothing.)doc");
}

}  // namespace pendril::python
