// SPDX-License-Identifier: MIT
// How many pixels each engine changes, and whether Cairo's coarser tolerance
// changes any of them: every primitive drawn alone on a cleared surface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "workloads.h"

namespace pendril::bench {

struct TPixelCounts {
    size_t Primitives = 0;        // counted one by one (the first ones, at most MaxCountedPrimitives)
    uint64_t Unit = 0;            // pixels the unit changes, summed over those primitives
    uint64_t Cairo = 0;           // pixels Cairo changes at Tolerance
    uint64_t ToleranceDiffers = 0;  // pixels drawn differently at the two tolerances, alone or in the
                                    // whole workload's final picture
    double Tolerance = 0;         // the coarse tolerance where nothing differs, else the default
};

inline constexpr size_t MaxCountedPrimitives = 4000;

TPixelCounts CountPixels(const TWorkload& W);

}  // namespace pendril::bench
