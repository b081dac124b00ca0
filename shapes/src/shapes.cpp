// SPDX-License-Identifier: MIT
// The shapes: each builds its contour (contours.cpp) and hands it to the
// fill (scan_fill.cpp) and the pen's walk (outline_walk.cpp); open lines put
// the unit's arrow heads at their ends.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "outline_walk.h"
#include "pendril/shapes.h"

namespace pendril::shapes {

namespace {

// One closed contour of Scratch.Points, filled and outlined as Style says.
void DrawClosed(TPendril& S, TShapeScratch& W, TShapeStyle Style)
{
    if (W.Points.empty()) return;
    const uint32_t End[1] = {uint32_t(W.Points.size())};
    const uint8_t Closed[1] = {1};
    if (Style.Fill) FillContours(S, W.Points, End, Style.Rule, &W);
    if (Style.Outline) OutlineContours(S, W.Points, End, Closed);
}

// The points with repeated neighbours dropped.
void DropRepeats(std::vector<TPoint>& P)
{
    P.erase(std::unique(P.begin(), P.end()), P.end());
}

// How far from its end an arrow head's side reaches back along an open
// line: (H + 1) times 1, 3, 5 or 9 for the head shapes 0 to 3, H the head's
// half-width (Size + 1) (PenWidth() div 2 + 1) + 2, so that Line finds the
// side long enough for the head.
int64_t HeadReach(const TPendril& S)
{
    static constexpr int64_t Factor[4] = {1, 3, 5, 9};
    const int64_t H = ((S.LineEnds() & LineEndSizeMask) + 1) * (S.PenWidth() / 2 + 1) + 2;
    return (H + 1) * Factor[(S.LineEnds() & LineEndShapeMask) >> 2];
}

int64_t Chebyshev(TPoint A, TPoint B)
{
    return std::max(std::llabs(int64_t(A.X) - B.X), std::llabs(int64_t(A.Y) - B.Y));
}

// An open line through the points, the pattern running on. Where LineEnds()
// asks for a head, the line's first (last) stretch is replaced by one Line
// with that head from the end point to the first point at least HeadReach
// from it (or the other end); the steps of the stretch are counted as if
// walked.
void DrawOpen(TPendril& S, std::vector<TPoint>& P)
{
    DropRepeats(P);
    if (P.empty()) return;
    const uint8_t Ends = S.LineEnds();
    const size_t Last = P.size() - 1;
    const bool StartHead = (Ends & LineEndStartHead) != 0 && Last >= 1;
    const bool EndHead = (Ends & LineEndEndHead) != 0 && Last >= 1;
    if (!StartHead && !EndHead) {
        TOutlineWalk Walk(S);
        Walk.Start(P[0]);
        for (size_t I = 1; I <= Last; ++I) Walk.Side(P[I - 1], P[I]);
        return;
    }
    const int64_t Reach = HeadReach(S);
    size_t From = 0, To = Last;  // the walked stretch
    if (StartHead)
        for (From = 1; From < Last && Chebyshev(P[From], P[0]) < Reach;) ++From;
    if (EndHead)
        for (To = Last - 1; To > 0 && Chebyshev(P[To], P[Last]) < Reach;) --To;
    if (From >= To && StartHead && EndHead) {
        S.Line(P[0].X, P[0].Y, P[Last].X, P[Last].Y);
        return;
    }
    TOutlineWalk Walk(S);
    Walk.Start(P[0], !StartHead);
    for (size_t I = 1; I <= From; ++I) Walk.Skip(P[I - 1], P[I]);
    for (size_t I = From + 1; I <= To; ++I) Walk.Side(P[I - 1], P[I]);
    Walk.Flush();
    if (StartHead) {
        S.SetLineEnds(Ends & ~LineEndEndHead);
        S.Line(P[0].X, P[0].Y, P[From].X, P[From].Y);
    }
    if (EndHead) {
        S.SetLineEnds(Ends & ~LineEndStartHead);
        S.Line(P[To].X, P[To].Y, P[Last].X, P[Last].Y);
    }
    S.SetLineEnds(Ends);
}

TShapeScratch& Use(TShapeScratch* Given, TShapeScratch& Own)
{
    TShapeScratch& W = Given != nullptr ? *Given : Own;
    W.Points.clear();
    return W;
}

}  // namespace

void TPath::Begin()
{
    if (FOpen) return;
    const TPoint From = FEnds.empty() ? TPoint{0, 0} : FPoints[FEnds.size() == 1 ? 0 : FEnds[FEnds.size() - 2]];
    MoveTo(From);
}

void TPath::MoveTo(TPoint P)
{
    // A contour of one point is replaced rather than kept.
    const size_t Start = FEnds.size() >= 2 ? FEnds[FEnds.size() - 2] : 0;
    if (FOpen && FPoints.size() - Start == 1) {
        FPoints.back() = P;
        return;
    }
    FPoints.push_back(P);
    FEnds.push_back(uint32_t(FPoints.size()));
    FClosed.push_back(0);
    FOpen = true;
}

void TPath::LineTo(TPoint P)
{
    Begin();
    FPoints.push_back(P);
    FEnds.back() = uint32_t(FPoints.size());
}

void TPath::QuadTo(TPoint Control, TPoint P)
{
    Begin();
    const TPoint From = FPoints.back();
    const size_t At = FPoints.size();
    AppendQuad(FPoints, From, Control, P);
    FPoints.erase(FPoints.begin() + ptrdiff_t(At));  // the curve's first point is the current one
    FEnds.back() = uint32_t(FPoints.size());
}

void TPath::CubicTo(TPoint Control1, TPoint Control2, TPoint P)
{
    Begin();
    const TPoint From = FPoints.back();
    const size_t At = FPoints.size();
    AppendCubic(FPoints, From, Control1, Control2, P);
    FPoints.erase(FPoints.begin() + ptrdiff_t(At));
    FEnds.back() = uint32_t(FPoints.size());
}

void TPath::Close()
{
    if (!FOpen) return;
    FClosed.back() = 1;
    FOpen = false;
}

void TPath::Clear()
{
    FPoints.clear();
    FEnds.clear();
    FClosed.clear();
    FOpen = false;
}

void DrawPath(TPendril& S, const TPath& Path, TShapeStyle Style, TShapeScratch* Scratch)
{
    TShapeScratch Own;
    TShapeScratch& W = Scratch != nullptr ? *Scratch : Own;
    if (Style.Fill) FillContours(S, Path.Points(), Path.Ends(), Style.Rule, &W);
    if (Style.Outline) {
        W.Points.clear();
        // Closed flags of the path, one byte each.
        std::vector<uint8_t> Closed;
        Closed.reserve(Path.ContourCount());
        for (size_t C = 0; C < Path.ContourCount(); ++C) Closed.push_back(Path.Closed(C) ? 1 : 0);
        OutlineContours(S, Path.Points(), Path.Ends(), Closed);
    }
}

void Rectangle(TPendril& S, const TRect& R, TShapeStyle Style)
{
    if (R.Left >= R.Right || R.Top >= R.Bottom) return;
    if (Style.Fill) {
        const TRect& C = S.ClipRect();
        for (int64_t Y = std::max(R.Top, C.Top), End = std::min(R.Bottom, C.Bottom); Y < End; ++Y)
            S.FillSpan(R.Left, int32_t(Y), R.Right - 1);
    }
    if (Style.Outline) {
        std::vector<TPoint> P;
        AppendRoundRect(P, R.Left, R.Top, int64_t(R.Right) - 1, int64_t(R.Bottom) - 1, 0, 0);
        const uint32_t End[1] = {uint32_t(P.size())};
        const uint8_t Closed[1] = {1};
        OutlineContours(S, P, End, Closed);
    }
}

void RoundRect(TPendril& S, const TRect& R, int32_t RX, int32_t RY, TShapeStyle Style, TShapeScratch* Scratch)
{
    if (R.Left >= R.Right || R.Top >= R.Bottom) return;
    TShapeScratch Own;
    TShapeScratch& W = Use(Scratch, Own);
    if (Style.Fill) {
        AppendRoundRect(W.Points, R.Left, R.Top, R.Right, R.Bottom, RX, RY);
        DrawClosed(S, W, {true, false, TFillRule::NonZero});
        W.Points.clear();
    }
    if (Style.Outline) {
        AppendRoundRect(W.Points, R.Left, R.Top, int64_t(R.Right) - 1, int64_t(R.Bottom) - 1, RX, RY);
        DrawClosed(S, W, {false, true, TFillRule::NonZero});
    }
}

void Ellipse(TPendril& S, TPoint Centre, int32_t RX, int32_t RY, TShapeStyle Style, TShapeScratch* Scratch)
{
    TShapeScratch Own;
    TShapeScratch& W = Use(Scratch, Own);
    AppendEllipse(W.Points, Centre, RX, RY);
    DrawClosed(S, W, Style);
}

void Arc(TPendril& S, TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To, TShapeScratch* Scratch)
{
    TShapeScratch Own;
    TShapeScratch& W = Use(Scratch, Own);
    AppendArc(W.Points, Centre, RX, RY, From, To, 0);
    DrawOpen(S, W.Points);
}

namespace {
// A pie slice (Kind 1) or a chord (Kind 2), closed.
void ClosedArc(TPendril& S, TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To, int Kind, TShapeStyle Style,
               TShapeScratch* Scratch)
{
    TShapeScratch Own;
    TShapeScratch& W = Use(Scratch, Own);
    AppendArc(W.Points, Centre, RX, RY, From, To, Kind);
    DrawClosed(S, W, Style);
}
}  // namespace

void Pie(TPendril& S, TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To, TShapeStyle Style,
         TShapeScratch* Scratch)
{
    ClosedArc(S, Centre, RX, RY, From, To, 1, Style, Scratch);
}

void Chord(TPendril& S, TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To, TShapeStyle Style,
           TShapeScratch* Scratch)
{
    ClosedArc(S, Centre, RX, RY, From, To, 2, Style, Scratch);
}

void QuadCurve(TPendril& S, TPoint P0, TPoint P1, TPoint P2, TShapeScratch* Scratch)
{
    TShapeScratch Own;
    TShapeScratch& W = Use(Scratch, Own);
    AppendQuad(W.Points, P0, P1, P2);
    DrawOpen(S, W.Points);
}

void CubicCurve(TPendril& S, TPoint P0, TPoint P1, TPoint P2, TPoint P3, TShapeScratch* Scratch)
{
    TShapeScratch Own;
    TShapeScratch& W = Use(Scratch, Own);
    AppendCubic(W.Points, P0, P1, P2, P3);
    DrawOpen(S, W.Points);
}

void Polyline(TPendril& S, std::span<const TPoint> Points, bool Closed)
{
    std::vector<TPoint> P(Points.begin(), Points.end());
    if (Closed) {
        const uint32_t End[1] = {uint32_t(P.size())};
        const uint8_t Flag[1] = {1};
        OutlineContours(S, P, End, Flag);
        return;
    }
    DrawOpen(S, P);
}

}  // namespace pendril::shapes
