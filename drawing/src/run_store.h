// SPDX-License-Identifier: MIT
// Runs of one pixel value: the one block scheme of every store of the unit,
// in its baseline, AVX2 and AVX-512 forms side by side. With one value,
// storing a pixel twice changes nothing, so blocks may overlap: a run of at
// least one block is an unaligned block at each end and aligned blocks
// between (up to two blocks the two end blocks alone, with no test of the
// alignment and no loop, whose trip count varies from run to run there).
// The baseline and AVX2 blocks are eight pixels: four to seven pixels are
// two overlapping four-pixel blocks, one to three pixels three single
// stores. The AVX-512 blocks are sixteen: up to sixteen pixels are one store
// under a mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#define PENDRIL_X86_STORES 1
#include <immintrin.h>
#else
#define PENDRIL_X86_STORES 0
#endif

namespace pendril::store {

// Count >= TBlocks::Width copies of V's value from First on: the end blocks
// and the aligned ones between. TBlocks gives the block's Width in pixels
// (a power of two), its TValue, and Store and StoreAligned (First on a
// boundary of Width pixels), each storing Width pixels.
template <typename TBlocks>
[[gnu::always_inline]] inline void EndAndAlignedBlocks(uint32_t* First, size_t Count,
                                                       const typename TBlocks::TValue& V)
{
    constexpr size_t Width = TBlocks::Width;
    constexpr uintptr_t Bytes = Width * sizeof(uint32_t);
    uint32_t* const Last = First + (Count - Width);
    TBlocks::Store(First, V);
    if (Count <= 2 * Width) {  // the end blocks meet or overlap
        TBlocks::Store(Last, V);
        return;
    }
    // The first block boundary after First: at most Width pixels on.
    auto* P = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(First) + Bytes) & ~(Bytes - 1));
    for (; P < Last; P += Width) TBlocks::StoreAligned(P, V);
    TBlocks::Store(Last, V);
}

// The mask of the first Count <= 16 pixels of a sixteen-pixel block.
constexpr uint16_t SixteenMask(size_t Count)
{
    return uint16_t(0xFFFFu >> (16 - Count));
}

// Count copies of V's value from First on in sixteen-pixel blocks: up to
// sixteen pixels one store under SixteenMask(Count), more the end and aligned
// blocks. TBlocks as for EndAndAlignedBlocks, with StoreMasked (the pixels of
// a block whose mask bits are set).
template <typename TBlocks>
[[gnu::always_inline]] inline void StoreSixteens(uint32_t* First, size_t Count,
                                                 const typename TBlocks::TValue& V)
{
    static_assert(TBlocks::Width == 16);
    if (Count <= 16)
        TBlocks::StoreMasked(First, SixteenMask(Count), V);
    else
        EndAndAlignedBlocks<TBlocks>(First, Count, V);
}

// Count copies of Value from First on, in blocks of eight pixels. Wide: a
// block is one 32-byte store (for code built for AVX2), else two 16-byte
// ones. Always inlined, so that it takes the instruction set of the code it
// is inlined into.
template <bool Wide>
struct TBlockStore {
    using TLanes4 = uint32_t __attribute__((vector_size(16)));
    using TLanes8 = uint32_t __attribute__((vector_size(32)));
    using TValue = std::conditional_t<Wide, TLanes8, TLanes4>;  // one store
    static constexpr size_t Width = 8;

    // Eight pixels from First on. The baseline form is plain stores, which
    // the compiler turns into 16-byte ones.
    [[gnu::always_inline]] static void Store(uint32_t* First, const TValue& V)
    {
        if constexpr (Wide) {
            std::memcpy(First, &V, sizeof V);
        } else {
            for (int I = 0; I < 8; ++I) First[I] = V[0];
        }
    }

    // The same, First on a 32-byte boundary.
    [[gnu::always_inline]] static void StoreAligned(uint32_t* First, const TValue& V)
    {
        Store(static_cast<uint32_t*>(__builtin_assume_aligned(First, 32)), V);
    }

    [[gnu::always_inline]] static void Four(uint32_t* First, uint32_t Value)
    {
        if constexpr (Wide) {
            const TLanes4 V = TLanes4{} + Value;
            std::memcpy(First, &V, sizeof V);
        } else {
            for (int I = 0; I < 4; ++I) First[I] = Value;
        }
    }

