// SPDX-License-Identifier: MIT
// The pixel-write limit: the distinct pixels of each primitive, found once by
// drawing it alone on a cleared surface, stored as horizontal runs and written
// back by the fastest store loop this machine has (each available loop is
// timed on the runs, the fastest kept). No rasterizer can store those pixels
// with fewer writes.
#pragma once

#include <cstdint>
#include <vector>

#include "limit_stores.h"
#include "workloads.h"

namespace pendril::bench {

class TWriteLimit {
public:
    // Draws every primitive of the workload alone with the unit and records
    // its runs; the tester's redraw also writes the whole surface white.
    // Then times the store loops on the runs and keeps the fastest.
    explicit TWriteLimit(const TWorkload& W);

    // Writes every primitive's runs into Pixels (Width x Height, top-down).
    void Draw(uint32_t* Pixels) const;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // Distinct pixels summed over the primitives.
    uint64_t DistinctPixels() const { return FDistinctPixels; }
    // The store loop kept, and the vector extension it uses ("baseline",
    // "avx2" or "avx512").
    const char* LoopName() const { return FLoop.Name; }
    const char* LoopExtension() const { return FLoop.Extension; }

private:
    int32_t FWidth;
    int32_t FHeight;
    std::vector<TPixelRun> FRuns;
    std::vector<uint32_t> FValues;
    uint64_t FDistinctPixels = 0;
    TStoreLoop FLoop{};
};

}  // namespace pendril::bench
