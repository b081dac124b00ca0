// SPDX-License-Identifier: MIT
// Draws a workload on the unit or on its literal form: both offer the same
// operations under the same names, so one template serves both.
#pragma once

#include <cstdint>
#include <type_traits>

#include "pendril/bitmap.h"
#include "pendril/pendril_unit.h"
#include "pendril/shapes.h"
#include "workloads.h"

namespace pendril::bench {

// Whether an engine has FillPolygon yet (the literal form may lag behind).
template <typename Surface>
constexpr bool CanFillPolygons = requires(Surface& S, const TPoint* P) { S.FillPolygon(P, int8_t(2)); };

// Whether an engine draws shapes: the unit through pendril::shapes.
template <typename Surface>
constexpr bool CanDrawShapes = std::is_same_v<Surface, TPendril>;

// Shape Index of the workload on the unit, with a scratch kept across calls
// as a program drawing many shapes would keep one.
inline void DrawUnitShape(TPendril& S, const TShapeCase& C)
{
    static shapes::TShapeScratch Scratch;
    using K = TShapeCase::TKind;
    S.SetPenWidth(C.Width);
    switch (C.Kind) {
    case K::FilledCircle: shapes::Ellipse(S, {C.A[0], C.A[1]}, C.A[2], C.A[2], {true, false}, &Scratch); break;
    case K::OutlinedCircle: shapes::Ellipse(S, {C.A[0], C.A[1]}, C.A[2], C.A[2], {false, true}, &Scratch); break;
    case K::Cubic:
        shapes::CubicCurve(S, {C.A[0], C.A[1]}, {C.A[2], C.A[3]}, {C.A[4], C.A[5]}, {C.A[6], C.A[7]}, &Scratch);
        break;
    case K::Path: shapes::FillContours(S, C.Points, C.Ends, shapes::TFillRule::EvenOdd, &Scratch); break;
    case K::RoundedBox:
        shapes::RoundRect(S, {C.A[0], C.A[1], C.A[2], C.A[3]}, C.A[4], C.A[4], {true, true}, &Scratch);
        break;
    }
}

template <typename Surface>
void PrepareUnitSurface(Surface& S, const TWorkload& W)
{
    S.SetWidth(W.Width);
    S.SetHeight(W.Height);
    S.SetPenColor(clBlack);
    S.SetFillColor(FillPixel);
    S.SetPenWidth(1);
    S.SetLinePattern(0);
    S.SetLineEnds(0);
    S.Canvas().Brush.Color = clWhite;
    S.Canvas().FillRect({0, 0, W.Width, W.Height});
}

// One full redraw of the tester's picture.
template <typename Surface>
void DrawTesterPicture(Surface& S, const TWorkload& W)
{
    TCanvas& C = S.Canvas();
    C.Brush.Color = clWhite;
    C.Brush.Style = TBrushStyle::bsSolid;
    C.FillRect({0, 0, S.Width(), S.Height()});
    C.Pen.Color = TesterGridColor;
    for (int32_t X = 0; X < S.Width(); X += TesterGridStep) {
        C.MoveTo(X, 0);
        C.LineTo(X, S.Height());
    }
    for (int32_t Y = 0; Y < S.Height(); Y += TesterGridStep) {
        C.MoveTo(0, Y);
        C.LineTo(S.Width(), Y);
    }
    S.SetPenColor(clBlack);
    S.SetPenWidth(W.TesterWidth);
    S.SetLinePattern(W.TesterPattern);
    S.Line(TesterLine.X1, TesterLine.Y1, TesterLine.X2, TesterLine.Y2);
}

// Primitive Index of the workload, with its own pen settings.
template <typename Surface>
void DrawUnitPrimitive(Surface& S, const TWorkload& W, size_t Index)
{
    switch (W.Kind) {
    case TWorkloadKind::Tester: DrawTesterPicture(S, W); break;
    case TWorkloadKind::Lines: {
        const TLineCase& L = W.Lines[Index];
        S.SetPenWidth(L.Width);
        if (S.LinePattern() != LinePatterns[L.Pattern]) S.SetLinePattern(L.Pattern);
        S.SetLineEnds(L.LineEnds);
        S.Line(L.X1, L.Y1, L.X2, L.Y2);
        break;
    }
    case TWorkloadKind::Polygons:
        if constexpr (CanFillPolygons<Surface>) {
            const TPolygonCase& P = W.Polygons[Index];
            if (P.HatchSize != 0) {
                S.SetHatch(P.HatchKind);
                S.SetFillHatch(P.HatchSize == 8 ? TPendril::THatchFill::Mask8 : TPendril::THatchFill::Mask24);
            }
            S.FillPolygon(&W.Points[P.First], int8_t(P.Count - 1));
        }
        break;
    case TWorkloadKind::Shapes:
        if constexpr (CanDrawShapes<Surface>) DrawUnitShape(S, W.Shapes[Index]);
        break;
    }
}

}  // namespace pendril::bench
