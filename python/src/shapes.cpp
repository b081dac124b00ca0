// SPDX-License-Identifier: MIT
// Surface methods for pendril::shapes and the clip rectangle: angles in whole
// degrees (DirectionFromDegrees), points as (N, 2) integer arrays.
#include <string>
#include <vector>

#include <pybind11/numpy.h>

#include "arguments.h"
#include "pendril/shapes.h"
#include "surface.h"

namespace pendril::python {

namespace {

using namespace shapes;

// Adds the shape methods and the clip rectangle to the Python Surface class, and the direction
// function to the module. The lambdas turn loosely typed Python arguments into 32-bit coordinates,
// point lists, direction vectors and a style through the small helpers at the top, then hand the
// results to a function that draws on S.Unit. The helpers raise a Python error for a refused
// argument, and conversion comes before the drawing call, so such an argument leaves the surface
// as it was. The class must already be registered when its methods are added here.
shapes::TFillRule Rule(const std::string& Name)
{
    // The match is exact and case-sensitive: "NonZero" falls through to the error below.
    if (Name == "nonzero") return TFillRule::NonZero;
    if (Name == "evenodd") return TFillRule::EvenOdd;
    RaiseValue("rule: expected 'nonzero' or 'evenodd', got '" + Name + "'");
}

// Used by path, the one method here that takes a rule. The members are given in the order fill,
// outline, rule.
TShapeStyle Style(bool Fill, bool Outline, const std::string& RuleName) { return {Fill, Outline, Rule(RuleName)}; }

// Turns an (N, 2) array into points, one per row. Name is the argument that an error message
// mentions. N = 0 gives an empty vector, so callers that need a certain count must test it
// themselves.
std::vector<TPoint> Points(const py::handle& Value, const char* Name)
{
    // Rows has to stay a named local: P points into its memory until the loop is done.
    const auto Rows = CoordinateRows(Value, Name, 2);
    std::vector<TPoint> Out;
    Out.reserve(size_t(Rows.shape(0)));
    const int32_t* P = Rows.data();
    // P steps two values per row, which relies on the rows lying packed one after the other. [[1,
    // 2], [3, 4]] gives {1, 2} and then, with P two further on, {3, 4}.
    for (py::ssize_t I = 0; I < Rows.shape(0); ++I, P += 2) Out.push_back({P[0], P[1]});
    return Out;
}

// The whole signed 32-bit range passes the check, so negative angles and angles above 360 reach
// DirectionFromDegrees, which has to cope with them.
TPoint Degrees(const TIntArg& V, const char* Name) { return DirectionFromDegrees(IntegerIn(V.Value, Name, INT32_MIN, INT32_MAX)); }

int32_t C(const TIntArg& V, const char* Name) { return Coordinate(V.Value, Name); }

}  // namespace

void BindShapes(py::class_<TSurface>& Class)
{
    // A reference, so the methods land on the class passed in. Calling it C would hide the
    // coordinate helper that the lambdas use.
    auto& K = Class;
    K.def(
        "set_clip_rect",
        [](TSurface& S, const TIntArg& L, const TIntArg& T, const TIntArg& R, const TIntArg& B) {
            // A braced list is evaluated from left to right, so with several bad sides the error
            // names the first in the order left, top, right, bottom. The old clip rectangle stays
            // in force then.
            S.Unit.SetClipRect({C(L, "left"), C(T, "top"), C(R, "right"), C(B, "bottom")});
        },
        py::arg("left"), py::arg("top"), py::arg("right"), py::arg("bottom"),
        R"doc(Clip every later call to left <= x < right, top <= y < bottom on the surface;
kept through size changes (see clip).)doc");
    K.def("reset_clip_rect", [](TSurface& S) { S.Unit.ResetClipRect(); }, "Clip to the whole surface again.");
    K.def(
        "rect",
        [](TSurface& S, const TIntArg& L, const TIntArg& T, const TIntArg& R, const TIntArg& B, bool Fill, bool Outline) {
            // Only fill and outline are given; the fill rule keeps the default of the style type.
            Rectangle(S.Unit, {C(L, "left"), C(T, "top"), C(R, "right"), C(B, "bottom")}, {Fill, Outline});
        },
        py::arg("left"), py::arg("top"), py::arg("right"), py::arg("bottom"), py::kw_only(), py::arg("fill") = true,
        py::arg("outline") = true,
        "The pixels left..right-1, top..bottom-1: filled (solid or hatched) and outlined with the pen.");
    K.def(
        "round_rect",
        [](TSurface& S, const TIntArg& L, const TIntArg& T, const TIntArg& R, const TIntArg& B, const TIntArg& RX,
           const TIntArg& RY, bool Fill, bool Outline) {
            // The order in which function arguments are evaluated is not fixed by the language. If
            // a side and a radius are both bad, either may be the one that the error names.
            RoundRect(S.Unit, {C(L, "left"), C(T, "top"), C(R, "right"), C(B, "bottom")}, C(RX, "rx"), C(RY, "ry"),
                      {Fill, Outline});
        },
        py::arg("left"), py::arg("top"), py::arg("right"), py::arg("bottom"), py::arg("rx"), py::arg("ry"),
        py::kw_only(), py::arg("fill") = true, py::arg("outline") = true,
        "A rectangle with corners of quarter ellipses of radii rx, ry.");
    K.def(
        "ellipse",
        [](TSurface& S, const TIntArg& X, const TIntArg& Y, const TIntArg& RX, const TIntArg& RY, bool Fill,
           bool Outline) {
            Ellipse(S.Unit, {C(X, "cx"), C(Y, "cy")}, C(RX, "rx"), C(RY, "ry"), {Fill, Outline});
        },
        py::arg("cx"), py::arg("cy"), py::arg("rx"), py::arg("ry"), py::kw_only(), py::arg("fill") = true,
        py::arg("outline") = true, "An ellipse about (cx, cy), a circle when rx == ry.");
    K.def(
        "arc",
        [](TSurface& S, const TIntArg& X, const TIntArg& Y, const TIntArg& RX, const TIntArg& RY, const TIntArg& A,
           const TIntArg& B) {
            // Arc gets two direction vectors and never sees the angles, so it can tell where they
            // point but not how many degrees were asked for.
            Arc(S.Unit, {C(X, "cx"), C(Y, "cy")}, C(RX, "rx"), C(RY, "ry"), Degrees(A, "start"), Degrees(B, "end"));
        },
        py::arg("cx"), py::arg("cy"), py::arg("rx"), py::arg("ry"), py::arg("start"), py::arg("end"),
        R"doc(The arc clockwise from angle start to angle end, whole degrees clockwise from
+x (equal angles: the whole ellipse), with arrow heads as line_ends says.)doc");
    // One loop registers two methods with the same parameters: kind 1 is pie, kind 2 is chord.
    // Kind is captured by value because pybind11 keeps the lambda long after the loop variable is
    // gone.
    for (const int Kind : {1, 2})
        K.def(
            Kind == 1 ? "pie" : "chord",
            [Kind](TSurface& S, const TIntArg& X, const TIntArg& Y, const TIntArg& RX, const TIntArg& RY,
                   const TIntArg& A, const TIntArg& B, bool Fill, bool Outline) {
                // The conditional below picks one of two functions, so Pie and Chord must keep the
                // same signature. A call made that way cannot use default arguments, which is why
                // the last one is written out.
                const TPoint Centre{C(X, "cx"), C(Y, "cy")};
                (Kind == 1 ? Pie : Chord)(S.Unit, Centre, C(RX, "rx"), C(RY, "ry"), Degrees(A, "start"),
                                          Degrees(B, "end"), TShapeStyle{Fill, Outline}, nullptr);
            },
            py::arg("cx"), py::arg("cy"), py::arg("rx"), py::arg("ry"), py::arg("start"), py::arg("end"),
            py::kw_only(), py::arg("fill") = true, py::arg("outline") = true,
            Kind == 1 ? "The arc closed through the centre." : "The arc closed by a straight side.");
    K.def(
        "curve",
        [](TSurface& S, const py::object& Value) {
            const std::vector<TPoint> P = Points(Value, "points");
            // The number of rows selects the degree of the curve. Two or five points raise
            // ValueError with the count found, and nothing is drawn.
            if (P.size() == 3)
                QuadCurve(S.Unit, P[0], P[1], P[2]);
            else if (P.size() == 4)
                CubicCurve(S.Unit, P[0], P[1], P[2], P[3]);
            else
                RaiseValue("points: expected 3 points (quadratic) or 4 (cubic), got " + std::to_string(P.size()));
        },
        py::arg("points"), "A quadratic (3 points) or cubic (4 points) Bezier curve, with arrow heads.");
    // Unlike curve, this does not test the number of points; short arrays go to Polyline as they
    // are.
    K.def(
        "polyline",
        [](TSurface& S, const py::object& Value, bool Closed) { Polyline(S.Unit, Points(Value, "points"), Closed); },
        py::arg("points"), py::kw_only(), py::arg("closed") = false,
        "Straight sides through the points, the pattern running on; open ones with arrow heads.");
    K.def(
        "path",
        [](TSurface& S, const py::list& Contours, const std::string& RuleName, bool Fill, bool Outline, bool Closed) {
            // Built first, so an unknown rule is reported before a contour is read. Contours must
            // be a real list: pybind11 refuses a tuple or a single array with TypeError.
            const TShapeStyle St = Style(Fill, Outline, RuleName);
            TPath Path;
            for (const py::handle Contour : Contours) {
                const std::vector<TPoint> P = Points(Contour, "contours");
                // The first point starts a new contour and the others extend it: three points give
                // one MoveTo and two LineTo.
                for (size_t I = 0; I < P.size(); ++I) I == 0 ? Path.MoveTo(P[I]) : Path.LineTo(P[I]);
                if (Closed) Path.Close();
            }
            // One call for the whole path, so that contours inside others can act as holes. It
            // also means that a bad contour late in the list raises before anything is drawn.
            DrawPath(S.Unit, Path, St);
        },
        py::arg("contours"), py::kw_only(), py::arg("rule") = "nonzero", py::arg("fill") = true,
        py::arg("outline") = true, py::arg("closed") = true,
        R"doc(A path of contours, each an (N, 2) array of points: filled by rule
('nonzero' or 'evenodd'; holes are contours inside others) and outlined.)doc");
}

void BindShapeFunctions(py::module_& M)
{
    M.def(
        "direction", [](const TIntArg& D) {
            // The same helper that arc, pie and chord use, so a script gets the very vector those
            // shapes work with.
            const TPoint P = Degrees(D, "degrees");
            return py::make_tuple(P.X, P.Y);
        },
        py::arg("degrees"), "The direction vector (about 10**6 long) of whole degrees clockwise from +x.");
}

}  // namespace pendril::python
