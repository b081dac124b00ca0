// SPDX-License-Identifier: MIT
// Which block store long runs and solid spans take, decided once when the
// library loads.
#include "run_store.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#if PENDRIL_X86_STORES
#include <cpuid.h>
#endif

namespace pendril::store {

namespace {

#if PENDRIL_X86_STORES
// The CPU has the AVX-512 foundation and the OS saves its state: XCR0 bits 1
// and 2 (SSE, AVX) and 5 to 7 (the mask registers, the upper halves of
// zmm0-15, zmm16-31).
bool CpuHasAvx512()
{
    unsigned A = 0, B = 0, C = 0, D = 0;
    if (!__get_cpuid(1, &A, &B, &C, &D) || !(C & bit_OSXSAVE)) return false;
    unsigned Low = 0, High = 0;
    __asm__("xgetbv" : "=a"(Low), "=d"(High) : "c"(0));
    if ((Low & 0xE6u) != 0xE6u) return false;
    return __get_cpuid_count(7, 0, &A, &B, &C, &D) && (B & bit_AVX512F);
}
#endif

}  // namespace

TForm CappedForm(TForm Widest, const char* Cap)
{
    if (Cap)
        for (const TForm F : {TForm::Baseline, TForm::Avx2, TForm::Avx512})
            if (std::strcmp(Cap, FormName(F)) == 0 && F < Widest) return F;
    return Widest;
}

const char* FormName(TForm F)
{
    switch (F) {
    case TForm::Avx2: return "avx2";
    case TForm::Avx512: return "avx512";
    default: return "baseline";
    }
}

bool CpuRuns(TForm F)
{
#if PENDRIL_X86_STORES
    static const bool Avx2 = __builtin_cpu_supports("avx2"), Avx512 = CpuHasAvx512();
    return F == TForm::Baseline || (F == TForm::Avx2 && Avx2) || (F == TForm::Avx512 && Avx512);
#else
    return F == TForm::Baseline;
#endif
}

namespace {

// The widest form the CPU runs, at most the one PENDRIL_STORES names.
TForm ChosenForm()
{
    TForm Widest = TForm::Baseline;
    for (const TForm F : {TForm::Avx2, TForm::Avx512})
        if (CpuRuns(F)) Widest = F;
    return CappedForm(Widest, std::getenv("PENDRIL_STORES"));
}

}  // namespace

// The baseline until the library's initialisers run.
TForm Form = ChosenForm();

void StoreLong(uint32_t* First, size_t Count, uint32_t Value)
{
#if PENDRIL_X86_STORES
    if (Form == TForm::Avx512) {
        StoreAvx512(First, Count, Value);
        return;
    }
    if (Form == TForm::Avx2) {
        StoreAvx2(First, Count, Value);
        return;
    }
#endif
    TBlockStore<false>::Blocks(First, Count, Value);
}

}  // namespace pendril::store
