// SPDX-License-Identifier: MIT
// Scan fill of one triangle: single-precision slopes and running positions,
// one span per row, rows outside the surface skipped.
#include "triangle_fill.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "hatch_spans.h"
#include "numeric.h"
#include "run_writer.h"

namespace pendril {

using numeric::ToSingle;

namespace {

struct TVertex {
    int32_t X;
    int32_t Y;
};

void SortPair(TVertex& A, TVertex& B)
{
    if (A.Y > B.Y) std::swap(A, B);  // equal y never exchanges
}

// (XB - XA) / (YB - YA) rounded to single; 0 for a flat side.
float Slope(const TVertex& A, const TVertex& B)
{
    if (A.Y == B.Y) return 0.0f;
    return ToSingle(double(int64_t(B.X) - A.X) / double(int64_t(B.Y) - A.Y));
}

}  // namespace

void FillTriangle(TPendril& Surface, const TPolyEdge& A, const TPolyEdge& B)
{
    TVertex V0{A.X, A.Y};
    TVertex V1{B.X, B.Y};
    TVertex V2{static_cast<int32_t>(B.X + B.DX), static_cast<int32_t>(B.Y + B.DY)};
    SortPair(V0, V1);
    SortPair(V0, V2);
    SortPair(V1, V2);

    const float Slope02 = Slope(V0, V2);
    const float Slope01 = Slope(V0, V1);
    const float Slope12 = Slope(V1, V2);
    // XLong runs along V0-V2, XShort along V0-V1 and then V1-V2.
    float XLong = ToSingle(double(V0.X));
    float XShort = ToSingle(double(V0.Y != V1.Y ? V0.X : V1.X));
    // The step after row Y: the short side changes at the middle vertex's row.
    const auto Advance = [&](int64_t Y) {
        XLong = ToSingle(double(XLong) + Slope02);
        XShort = ToSingle(double(XShort) + (Y < V1.Y ? Slope01 : Slope12));
    };

    const TRect& Clip = Surface.ClipRect();
    const int64_t First = std::max<int64_t>(V0.Y, Clip.Top);
    const int64_t Last = std::min<int64_t>(V2.Y, int64_t(Clip.Bottom) - 1);
    if (First > Last) return;

    const int64_t Skipped = First - V0.Y;
    if (Skipped <= numeric::MaxWalkedRows) {
        for (int64_t Y = V0.Y; Y < First; ++Y) Advance(Y);
    } else {
        const int64_t OnFirstSide = std::clamp<int64_t>(int64_t(V1.Y) - V0.Y, 0, Skipped);
        XLong = ToSingle(double(XLong) + double(Skipped) * Slope02);
        XShort = ToSingle(double(XShort) + double(OnFirstSide) * Slope01 +
                          double(Skipped - OnFirstSide) * Slope12);
    }

    // Rows First .. Last lie on the surface; each span is HorzSpan's, its
    // ends in either order. The rows above the middle vertex's and those from
    // it on are two loops, each with its own short-side slope.
    // Each span goes through Fill, which is solid or hatched.
    // A span's ends are rounded as PixelRound does, then held within one
    // column of the clip rectangle: clamping to Clip.Left - 1 .. Clip.Right
    // (before the truncation or after it, alike for whole bounds) is
    // monotone and leaves the span's clipped part unchanged, and it stands in
    // for the saturation (no NaN arises: slopes and positions are finite or
    // infinite, never both infinite with opposite signs).
    const TRunWriter Out{Surface.Scan0(), Surface.ScanStride(), Clip, Surface.FillColor()};
    const double LeftBound = double(Clip.Left) - 1.0, RightBound = double(Clip.Right);
    const auto Column = [&](float X) {
        return static_cast<int64_t>(std::clamp(double(X) + 0.5, LeftBound, RightBound));
    };
    const auto Rows = [&](int64_t From, int64_t To, float ShortSlope, const auto& Fill) {
        for (int64_t Y = From; Y <= To; ++Y) {
            const int64_t L = Column(XLong);
            const int64_t R = Column(XShort);
            Fill(Y, std::min(L, R), std::max(L, R) + 1);
            XLong = ToSingle(double(XLong) + Slope02);
            XShort = ToSingle(double(XShort) + ShortSlope);
        }
    };
    const int64_t LastAbove = std::min<int64_t>(Last, int64_t(V1.Y) - 1);
    const auto Spans = [&](auto Fill) {
        Rows(First, LastAbove, Slope01, Fill);
        Rows(std::max(First, LastAbove + 1), Last, Slope12, Fill);
    };
    if (Surface.FillHatch() == TPendril::THatchFill::Solid) {
        // Rows First .. Last are on the surface. Only a triangle about as wide
        // as a long run can have one (the spans stay within a pixel of the
        // vertices' columns); the others keep the span store inline, without
        // the long runs' call.
        const int64_t Width = std::max({V0.X, V1.X, V2.X}) - int64_t(std::min({V0.X, V1.X, V2.X}));
        if (Width + 2 >= int64_t(store::LongRun))
            Spans([&](int64_t Y, int64_t L, int64_t R) { Out.FillSpanRow(Out.Row(Y), L, R); });
        else
            Spans([&](int64_t Y, int64_t L, int64_t R) { Out.FillRow(Out.Row(Y), L, R); });
        return;
    }
    const THatchSpans Hatch = THatchSpans::For(Surface, Out);
    if (Surface.HatchBackground())
        Spans([&](int64_t Y, int64_t L, int64_t R) { Hatch.Fill<true>(Y, L, R); });
    else
        Spans([&](int64_t Y, int64_t L, int64_t R) { Hatch.Fill<false>(Y, L, R); });
}

}  // namespace pendril
