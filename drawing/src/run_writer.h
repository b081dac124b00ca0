// Horizontal runs of one pixel value, clipped once and then stored in blocks:
// the one place where the unit turns a row and a column range into pixel
// addresses.
#pragma once

#include <algorithm>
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
// and aligned ones between, overlapping where the ends meet them.
[[gnu::target("avx2")]] inline void StoreAvx2(uint32_t* First, size_t Count, uint32_t Value)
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

    // Fill for a fill span, which may be long: through StoreSpan.
    void FillSpan(int64_t Y, int64_t Left, int64_t Right) const
    {
        if (!RowVisible(Y)) return;
        Left = std::max<int64_t>(Left, Clip.Left);
        Right = std::min<int64_t>(Right, Clip.Right);
        if (Left < Right) StoreSpan(Row(Y) + Left, size_t(Right - Left), Value);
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

    // Count >= 8: blocks of eight, the last one ending at the run's end.
    static void StoreBlocks(uint32_t* First, size_t Count, uint32_t Value)
    {
        uint32_t* const Last = First + (Count - 8);
        for (; First < Last; First += 8) Block<8>(First, Value);
        Block<8>(Last, Value);
    }

    template <int Size>
    static void Block(uint32_t* First, uint32_t Value)
    {
        for (int I = 0; I < Size; ++I) First[I] = Value;
    }
};

}  // namespace pendril