    // Count >= 8.
    [[gnu::always_inline]] static void Blocks(uint32_t* First, size_t Count, uint32_t Value)
    {
        EndAndAlignedBlocks<TBlockStore>(First, Count, TValue{} + Value);
    }

    [[gnu::always_inline]] static void Store(uint32_t* First, size_t Count, uint32_t Value)
    {
        if (Count >= 8) {
            Blocks(First, Count, Value);
        } else if (Count >= 4) {
            Four(First, Value);
            Four(First + (Count - 4), Value);
        } else if (Count > 0) {
            First[0] = Value;
            First[Count / 2] = Value;
            First[Count - 1] = Value;
        }
    }
};

// The forms of the block stores, each for its instruction set.
enum class TForm : uint8_t { Baseline, Avx2, Avx512 };

// "baseline", "avx2", "avx512".
const char* FormName(TForm F);

// Whether this build can run F on this CPU: AVX2 and AVX-512 (its
// foundation, with the OS saving the mask and 512-bit registers) on x86
// only.
bool CpuRuns(TForm F);

// Widest, or the form Cap names where that one is narrower; Cap null or no
// form's name leaves Widest.
TForm CappedForm(TForm Widest, const char* Cap);

// The form long runs and solid triangle spans take: set once at start-up,
// the widest one CpuRuns allows, capped by the environment variable
// PENDRIL_STORES (baseline, avx2 or avx512). Tests set it to compare the
// forms.
extern TForm Form;

// Runs from this length on are stored out of line by StoreLong; shorter
// ones gain nothing from the wider stores.
inline constexpr size_t LongRun = 64;

// Count >= 8 copies of Value from First on, in the blocks of Form.
void StoreLong(uint32_t* First, size_t Count, uint32_t Value);

#if PENDRIL_X86_STORES
// Count >= 8 copies of Value from First on, in the AVX2 blocks (starting on a
// 64-byte boundary: see docs/benchmarks.md, code placement).
[[gnu::target("avx2"), gnu::aligned(64)]] inline void StoreAvx2(uint32_t* First, size_t Count, uint32_t Value)
{
    TBlockStore<true>::Blocks(First, Count, Value);
}

// The AVX-512 sixteen-pixel blocks: 64-byte stores. Not always inlined
// (code of the baseline instruction set may not inline them): the functions
// that use them are flattened.
struct TAvx512Blocks {
    using TValue = __m512i;
    static constexpr size_t Width = 16;

    [[gnu::target("avx512f")]] static void Store(uint32_t* First, const __m512i& V)
    {
        _mm512_storeu_si512(First, V);
    }
    [[gnu::target("avx512f")]] static void StoreAligned(uint32_t* First, const __m512i& V)
    {
        _mm512_store_si512(First, V);
    }
    [[gnu::target("avx512f")]] static void StoreMasked(uint32_t* First, uint16_t Mask, const __m512i& V)
    {
        _mm512_mask_storeu_epi32(First, __mmask16(Mask), V);
    }
};

// Count copies of Value from First on, in the AVX-512 blocks (starting on a
// 64-byte boundary, as StoreAvx2). Flattened: everything it calls is inlined.
[[gnu::target("avx512f"), gnu::flatten, gnu::aligned(64)]] inline void StoreAvx512(uint32_t* First,
                                                                                   size_t Count,
                                                                                   uint32_t Value)
{
    StoreSixteens<TAvx512Blocks>(First, Count, _mm512_set1_epi32(static_cast<int>(Value)));
}
#endif

// Count copies of Value from First on in the blocks of form F, for code
// built for F's instruction set (the AVX-512 form in a flattened function).
template <TForm F>
[[gnu::always_inline]] inline void StoreInForm(uint32_t* First, size_t Count, uint32_t Value)
{
    if constexpr (F == TForm::Avx512) {
        static_assert(F != TForm::Avx512 || PENDRIL_X86_STORES, "AVX-512 stores on x86 only");
#if PENDRIL_X86_STORES
        StoreAvx512(First, Count, Value);
#endif
    } else {
        TBlockStore<F == TForm::Avx2>::Store(First, Count, Value);
    }
}

}  // namespace pendril::store
