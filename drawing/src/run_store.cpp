// SPDX-License-Identifier: MIT
// Which block store the run writer takes, decided once when the library loads.
#include "run_writer.h"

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

}  // namespace pendril::store
