// SPDX-License-Identifier: MIT
// The pixel interface of the drawing stages: a clip rectangle, the rows and
// their distance, and the value stored; runs of one value clipped once and
// then stored in the blocks of run_store.h. The one place where the unit
// turns a row and a column range into pixel addresses.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "pendril/types.h"
#include "run_store.h"

namespace pendril {

struct TRunWriter {
    uint32_t* Scan0;      // row 0
    int32_t ScanStride;   // bytes from row 1 to row 0, either sign
    TRect Clip;           // the whole pixel area, or empty
    uint32_t Value;

    // Precondition: Clip.Top <= Y < Clip.Bottom. In a window Scan0 lies
    // outside the pixels (where the plane's row 0 would be), so the address
    // is formed modulo the address space; the row's visible pixels are real.
    uint32_t* Row(int64_t Y) const
    {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<uintptr_t>(Scan0) - uintptr_t(Y * ScanStride));
    }

    // Bytes from a row to the next one down.
    int64_t RowBytes() const { return -int64_t(ScanStride); }

    bool RowVisible(int64_t Y) const { return Clip.Top <= Y && Y < Clip.Bottom; }
    bool PixelVisible(int64_t X, int64_t Y) const { return RowVisible(Y) && Clip.Left <= X && X < Clip.Right; }

    // Pixels Left <= x < Right of row Y, whatever lies outside the clip
    // rectangle skipped.
    void Fill(int64_t Y, int64_t Left, int64_t Right) const
    {
        if (RowVisible(Y)) FillRow(Row(Y), Left, Right);
    }

    // The same on a visible row, given as Row(Y).
    void FillRow(uint32_t* RowStart, int64_t Left, int64_t Right) const { FillClipped<false>(RowStart, Left, Right); }

    // Fill for a fill span, which may be long: through StoreSpan.
    void FillSpan(int64_t Y, int64_t Left, int64_t Right) const
    {
        if (RowVisible(Y)) FillSpanRow(Row(Y), Left, Right);
    }

    // The same on a visible row, given as Row(Y).
    void FillSpanRow(uint32_t* RowStart, int64_t Left, int64_t Right) const { FillClipped<true>(RowStart, Left, Right); }

    // Left <= x < Right of a visible row, clipped, through StoreRun.
    template <bool LongOutOfLine>
    void FillClipped(uint32_t* RowStart, int64_t Left, int64_t Right) const
    {
        Left = std::max<int64_t>(Left, Clip.Left);
        Right = std::min<int64_t>(Right, Clip.Right);
        if (Left < Right) StoreRun<LongOutOfLine>(RowStart + Left, size_t(Right - Left), Value);
    }

    // Count copies of Value from First on, in the baseline blocks. Runs
    // here are short (a pen row, a span).
    static void Store(uint32_t* First, size_t Count, uint32_t Value) { StoreRun<false>(First, Count, Value); }

    // Store, long runs through store::StoreLong. The pen rows keep to Store
    // (docs/benchmarks.md, code placement).
    static void StoreSpan(uint32_t* First, size_t Count, uint32_t Value) { StoreRun<true>(First, Count, Value); }

    template <bool LongOutOfLine>
    static void StoreRun(uint32_t* First, size_t Count, uint32_t Value)
    {
        if (LongOutOfLine && Count >= store::LongRun)
            store::StoreLong(First, Count, Value);
        else
            store::TBlockStore<false>::Store(First, Count, Value);
    }
};

}  // namespace pendril
