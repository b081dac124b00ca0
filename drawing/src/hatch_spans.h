// SPDX-License-Identifier: MIT
// Fill spans through a hatch mask anchored to the surface: the mask row of a
// span is turned once to the span's first column and stored block by block,
// through the masked stores here.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "pendril/pendril_unit.h"
#include "run_writer.h"

namespace pendril {

struct THatchSpans {
    TRunWriter Out;  // Out.Value is the value of set mask bits
    uint32_t Background;
    // Row r mod 24 of the mask, bit 23 for the columns x with x mod 24 = 0.
    // An 8 x 8 row is repeated three times, which leaves x mod 8 unchanged.
    std::array<uint32_t, 24> Rows;

    // Precondition: Surface.FillHatch() is not Solid.
    static THatchSpans For(const TPendril& Surface, const TRunWriter& Out)
    {
        THatchSpans H{Out, Surface.HatchBackground().value_or(0), {}};
        for (size_t R = 0; R < H.Rows.size(); ++R)
            H.Rows[R] = Surface.FillHatch() == TPendril::THatchFill::Mask8 ? Surface.Hatch8()[R % 8] * 0x010101u
                                                                            : Surface.Hatch24()[R];
        return H;
    }

    // Count pixels from First on through a mask that repeats every 24
    // pixels: Bits holds it in its low 24 bits, bit 23 for First[0], bit 22
    // for First[1] and so on. A pixel under a set bit takes Set; one under a
    // clear bit takes Clear when WithClear, and keeps its value otherwise.
    // The mask becomes a table of lanes once, 24 and the 8 that follow so
    // that a block may start anywhere in the period; then the blocks are
    // the run store's, each reading its window of the table. A pixel stored twice
    // gets the same value both times, so the blocks may overlap.
    template <bool WithClear>
    static void StoreMasked(uint32_t* First, size_t Count, uint32_t Bits, uint32_t Set, uint32_t Clear)
    {
        // Rows of one value (many kinds have empty or full rows) are runs.
        if (Bits == 0xFFFFFFu || (WithClear && Bits == 0)) {
            TRunWriter::Store(First, Count, Bits != 0 ? Set : Clear);
            return;
        }
        if (Bits == 0) return;
        // Few set bits and nothing to clear: each set bit is a column every
        // 24 pixels, stored without reading the pixels between.
        if (!WithClear && SetBitCount(Bits) <= SparseMaskBits) {
            for (uint32_t Rest = Bits; Rest != 0; Rest &= Rest - 1) {
                const size_t Lane = size_t(23 - std::countr_zero(Rest));
                for (size_t I = Lane; I < Count; I += 24) First[I] = Set;
            }
            return;
        }
        // WithClear: the pixel values; otherwise masks of the kept bits
        // (Keep) and the set pixels' bits (Put).
        alignas(32) uint32_t Keep[MaskLanes], Put[MaskLanes];
        for (size_t I = 0; I < MaskLanes; ++I) {
            const uint32_t On = (Bits & LaneBits[I]) != 0 ? ~0u : 0u;
            Keep[I] = WithClear ? 0u : ~On;
            Put[I] = WithClear ? (Set & On) | (Clear & ~On) : Set & On;
        }
        if (Count >= 8) {
            uint32_t* const Last = First + (Count - 8);
            for (size_t Lane = 0; First < Last; First += 8, Lane = Lane == 16 ? 0 : Lane + 8)
                MaskedBlock<8, WithClear>(First, Keep + Lane, Put + Lane);
            const size_t LastLane = (Count - 8) % 24;
            MaskedBlock<8, WithClear>(Last, Keep + LastLane, Put + LastLane);
        } else if (Count >= 4) {
            MaskedBlock<4, WithClear>(First, Keep, Put);
            MaskedBlock<4, WithClear>(First + (Count - 4), Keep + (Count - 4), Put + (Count - 4));
        } else if (Count > 0) {
            for (const size_t I : {size_t(0), Count / 2, Count - 1}) MaskedBlock<1, WithClear>(First + I, Keep + I, Put + I);
        }
    }

    // Size pixels through lanes of StoreMasked's tables.
    template <int Size, bool WithClear>
    static void MaskedBlock(uint32_t* First, const uint32_t* Keep, const uint32_t* Put)
    {
        for (int I = 0; I < Size; ++I) First[I] = WithClear ? Put[I] : (First[I] & Keep[I]) | Put[I];
    }

    // std::popcount without the library call that the baseline instruction
    // set (no population count instruction) makes of it, once per span.
    static int SetBitCount(uint32_t Bits)
    {
        Bits -= (Bits >> 1) & 0x55555555u;
        Bits = (Bits & 0x33333333u) + ((Bits >> 2) & 0x33333333u);
        Bits = (Bits + (Bits >> 4)) & 0x0F0F0F0Fu;
        return int((Bits * 0x01010101u) >> 24);
    }

    // Masks with at most this many of their 24 bits set are stored column
    // by column: up to a quarter of the pixels, no more stores than the
    // blocks make and no loads.
    static constexpr int SparseMaskBits = 6;

    // Lane I of a masked store tests bit 23 - I mod 24 of the mask.
    static constexpr size_t MaskLanes = 32;
    static constexpr std::array<uint32_t, MaskLanes> LaneBits = [] {
        std::array<uint32_t, MaskLanes> Out{};
        for (size_t I = 0; I < MaskLanes; ++I) Out[I] = 1u << (23 - I % 24);
        return Out;
    }();

    // A 24-bit mask row turned Shift (0 to 23) places towards its high end,
    // so that bit 23 of the result is bit 23 - Shift of Row.
    static uint32_t Rotate24(uint32_t Row, uint32_t Shift)
    {
        return ((Row << Shift) | (Row >> (24 - Shift))) & 0xFFFFFFu;
    }

    // Pixels Left <= x < Right of visible row Y, whose first pixel is at
    // RowStart, through the mask; the span lies within the clip rectangle
    // (Left < Right), which leaves Y and x at 0 or above, so mod is the plain
    // remainder.
    template <bool WithBackground>
    void FillClipped(uint32_t* RowStart, int64_t Y, int64_t Left, int64_t Right) const
    {
        const uint32_t Bits = Rotate24(Rows[size_t(Y % 24)], uint32_t(Left % 24));
        StoreMasked<WithBackground>(RowStart + Left, size_t(Right - Left), Bits, Out.Value,
                                                Background);
    }
};

}  // namespace pendril
