// SPDX-License-Identifier: MIT
// Runs of one pixel value: the one block scheme of every store of the unit,
// in its baseline form and its AVX2 form side by side. With one value,
// storing a pixel twice changes nothing, so blocks may overlap: a run of
// eight or more pixels is an unaligned block at each end and aligned blocks
// between (up to sixteen pixels the two end blocks alone, with no test of the
// alignment and no loop, whose trip count varies from run to run there); four
// to seven pixels are two overlapping four-pixel blocks, one to three pixels
// three single stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#define PENDRIL_X86_STORES 1
#else
#define PENDRIL_X86_STORES 0
#endif

namespace pendril::store {

// Count copies of Value from First on, in blocks of eight pixels. Wide: a
// block is one 32-byte store (for code built for AVX2), else two 16-byte
// ones. Always inlined, so that it takes the instruction set of the code it
// is inlined into.
template <bool Wide>
struct TBlockStore {
    using TLanes4 = uint32_t __attribute__((vector_size(16)));
    using TLanes8 = uint32_t __attribute__((vector_size(32)));
    using TBlock = std::conditional_t<Wide, TLanes8, TLanes4>;  // one store

    // Eight pixels from First on, which Aligned says is a 32-byte boundary.
    // The baseline form is plain stores, which the compiler turns into
    // 16-byte ones.
    template <bool Aligned = false>
    [[gnu::always_inline]] static void Eight(uint32_t* First, const TBlock& V)
    {
        if constexpr (Wide) {
            std::memcpy(Aligned ? __builtin_assume_aligned(First, 32) : First, &V, sizeof V);
        } else {
            for (int I = 0; I < 8; ++I) First[I] = V[0];
        }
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
        const TBlock V = TBlock{} + Value;
        uint32_t* const Last = First + (Count - 8);
        Eight(First, V);
        if (Count <= 16) {  // the end blocks meet or overlap
            Eight(Last, V);
            return;
        }
        // The first 32-byte boundary after First: at most eight pixels on.
        auto* P = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(First) + 32) & ~uintptr_t(31));
        for (; P < Last; P += 8) Eight<true>(P, V);
        Eight(Last, V);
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

// Whether long runs take the 32-byte stores of StoreAvx2: set once at
// start-up from the CPU's features; false keeps the baseline blocks
// everywhere (tests set it to compare both).
extern bool VectorBlocks;

// The form VectorBlocks chose, for benchmark reports: "avx2" or "baseline".
const char* BlockStoreForm();

// Runs from this length on are stored out of line by StoreLong; shorter
// ones gain nothing from the wider stores.
inline constexpr size_t LongRun = 64;

// Count >= 8 copies of Value from First on, by StoreAvx2 where VectorBlocks
// says so, else by the baseline blocks.
void StoreLong(uint32_t* First, size_t Count, uint32_t Value);

#if PENDRIL_X86_STORES
// Count >= 8 copies of Value from First on, in the AVX2 blocks (starting on a
// 64-byte boundary: see docs/benchmarks.md, code placement).
[[gnu::target("avx2"), gnu::aligned(64)]] inline void StoreAvx2(uint32_t* First, size_t Count, uint32_t Value)
{
    TBlockStore<true>::Blocks(First, Count, Value);
}
#endif

}  // namespace pendril::store
