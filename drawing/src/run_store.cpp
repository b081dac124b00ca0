// SPDX-License-Identifier: MIT
// Which block store long runs and solid spans take, decided once when the
// library loads.
#include "run_store.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace pendril::store {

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
    // The compiler's run-time test counts an extension only where the OS
    // also saves its registers (for AVX-512 the mask registers and all of
    // zmm0-31). Called from the library's initialisers, so it sets up its
    // table first.
    __builtin_cpu_init();
    static const bool Avx2 = __builtin_cpu_supports("avx2"), Avx512 = __builtin_cpu_supports("avx512f");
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
