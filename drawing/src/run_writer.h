// Horizontal runs of one pixel value, clipped once and then stored with
// std::fill_n: the one place where the unit turns a row and a column range
// into pixel addresses.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "pendril/types.h"

namespace pendril {

struct TRunWriter {
    uint32_t* Scan0;      // row 0
    int32_t ScanStride;   // bytes from row 1 to row 0, either sign
    TRect Clip;           // the whole pixel area, or empty
    uint32_t Value;

    // Precondition: Clip.Top <= Y < Clip.Bottom.
    uint32_t* Row(int64_t Y) const
    {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(Scan0) - Y * ScanStride);
    }

    bool RowVisible(int64_t Y) const { return Clip.Top <= Y && Y < Clip.Bottom; }

    // Pixels Left <= x < Right of row Y, whatever lies outside the clip
    // rectangle skipped.
    void Fill(int64_t Y, int64_t Left, int64_t Right) const
    {
        if (RowVisible(Y)) FillRow(Row(Y), Left, Right);
    }

    // The same on a visible row, given as Row(Y).
    void FillRow(uint32_t* RowStart, int64_t Left, int64_t Right) const
    {
        Left = std::max<int64_t>(Left, Clip.Left);
        Right = std::min<int64_t>(Right, Clip.Right);
        if (Left < Right) Store(RowStart + Left, size_t(Right - Left), Value);
    }

    // Count copies of Value from First on. Runs are short (a pen row, a
    // span), so rather than a loop with a scalar tail this stores blocks of
    // eight (or four) equal values, which become vector stores, the last
    // block ending at the run's end and overlapping the one before it, and
    // a run of one to three pixels takes three single stores: with one
    // value, storing a pixel twice changes nothing.
    static void Store(uint32_t* First, size_t Count, uint32_t Value)
    {
        if (Count >= 8) {
            uint32_t* const Last = First + (Count - 8);
            for (; First < Last; First += 8) Block<8>(First, Value);
            Block<8>(Last, Value);
        } else if (Count >= 4) {
            Block<4>(First, Value);
            Block<4>(First + (Count - 4), Value);
        } else if (Count > 0) {  // 1 to 3: three stores, no loop
            First[0] = Value;
            First[Count / 2] = Value;
            First[Count - 1] = Value;
        }
    }

    template <int Size>
    static void Block(uint32_t* First, uint32_t Value)
    {
        for (int I = 0; I < Size; ++I) First[I] = Value;
    }

    // Count pixels from First on through a mask that repeats every 24
    // pixels: Bits holds it in its low 24 bits, bit 23 for First[0], bit 22
    // for First[1] and so on. A pixel under a set bit takes Set; one under a
    // clear bit takes Clear when WithClear, and keeps its value otherwise.
    // The blocks are Store's, each with its own part of the mask; a pixel
    // stored twice gets the same value both times, so the overlap is harmless.
    template <bool WithClear>
    static void StoreMasked(uint32_t* First, size_t Count, uint32_t Bits, uint32_t Set, uint32_t Clear)
    {
        if (Count >= 8) {
            const size_t LastOffset = Count - 8;
            uint32_t* const Last = First + LastOffset;
            for (uint32_t Phase = Bits; First < Last; First += 8, Phase = Rotate24(Phase, 8))
                MaskedBlock<8, WithClear>(First, Phase >> 16, Set, Clear);
            MaskedBlock<8, WithClear>(Last, Rotate24(Bits, uint32_t(LastOffset % 24)) >> 16, Set, Clear);
        } else if (Count >= 4) {
            MaskedBlock<4, WithClear>(First, Bits >> 20, Set, Clear);
            MaskedBlock<4, WithClear>(First + (Count - 4), Rotate24(Bits, uint32_t(Count - 4)) >> 20, Set, Clear);
        } else if (Count > 0) {
            for (const size_t I : {size_t(0), Count / 2, Count - 1})
                MaskedBlock<1, WithClear>(First + I, Bits >> (23 - I), Set, Clear);
        }
    }

    // Size pixels through the low Size bits of Bits, the highest for First[0].
    template <int Size, bool WithClear>
    static void MaskedBlock(uint32_t* First, uint32_t Bits, uint32_t Set, uint32_t Clear)
    {
        for (int I = 0; I < Size; ++I) {
            const bool On = (Bits & (1u << (Size - 1 - I))) != 0;
            First[I] = On ? Set : WithClear ? Clear : First[I];
        }
    }

    // A 24-bit mask row turned Shift (0 to 23) places towards its high end,
    // so that bit 23 of the result is bit 23 - Shift of Row.
    static uint32_t Rotate24(uint32_t Row, uint32_t Shift)
    {
        return ((Row << Shift) | (Row >> (24 - Shift))) & 0xFFFFFFu;
    }
};

}  // namespace pendril
