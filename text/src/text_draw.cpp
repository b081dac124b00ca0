// SPDX-License-Identifier: MIT
// MeasureText and DrawText: one walk over the layout that places each
// glyph's points, adds them to the ink box and, when drawing, strokes the
// glyphs whose box meets the clip rectangle.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "pendril/text.h"
#include "text_layout.h"

namespace pendril::text {

namespace {

using detail::SaturateToInt32;
using detail::TPixel;

// The bounds of placed points, empty until the first.
struct TBounds {
    bool Empty = true;
    TPixel Lo;
    TPixel Hi;

    void Add(const TPixel& P)
    {
        if (Empty) {
            Lo = Hi = P;
            Empty = false;
            return;
        }
        Lo = {std::min(Lo.X, P.X), std::min(Lo.Y, P.Y)};
        Hi = {std::max(Hi.X, P.X), std::max(Hi.Y, P.Y)};
    }
    void Add(const TBounds& B)
    {
        if (!B.Empty) Add(B.Lo), Add(B.Hi);
    }
    bool Meets(const TRect& R, int64_t Margin) const
    {
        return !Empty && Lo.X - Margin < R.Right && Hi.X + Margin >= R.Left && Lo.Y - Margin < R.Bottom &&
               Hi.Y + Margin >= R.Top;
    }
};

// A glyph's points placed in pixels; a pen lift keeps its place as a gap.
// The arrays are left uninitialised (they are 17 KiB, filled per glyph):
// entries below Count are written before they are read, Points only where
// Lifts is false.
struct TPlacedGlyph {
    struct TSlot {
        int64_t X;
        int64_t Y;
    };
    std::array<TSlot, 1000> Points;  // a record holds at most 998 points
    std::array<bool, 1000> Lifts;
    size_t Count = 0;
    TBounds Bounds;

    TPixel At(size_t K) const { return {Points[K].X, Points[K].Y}; }
};

void PlaceGlyph(const detail::TTextLayout& Layout, std::span<const TGlyphPoint> Points, int64_t A0, int64_t B0,
                TPlacedGlyph& Placed)
{
    Placed.Count = std::min(Points.size(), Placed.Points.size());
    Placed.Bounds = {};
    const int64_t S = Layout.Scale();
    for (size_t K = 0; K < Placed.Count; ++K) {
        Placed.Lifts[K] = Points[K].X == PenUp;
        if (Placed.Lifts[K]) continue;
        // Saturated here, as Line receives it, so that the glyph's box (the
        // skip test and the ink box) is that of the points stroked.
        const TPixel Exact = Layout.Pixel(A0 + Points[K].X * S, B0 + Points[K].Y * S);
        const TPixel P{SaturateToInt32(Exact.X), SaturateToInt32(Exact.Y)};
        Placed.Points[K] = {P.X, P.Y};
        Placed.Bounds.Add(P);
    }
}

TPoint AsPoint(const TPixel& P) { return {SaturateToInt32(P.X), SaturateToInt32(P.Y)}; }

// Calls Segment(P, Q) for every stroke of the glyph, point to point, in
// order: a stroke of one point is the segment (P, P), a dot.
template <typename TSegment>
void ForEachSegment(const TPlacedGlyph& Placed, TSegment&& Segment)
{
    size_t K = 0;
    while (K < Placed.Count) {
        if (Placed.Lifts[K]) {
            ++K;
            continue;
        }
        size_t End = K + 1;
        while (End < Placed.Count && !Placed.Lifts[End]) ++End;
        if (End == K + 1) Segment(Placed.At(K), Placed.At(K));
        for (size_t I = K + 1; I < End; ++I) Segment(Placed.At(I - 1), Placed.At(I));
        K = End;
    }
}

void Stroke(TPendril& Surface, const TPixel& P, const TPixel& Q)
{
    const TPoint A = AsPoint(P), B = AsPoint(Q);
    Surface.Line(A.X, A.Y, B.X, B.Y);
}

TTextBox Walk(const TPendril& Measured, TPendril* Drawn, int32_t X, int32_t Y, std::string_view Utf8,
              const TTextStyle& Style)
{
    const detail::TTextLayout Layout(X, Y, Utf8, Style);
    const int64_t Margin = Measured.PenWidth() / 2 + 2;
    TBounds Ink;
    TPlacedGlyph Placed;
    // The last segment of the last glyph with points, when that glyph was
    // skipped: it is stroked at the end all the same (drawing nothing), so
    // that DrawRect() is the last segment's whatever was skipped.
    std::optional<std::pair<TPixel, TPixel>> SkippedLast;
    Layout.ForEachGlyph([&](std::span<const TGlyphPoint> Points, int64_t A0, int64_t B0) {
        PlaceGlyph(Layout, Points, A0, B0, Placed);
        if (Placed.Bounds.Empty) return;
        Ink.Add(Placed.Bounds);
        if (Drawn == nullptr) return;
        if (Placed.Bounds.Meets(Drawn->ClipRect(), Margin)) {
            ForEachSegment(Placed, [&](const TPixel& P, const TPixel& Q) { Stroke(*Drawn, P, Q); });
            SkippedLast.reset();
        } else {
            ForEachSegment(Placed, [&](const TPixel& P, const TPixel& Q) { SkippedLast = {P, Q}; });
        }
    });
    if (SkippedLast) Stroke(*Drawn, SkippedLast->first, SkippedLast->second);
    TTextBox Box;
    Box.Advance = Layout.AdvanceBox();
    Box.HasInk = !Ink.Empty;
    if (Box.HasInk)
        Box.Ink = {SaturateToInt32(Ink.Lo.X - Margin), SaturateToInt32(Ink.Lo.Y - Margin),
                   SaturateToInt32(Ink.Hi.X + Margin), SaturateToInt32(Ink.Hi.Y + Margin)};
    Box.Missing = Layout.Missing();
    Box.Lines = Layout.Lines();
    return Box;
}

}  // namespace

TTextBox MeasureText(const TPendril& Surface, int32_t X, int32_t Y, std::string_view Utf8, const TTextStyle& Style)
{
    return Walk(Surface, nullptr, X, Y, Utf8, Style);
}

TTextBox DrawText(TPendril& Surface, int32_t X, int32_t Y, std::string_view Utf8, const TTextStyle& Style)
{
    const uint8_t Ends = Surface.LineEnds();
    Surface.SetLineEnds(0);
    const TTextBox Box = Walk(Surface, &Surface, X, Y, Utf8, Style);
    Surface.SetLineEnds(Ends);
    return Box;
}

bool DirectionOfDegrees(int Degrees, int32_t& DirX, int32_t& DirY)
{
    switch (((Degrees % 360) + 360) % 360) {
    case 0: DirX = 1, DirY = 0; return true;
    case 90: DirX = 0, DirY = -1; return true;
    case 180: DirX = -1, DirY = 0; return true;
    case 270: DirX = 0, DirY = 1; return true;
    default: return false;
    }
}

}  // namespace pendril::text
