// SPDX-License-Identifier: MIT
// The shapes: each builds its contour (contours.cpp) and hands it to the
// fill (scan_fill.cpp) and the pen's walk (outline_walk.cpp); open lines put
// the unit's arrow heads at their ends.
#include <algorithm>
#include <cstdint>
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

// An open line through the points, the pattern running on; the first and
// the last side are drawn by Line with their arrow heads where LineEnds()
// asks for them, the steps between counted as if walked.
void DrawOpen(TPendril& S, std::vector<TPoint>& P)
{
    DropRepeats(P);
    if (P.empty()) return;
    const uint8_t Ends = S.LineEnds();
    const bool StartHead = (Ends & LineEndStartHead) != 0 && P.size() >= 2;
    const bool EndHead = (Ends & LineEndEndHead) != 0 && P.size() >= 2;
    if (P.size() == 2 && (StartHead || EndHead)) {
        S.Line(P[0].X, P[0].Y, P[1].X, P[1].Y);
        return;
    }
    TOutlineWalk Walk(S);
    Walk.Start(P[0], !StartHead);
    const size_t Sides = P.size() - 1;
    for (size_t I = 1; I <= Sides; ++I) {
        const bool Head = (I == 1 && StartHead) || (I == Sides && EndHead);
        if (!Head) {
            Walk.Side(P[I - 1], P[I]);
            continue;
        }
        Walk.Skip(P[I - 1], P[I]);
        S.SetLineEnds(Ends & ~(I == 1 ? LineEndEndHead : LineEndStartHead));
        S.Line(P[I - 1].X, P[I - 1].Y, P[I].X, P[I].Y);
        S.SetLineEnds(Ends);
    }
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
    AppendQuad(FPoints, From, Control, P);
    FEnds.back() = uint32_t(FPoints.size());
}

void TPath::CubicTo(TPoint Control1, TPoint Control2, TPoint P)
{
    Begin();
    const TPoint From = FPoints.back();
    AppendCubic(FPoints, From, Control1, Control2, P);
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
