// SPDX-License-Identifier: MIT
#include "limit_stores.h"

#include <algorithm>

#include "../drawing/src/run_writer.h"

#if PENDRIL_X86_STORES
#include <immintrin.h>
#endif

namespace pendril::bench {

namespace {

void FillLoop(const TPixelRun* Runs, size_t Count, const uint32_t* Values, uint32_t* Pixels)
{
    for (const TPixelRun* R = Runs; R != Runs + Count; ++R)
        std::fill_n(Pixels + R->Offset, R->Length, Values[R->ValueIndex]);
}

// The unit's own block stores, as its spans use them.
void UnitBlockLoop(const TPixelRun* Runs, size_t Count, const uint32_t* Values, uint32_t* Pixels)
{
    for (const TPixelRun* R = Runs; R != Runs + Count; ++R)
        TRunWriter::StoreSpan(Pixels + R->Offset, R->Length, Values[R->ValueIndex]);
}

#if PENDRIL_X86_STORES
// Runs of up to eight pixels: one masked store, no branch on the length.
// Longer ones: unaligned stores at both ends, aligned 32-byte stores between.
[[gnu::target("avx2")]] void Avx2Loop(const TPixelRun* Runs, size_t Count, const uint32_t* Values, uint32_t* Pixels)
{
    alignas(32) static constexpr int32_t Masks[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const TPixelRun* R = Runs; R != Runs + Count; ++R) {
        uint32_t* const First = Pixels + R->Offset;
        const __m256i V = _mm256_set1_epi32(static_cast<int>(Values[R->ValueIndex]));
        if (R->Length <= 8) {
            const __m256i Mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Masks + 8 - R->Length));
            _mm256_maskstore_epi32(reinterpret_cast<int*>(First), Mask, V);
            continue;
        }
        uint32_t* const Last = First + (R->Length - 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(First), V);
        auto* P = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(First) + 32) & ~uintptr_t(31));
        for (; P < Last; P += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(P), V);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(Last), V);
    }
}

// The same long runs; short ones as the unit's baseline blocks (two
// overlapping four-blocks or three single stores), which some CPUs store
// faster than a masked store.
[[gnu::target("avx2")]] void Avx2BlockLoop(const TPixelRun* Runs, size_t Count, const uint32_t* Values,
                                           uint32_t* Pixels)
{
    for (const TPixelRun* R = Runs; R != Runs + Count; ++R) {
        uint32_t* const First = Pixels + R->Offset;
        if (R->Length >= 8)
            store::StoreAvx2(First, R->Length, Values[R->ValueIndex]);
        else
            TRunWriter::Store(First, R->Length, Values[R->ValueIndex]);
    }
}

// The same with one-pixel runs (the canvas's columns, steep one-pixel lines)
// as a single store ahead of every length test.
[[gnu::target("avx2")]] void Avx2PixelFirstLoop(const TPixelRun* Runs, size_t Count, const uint32_t* Values,
                                                uint32_t* Pixels)
{
    for (const TPixelRun* R = Runs; R != Runs + Count; ++R) {
        uint32_t* const First = Pixels + R->Offset;
        if (R->Length == 1)
            *First = Values[R->ValueIndex];
        else if (R->Length >= 8)
            store::StoreAvx2(First, R->Length, Values[R->ValueIndex]);
        else
            TRunWriter::Store(First, R->Length, Values[R->ValueIndex]);
    }
}

// The unit's AVX-512 form: up to sixteen pixels one store under a mask, no
// branch on the length; longer runs 64-byte blocks, aligned between the ends.
[[gnu::target("avx512f"), gnu::flatten]] void Avx512Loop(const TPixelRun* Runs, size_t Count, const uint32_t* Values,
                                                          uint32_t* Pixels)
{
    for (const TPixelRun* R = Runs; R != Runs + Count; ++R)
        store::StoreAvx512(Pixels + R->Offset, R->Length, Values[R->ValueIndex]);
}

// The same with one-pixel runs as a single store ahead of the mask.
[[gnu::target("avx512f"), gnu::flatten]] void Avx512PixelFirstLoop(const TPixelRun* Runs, size_t Count,
                                                                    const uint32_t* Values, uint32_t* Pixels)
{
    for (const TPixelRun* R = Runs; R != Runs + Count; ++R) {
        uint32_t* const First = Pixels + R->Offset;
        if (R->Length == 1)
            *First = Values[R->ValueIndex];
        else
            store::StoreAvx512(First, R->Length, Values[R->ValueIndex]);
    }
}
#endif

}  // namespace

std::vector<TStoreLoop> AvailableStoreLoops()
{
    std::vector<TStoreLoop> Loops{{"fill_n", FillLoop, "baseline"},
                                  {"unit blocks", UnitBlockLoop, store::FormName(store::Form)}};
#if PENDRIL_X86_STORES
    if (store::CpuRuns(store::TForm::Avx2)) {
        Loops.push_back({"avx2 aligned, masked short runs", Avx2Loop, "avx2"});
        Loops.push_back({"avx2 aligned, block short runs", Avx2BlockLoop, "avx2"});
        Loops.push_back({"avx2 aligned, single pixels first", Avx2PixelFirstLoop, "avx2"});
    }
    if (store::CpuRuns(store::TForm::Avx512)) {
        Loops.push_back({"avx512 aligned, masked runs up to 16", Avx512Loop, "avx512"});
        Loops.push_back({"avx512 aligned, single pixels first", Avx512PixelFirstLoop, "avx512"});
    }
#endif
    return Loops;
}

}  // namespace pendril::bench
