// SPDX-License-Identifier: MIT
// pendril::shapes: rectangles, rounded rectangles, ellipses, arcs, pie
// slices, chords, Bezier curves, polylines and paths of any size with
// even-odd and non-zero fill rules, drawn on a TPendril through its public
// calls only (StampPen, FillSpan, Line for arrow heads), so every pixel is
// clipped to its ClipRect() and every rule is integer arithmetic: the same
// pixels on every platform. docs/shapes.md states each rule.
//
// Every shape becomes contours of integer points. Outlines are walked with
// the surface's pen, one position per step of the longer axis of each side,
// the dash pattern (PatternSteps(), PatternLength()) running on across
// vertices and around closed outlines. Fills sample the centre of each pixel,
// (x + 1/2, y + 1/2), against the contours and store FillColor() solid or
// through the hatch as FillHatch() says (FillSpan). DrawRect() is left as it
// is, except where an arrow head's Line sets it.
//
// Allocation: the drawing functions that take a TShapeScratch allocate
// nothing once it has grown to the shape's size (Reserve grows it ahead);
// given none, a call uses a scratch of its own and allocates. A TPath
// allocates while it is built, never while it is drawn.
//
// Work: a fill costs O(E log E) for its E edges plus the clip rectangle's
// rows it covers times the edges crossing them plus the pixels it stores;
// an outline O(E log N) plus the positions its pen reaches inside the clip
// rectangle. An ellipse has at most 4 M vertices, M = max(1, ceil(sqrt(4 R)),
// min(R, 32)) pieces per quarter for R = max(RX, RY) (370,728 at a radius of
// 2^31 - 1), a curve at most 65,536 pieces.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pendril/pendril_unit.h"
#include "pendril/types.h"

namespace pendril::shapes {

enum class TFillRule : uint8_t { NonZero, EvenOdd };

// What a closed shape draws: its fill, its outline, or both (fill first).
struct TShapeStyle {
    bool Fill = true;
    bool Outline = true;
    TFillRule Rule = TFillRule::NonZero;
};

// Working memory for fills and outlines, kept by the caller across calls.
class TShapeScratch {
public:
    // Grows the buffers for shapes of up to Vertices vertices on clip
    // rectangles of up to Rows rows; a smaller later shape allocates nothing.
    void Reserve(size_t Vertices, size_t Rows);

    struct TEdge {
        int64_t Q;        // the crossing's pixel column on the current row
        int64_t R;        // remainder, 0 <= R < D
        int64_t StepQ, StepR, D;
        int32_t FirstRow, EndRow;
        int32_t Winding;  // +1 downward, -1 upward
    };
    // Consecutive sides of one direction, Edges[First .. End) in row order.
    struct TChain {
        uint32_t First, End, Current;
        int32_t FirstRow;
    };
    // A chain crossing the current row: a copy of its current side, so that
    // sorting and stepping read nothing else, and the chain's index.
    struct TActive {
        TEdge Side;
        uint32_t Chain;
    };
    std::vector<TEdge> Edges;
    std::vector<TChain> Chains;
    std::vector<TActive> Active;
    std::vector<int32_t> LeftWinding;
    std::vector<TPoint> Points;
    std::vector<uint32_t> Ends;
};

// Contours of integer points. Curves are flattened when they are added
// (docs/shapes.md: the number of pieces and the rounding). A contour that is
// not closed is filled as if it were, and outlined open.
class TPath {
public:
    void MoveTo(TPoint P);
    void LineTo(TPoint P);
    void QuadTo(TPoint Control, TPoint P);
    void CubicTo(TPoint Control1, TPoint Control2, TPoint P);
    void Close();
    void Clear();

