// SPDX-License-Identifier: MIT
// The same workloads drawn by Cairo on an image surface, without
// anti-aliasing: what a user would likely pick instead of the unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "workloads.h"

namespace pendril::bench {

// Cairo's default tolerance, and the coarser one used wherever it changes no
// pixel of a workload (PixelCounts tells).
inline constexpr double CairoDefaultTolerance = 0.1;
inline constexpr double CairoCoarseTolerance = 1.0;

class TCairoEngine {
public:
    // An image surface of the workload's size, cleared to white; paths are
    // flattened to within Tolerance pixels.
    TCairoEngine(const TWorkload& W, double Tolerance);
    ~TCairoEngine();
    TCairoEngine(const TCairoEngine&) = delete;
    TCairoEngine& operator=(const TCairoEngine&) = delete;

    // Primitive Index: a line is one stroke with round caps and joins, the
    // pen width as line width and the pattern's runs times the width as
    // dashes; arrow heads are filled triangles of the unit's head size;
    // polygons are filled paths.
    void DrawPrimitive(size_t Index);
    // Finishes drawing into the pixels.
    void Flush();

    // Top row and row distance in pixels, after Flush; Unflush after writing
    // into them.
    uint32_t* Pixels();
    size_t StridePixels() const;
    void Unflush();

private:
    struct TState;
    const TWorkload& FWorkload;
    std::unique_ptr<TState> FState;
};

}  // namespace pendril::bench
