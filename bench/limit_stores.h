// SPDX-License-Identifier: MIT
// Loops that write a list of pixel runs and nothing else, from the plain
// library fill to aligned AVX2 and AVX-512 stores with branch-free short
// runs. The write limit times each on its runs and keeps the fastest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pendril::bench {

// One horizontal run: Length pixels of Value from pixel Offset (y times the
// row length plus x) to the right.
struct TPixelRun {
    uint32_t Offset;
    uint16_t Length;
    uint16_t ValueIndex;  // into the run list's values
};

// Writes every run into Pixels.
using TRunLoop = void (*)(const TPixelRun* Runs, size_t Count, const uint32_t* Values, uint32_t* Pixels);

struct TStoreLoop {
    const char* Name;
    TRunLoop Loop;
    const char* Extension;  // the vector extension its stores take: "baseline", "avx2" or "avx512"
};

// The loops this CPU can run.
std::vector<TStoreLoop> AvailableStoreLoops();

}  // namespace pendril::bench