    std::span<const TPoint> Points() const { return FPoints; }
    // Contour k is Points()[Ends()[k - 1] .. Ends()[k]) (from 0 for k = 0).
    std::span<const uint32_t> Ends() const { return FEnds; }
    bool Closed(size_t Contour) const { return FClosed[Contour] != 0; }
    size_t ContourCount() const { return FEnds.size(); }

private:
    void Begin();
    std::vector<TPoint> FPoints;
    std::vector<uint32_t> FEnds;
    std::vector<uint8_t> FClosed;
    bool FOpen = false;
};

// The path filled by Style.Rule and outlined (closed contours round,
// open ones not; no arrow heads).
void DrawPath(TPendril& S, const TPath& Path, TShapeStyle Style = {}, TShapeScratch* Scratch = nullptr);

// The pixels Left <= x < Right, Top <= y < Bottom; the outline runs through
// the centres of the border pixels. Nothing while Left >= Right or Top >= Bottom.
void Rectangle(TPendril& S, const TRect& R, TShapeStyle Style = {});
// The same with corners of quarter ellipses of radii RX, RY (negative act as
// 0; each held to W div 2, W the width or height of the contour: Right - Left
// or Bottom - Top for the fill, one less for the outline). Nothing while
// Left >= Right or Top >= Bottom.
void RoundRect(TPendril& S, const TRect& R, int32_t RX, int32_t RY, TShapeStyle Style = {},
                           TShapeScratch* Scratch = nullptr);
// Centre and radii (negative act as 0; 0 gives a flat ellipse, a line or a point).
void Ellipse(TPendril& S, TPoint Centre, int32_t RX, int32_t RY, TShapeStyle Style = {},
                         TShapeScratch* Scratch = nullptr);

// Arcs of an ellipse from direction From to direction To, clockwise on the
// screen (x right, y down), given as vectors from the centre; the same
// direction twice is the whole ellipse, (0, 0) acts as (1, 0). An arc is an
// open outline with arrow heads as LineEnds() says; a pie slice closes it
// through the centre, a chord by a straight side.
void Arc(TPendril& S, TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To,
                     TShapeScratch* Scratch = nullptr);
void Pie(TPendril& S, TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To,
                     TShapeStyle Style = {}, TShapeScratch* Scratch = nullptr);
void Chord(TPendril& S, TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To,
                       TShapeStyle Style = {}, TShapeScratch* Scratch = nullptr);

// Whole degrees, clockwise on the screen from the +x axis, as a direction
// vector of length about 10^6 from a fixed table (any integer; taken mod 360).
TPoint DirectionFromDegrees(int64_t Degrees);

// Curves and polylines: open outlines with arrow heads as LineEnds() says;
// a closed polyline runs back to its first point and has none.
void QuadCurve(TPendril& S, TPoint P0, TPoint P1, TPoint P2, TShapeScratch* Scratch = nullptr);
void CubicCurve(TPendril& S, TPoint P0, TPoint P1, TPoint P2, TPoint P3,
                            TShapeScratch* Scratch = nullptr);
void Polyline(TPendril& S, std::span<const TPoint> Points, bool Closed = false);

// The contours the shapes draw, for tests and for callers that combine them
// into paths: appended to Out.
void AppendEllipse(std::vector<TPoint>& Out, TPoint Centre, int32_t RX, int32_t RY);
void AppendRoundRect(std::vector<TPoint>& Out, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom,
                                 int32_t RX, int32_t RY);
// Kind 0 arc (open), 1 pie (closed through the centre), 2 chord.
void AppendArc(std::vector<TPoint>& Out, TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To,
                           int Kind);
void AppendQuad(std::vector<TPoint>& Out, TPoint P0, TPoint P1, TPoint P2);
// The number of pieces AppendQuad and AppendCubic make (their points less one).
int64_t QuadPieces(TPoint P0, TPoint P1, TPoint P2);
int64_t CubicPieces(TPoint P0, TPoint P1, TPoint P2, TPoint P3);
void AppendCubic(std::vector<TPoint>& Out, TPoint P0, TPoint P1, TPoint P2, TPoint P3);

// The two steps every shape is made of, for contours of the caller's:
// FillContours fills the contours Points[Ends[k - 1] .. Ends[k]) by Rule;
// OutlineContours walks them with the pen, Closed[k] saying whether contour
// k runs back to its first point.
void FillContours(TPendril& S, std::span<const TPoint> Points, std::span<const uint32_t> Ends,
                              TFillRule Rule, TShapeScratch* Scratch = nullptr);
void OutlineContours(TPendril& S, std::span<const TPoint> Points, std::span<const uint32_t> Ends,
                                 std::span<const uint8_t> Closed);

}  // namespace pendril::shapes
