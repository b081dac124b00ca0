// SPDX-License-Identifier: MIT
// Which block store long runs take, decided once when the
// library loads.
#include "run_store.h"

namespace pendril::store {

namespace {

bool CpuHasAvx2()
{
#if PENDRIL_X86_STORES
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

// Zero (the baseline) until the library's initialisers run.
bool VectorBlocks = CpuHasAvx2();

const char* BlockStoreForm() { return VectorBlocks ? "avx2" : "baseline"; }

void StoreLong(uint32_t* First, size_t Count, uint32_t Value)
{
#if PENDRIL_X86_STORES
    if (VectorBlocks) {
        StoreAvx2(First, Count, Value);
        return;
    }
#endif
    TBlockStore<false>::Blocks(First, Count, Value);
}

}  // namespace pendril::store
