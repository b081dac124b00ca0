// SPDX-License-Identifier: MIT
// Scan fill of one triangle: single-precision slopes and running positions,
// one span per row, rows outside the surface skipped.
#include "triangle_fill.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "hatch_spans.h"
#include "numeric.h"
#include "run_writer.h"
#include "span_rows.h"
#include "surface_store.h"

namespace pendril {

using numeric::ToSingle;

namespace {

struct TVertex {
    int32_t X;
    int32_t Y;
};
static_assert(sizeof(TVertex) == sizeof(uint64_t));

void SortPair(TVertex& A, TVertex& B)
{
    // Each vertex as one 64-bit word, exchanged through a mask rather than a
    // branch: a triangle's y order is as likely one way as another.
    const uint64_t Mask = uint64_t{0} - uint64_t(A.Y > B.Y);  // equal y never exchanges
    uint64_t WA, WB;
    std::memcpy(&WA, &A, sizeof WA);
    std::memcpy(&WB, &B, sizeof WB);
    const uint64_t Flip = (WA ^ WB) & Mask;
    WA ^= Flip;
    WB ^= Flip;
    std::memcpy(&A, &WA, sizeof WA);
    std::memcpy(&B, &WB, sizeof WB);
}

// (XB - XA) / (YB - YA) rounded to single; 0 for a flat side.
float Slope(const TVertex& A, const TVertex& B)
{
    if (A.Y == B.Y) return 0.0f;
    return ToSingle(double(int64_t(B.X) - A.X) / double(int64_t(B.Y) - A.Y));
}

// Whether every running position of the sorted triangle's sides lies
// within Clip.Left - 1/2 .. Clip.Right - 1/2 (the right bound excluded), as
// ForEachSpan's WithinColumns asks. The exact sides lie within the
// vertices' columns. Each position after k <= Rows additions lies within
// k M 2^-24 of k exact single steps from an exact start (each sum is
// rounded twice, by at most M 2^-24 together while the sums stay below M),
// and a side's single slope differs from its quotient by at most 2^-23 of
// it: over the side at most 2^-23 of its |dx| < 2 M, and the short sides'
// two together 8 M 2^-24. So the drift is at most (Rows + 8) M 2^-24, a
// quarter pixel within numeric::SpanDriftBudget, which also keeps every
// sum below M and every vertex exact in single precision. Rows within the
// walked rows: the positions of the first visible row are sums too.
[[gnu::always_inline]] inline bool SpansWithinColumns(const TVertex& V0, const TVertex& V1, const TVertex& V2,
                                                      const TRect& Clip)
{
    const int64_t Low = std::min({V0.X, V1.X, V2.X}), High = std::max({V0.X, V1.X, V2.X});
    if (Clip.Left < 0 || Low < Clip.Left || High >= Clip.Right) return false;
    const int64_t Rows = int64_t(V2.Y) - V0.Y;
    const int64_t M = int64_t{1} << std::bit_width(uint64_t(High) + 1);  // Low >= 0
    return Rows <= numeric::MaxWalkedRows && (Rows + 8) * M <= numeric::SpanDriftBudget;
}

// A triangle's visible rows, and whether its solid spans may skip the clamps.
struct TTriangleRows {
    TSpanRows Rows;
    bool WithinColumns;
};

// The sides' slopes and their positions at the first visible row; false when
// no row of the triangle lies on the surface.
[[gnu::always_inline]] inline bool VisibleRows(const TRunWriter& Out, const TPolyEdge& A, const TPolyEdge& B,
                                               TTriangleRows& T)
{
    TVertex V0{A.X, A.Y};
    TVertex V1{B.X, B.Y};
    TVertex V2{static_cast<int32_t>(B.X + B.DX), static_cast<int32_t>(B.Y + B.DY)};
    SortPair(V0, V1);
    SortPair(V0, V2);
    SortPair(V1, V2);

    const TRect& Clip = Out.Clip;
    const int64_t First = std::max<int64_t>(V0.Y, Clip.Top);
    const int64_t Last = std::min<int64_t>(V2.Y, int64_t(Clip.Bottom) - 1);
    if (First > Last) return false;

    const float Slope02 = Slope(V0, V2);
    const float Slope01 = Slope(V0, V1);
    const float Slope12 = Slope(V1, V2);
    // XLong runs along V0-V2, XShort along V0-V1 and then V1-V2.
    float XLong = ToSingle(double(V0.X));
    float XShort = ToSingle(double(V0.Y != V1.Y ? V0.X : V1.X));
    const int64_t Skipped = First - V0.Y;
    if (Skipped <= numeric::MaxWalkedRows) {
        // The step after row Y: the short side changes at the middle vertex's row.
        for (int64_t Y = V0.Y; Y < First; ++Y) {
            XLong = ToSingle(double(XLong) + Slope02);
            XShort = ToSingle(double(XShort) + (Y < V1.Y ? Slope01 : Slope12));
        }
    } else {
        const int64_t OnFirstSide = std::clamp<int64_t>(int64_t(V1.Y) - V0.Y, 0, Skipped);
        XLong = ToSingle(double(XLong) + double(Skipped) * Slope02);
        XShort = ToSingle(double(XShort) + double(OnFirstSide) * Slope01 +
                          double(Skipped - OnFirstSide) * Slope12);
    }

    // Rows First .. Last lie on the surface. The rows above the middle
    // vertex's and those from it on each take their own short-side step.
    T.Rows = {XLong,
              XShort,
              Slope02,
              Slope01,
              Slope12,
              First,
              std::min<int64_t>(Last, int64_t(V1.Y) - 1),
              Last,
              reinterpret_cast<uintptr_t>(Out.Row(First)),
              ptrdiff_t(Out.RowBytes()),
              double(Clip.Left),
              double(Clip.Right)};
    T.WithinColumns = SpansWithinColumns(V0, V1, V2, Clip);
    return true;
}

// A solid triangle, whole: compiled once for each form of the run store, in
// its instruction set, so that its stores stay inline and the rows' state in
// registers. Each form starts on a 64-byte boundary, so that where its block
// loop falls does not move with the code before it (docs/benchmarks.md, code
// placement).
template <store::TForm Form>
[[gnu::always_inline]] inline void SolidTriangle(TPendril& Surface, const TPolyEdge& A, const TPolyEdge& B)
{
    const TRunWriter Out = SurfaceStore(Surface, Surface.FillColor());
    TTriangleRows T;
    if (!VisibleRows(Out, A, B, T)) return;
    const TSolidSpan<Form> Span{Out.Value};
    if (T.WithinColumns)
        ForEachSpan<true>(T.Rows, Span);
    else
        ForEachSpan<false>(T.Rows, Span);
}

[[gnu::noinline, gnu::aligned(64)]] void SolidTriangleBaseline(TPendril& Surface, const TPolyEdge& A,
                                                               const TPolyEdge& B)
{
    SolidTriangle<store::TForm::Baseline>(Surface, A, B);
}

#if PENDRIL_X86_STORES
// Run where store::Form says so.
[[gnu::target("avx2"), gnu::aligned(64)]] void SolidTriangleAvx2(TPendril& Surface, const TPolyEdge& A,
                                                                 const TPolyEdge& B)
{
    SolidTriangle<store::TForm::Avx2>(Surface, A, B);
}

// And for AVX-512, flattened so that its masked and 64-byte stores stay
// inline.
[[gnu::target("avx512f"), gnu::flatten, gnu::aligned(64)]] void SolidTriangleAvx512(TPendril& Surface,
                                                                                    const TPolyEdge& A,
                                                                                    const TPolyEdge& B)
{
    SolidTriangle<store::TForm::Avx512>(Surface, A, B);
}
#endif

// A triangle through the fill hatch, with or without its background.
[[gnu::noinline]] void HatchedTriangle(TPendril& Surface, const TPolyEdge& A, const TPolyEdge& B)
{
    const TRunWriter Out = SurfaceStore(Surface, Surface.FillColor());
    TTriangleRows T;
    if (!VisibleRows(Out, A, B, T)) return;
    const THatchSpans Hatch = THatchSpans::For(Surface, Out);
    if (Surface.HatchBackground())
        ForEachSpan(T.Rows, [&](uint32_t* Row, int64_t Y, int64_t L, int64_t R) {
            Hatch.FillClipped<true>(Row, Y, L, R);
        });
    else
        ForEachSpan(T.Rows, [&](uint32_t* Row, int64_t Y, int64_t L, int64_t R) {
            Hatch.FillClipped<false>(Row, Y, L, R);
        });
}

}  // namespace

void FillTriangle(TPendril& Surface, const TPolyEdge& A, const TPolyEdge& B)
{
    // Each case a call in tail position: the dispatch saves no registers.
    if (Surface.FillHatch() != TPendril::THatchFill::Solid) return HatchedTriangle(Surface, A, B);
#if PENDRIL_X86_STORES
    if (store::Form == store::TForm::Avx512) return SolidTriangleAvx512(Surface, A, B);
    if (store::Form == store::TForm::Avx2) return SolidTriangleAvx2(Surface, A, B);
#endif
    SolidTriangleBaseline(Surface, A, B);
}

}  // namespace pendril
