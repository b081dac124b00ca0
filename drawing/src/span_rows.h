// SPDX-License-Identifier: MIT
// The row loop of a triangle fill: two single-precision sides advanced one
// addition per row, each row's span rounded, clipped and handed to a span
// sink. Everything here is always inlined, so that the loop takes the
// instruction set of the function it is inlined into: the fill compiles it
// once for the baseline, once for AVX2 and once for AVX-512.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "numeric.h"
#include "run_store.h"

namespace pendril {

// The visible rows of one triangle and its sides' state at the first of them.
struct TSpanRows {
    float XLong;    // position on the long side at row First
    float XShort;   // position on the short sides at row First
    float SlopeLong;
    float SlopeAbove;  // short side's step after rows above the middle vertex's
    float SlopeBelow;  // and after the rows from it on
    int64_t First;      // first visible row
    int64_t LastAbove;  // last row above the middle vertex's (may lie before First)
    int64_t Last;       // last visible row
    // Row addresses as integers: the one after the last row may lie outside
    // the pixel memory, where pointer arithmetic would not be defined.
    uintptr_t Row;      // address of row First
    ptrdiff_t RowStep;  // bytes from a row to the next one down
    double Left;        // clip rectangle's columns, Left <= x < Right
    double Right;
};

// Calls Span(Row, Y, Left, Right) with Left < Right for the clipped span of
// every row First .. Last that keeps a pixel. A span's ends are its sides'
// positions rounded as PixelRound does; the left end is held within
// Left .. Right and the right end within Left - 1 .. Right - 1 before the
// truncation: for whole bounds truncating and clamping commute, so this is
// the clipped span of the rounded ends (positions are never NaN: slopes and
// positions are finite or infinite, never both infinite with opposite signs).
// Rounding is monotone, so the ends' order is that of the positions.
// WithinColumns: the caller has shown that every position lies within
// Left - 1/2 .. Right - 1/2 (the right bound excluded) and Left >= 0; then
// both clamps leave their ends' truncations as they are (the right end may
// lie within Right - 1 .. Right, where both truncate to Right - 1) and every
// span keeps a pixel, so neither the clamps nor the test are made.
template <bool WithinColumns = false, typename TSpan>
[[gnu::always_inline]] inline void ForEachSpan(const TSpanRows& Rows, const TSpan& Span)
{
    // Everything the loop reads is a local: the sink's stores may alias Rows.
    float XLong = Rows.XLong, XShort = Rows.XShort;
    const float SlopeLong = Rows.SlopeLong;
    uintptr_t Row = Rows.Row;
    const uintptr_t RowStep = uintptr_t(Rows.RowStep);
    const double LeftMost = Rows.Left, RightEnd = Rows.Right, RightMost = Rows.Right - 1.0;  // columns on the surface
    int64_t Y = Rows.First;
    for (int Part = 0; Part < 2; ++Part) {
        const int64_t To = Part == 0 ? Rows.LastAbove : Rows.Last;
        const float ShortSlope = Part == 0 ? Rows.SlopeAbove : Rows.SlopeBelow;
        for (; Y <= To; ++Y) {
            const double Low = double(std::min(XLong, XShort)) + 0.5;
            const double High = double(std::max(XLong, XShort)) + 0.5;
            if constexpr (WithinColumns) {
                Span(reinterpret_cast<uint32_t*>(Row), Y, static_cast<int64_t>(Low), static_cast<int64_t>(High) + 1);
            } else {
                const int64_t L = static_cast<int64_t>(std::clamp(Low, LeftMost, RightEnd));
                const int64_t R = static_cast<int64_t>(std::clamp(High, LeftMost - 1.0, RightMost)) + 1;
                if (L < R) Span(reinterpret_cast<uint32_t*>(Row), Y, L, R);
            }
            XLong = numeric::ToSingle(double(XLong) + SlopeLong);
            XShort = numeric::ToSingle(double(XShort) + ShortSlope);
            Row += RowStep;
        }
    }
}

// A solid span sink: the span's pixels take Value, in the run store's blocks
// of form Form (in code built for its instruction set).
template <store::TForm Form>
struct TSolidSpan {
    uint32_t Value;

    [[gnu::always_inline]] void operator()(uint32_t* Row, int64_t, int64_t Left, int64_t Right) const
    {
        store::StoreInForm<Form>(Row + Left, size_t(Right - Left), Value);
    }
};

}  // namespace pendril
