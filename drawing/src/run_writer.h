// SPDX-License-Identifier: MIT
// Horizontal runs of one pixel value, clipped once and then stored in blocks:
// the one place where the unit turns a row and a column range into pixel
// addresses.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "pendril/types.h"

#if defined(__x86_64__) || defined(__i386__)
#define PENDRIL_X86_STORES 1
#include <immintrin.h>
#else
#define PENDRIL_X86_STORES 0
#endif

namespace pendril {

namespace store {

// Whether long spans take the 32-byte stores of StoreAvx2: set once at
// start-up from the CPU's features; false keeps the baseline blocks
// everywhere (tests set it to compare both).
extern bool VectorBlocks;

// Spans from this length on are stored out of line by StoreLong; shorter
// ones gain nothing from the wider stores.
inline constexpr size_t LongRun = 64;

// Count >= 8 copies of Value from First on, by StoreAvx2 where VectorBlocks
// says so, else by the baseline blocks.
void StoreLong(uint32_t* First, size_t Count, uint32_t Value);

#if PENDRIL_X86_STORES
// Count >= 8 copies of Value from First on: one unaligned store at each end
// and aligned ones between, overlapping where the ends meet them. The
// function starts on a 64-byte boundary so that its store loop never
// straddles one: placed across it, wherever other code happened to push it,
// the loop ran a third slower (a whole tester redraw 1.35 times as long).
[[gnu::target("avx2"), gnu::aligned(64)]] inline void StoreAvx2(uint32_t* First, size_t Count, uint32_t Value)
{
    const __m256i V = _mm256_set1_epi32(static_cast<int>(Value));
    uint32_t* const Last = First + (Count - 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(First), V);
    // The first 32-byte boundary after First: at most eight pixels on.
    auto* P = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(First) + 32) & ~uintptr_t(31));
    for (; P < Last; P += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(P), V);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Last), V);
}
#endif

}  // namespace store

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

    bool RowVisible(int64_t Y) const { return Clip.Top <= Y && Y < Clip.Bottom; }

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

    // Count copies of Value from First on. Runs are short (a pen row, a
    // span), so rather than a loop with a scalar tail this stores blocks of
    // eight (or four) equal values, which become vector stores, the last
    // block ending at the run's end and overlapping the one before it, and
    // a run of one to three pixels takes three single stores: with one
    // value, storing a pixel twice changes nothing.
    static void Store(uint32_t* First, size_t Count, uint32_t Value) { StoreRun<false>(First, Count, Value); }

    // Store, long runs through store::StoreLong. The pen rows keep to Store:
    // a call in the line loops, even one not taken, costs them more (spilled
    // registers) than the wider stores gain.
    static void StoreSpan(uint32_t* First, size_t Count, uint32_t Value) { StoreRun<true>(First, Count, Value); }

    template <bool LongOutOfLine>
    static void StoreRun(uint32_t* First, size_t Count, uint32_t Value)
    {
        if (Count >= 8) {
            if (LongOutOfLine && Count >= store::LongRun)
                store::StoreLong(First, Count, Value);
            else
                StoreBlocks(First, Count, Value);
        } else if (Count >= 4) {
            Block<4>(First, Value);
            Block<4>(First + (Count - 4), Value);
        } else if (Count > 0) {  // 1 to 3: three stores, no loop
            First[0] = Value;
            First[Count / 2] = Value;
            First[Count - 1] = Value;
        }
    }

    // Count >= 8: blocks of eight, the last one ending at the run's end; up
    // to 16, as most pen rows are, the first and the last block alone.
    static void StoreBlocks(uint32_t* First, size_t Count, uint32_t Value)
    {
        uint32_t* const Last = First + (Count - 8);
        Block<8>(First, Value);
        if (Count > 16)
            for (First += 8; First < Last; First += 8) Block<8>(First, Value);
        Block<8>(Last, Value);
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
    // The mask becomes a table of lanes once, 24 and the 8 that follow so
    // that a block may start anywhere in the period; then the blocks are
    // Store's, each reading its window of the table. A pixel stored twice
    // gets the same value both times, so the blocks may overlap.
    template <bool WithClear>
    static void StoreMasked(uint32_t* First, size_t Count, uint32_t Bits, uint32_t Set, uint32_t Clear)
    {
        // Rows of one value (many kinds have empty or full rows) are runs.
        if (Bits == 0xFFFFFFu || (WithClear && Bits == 0)) {
            Store(First, Count, Bits != 0 ? Set : Clear);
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
};

}  // namespace pendril
