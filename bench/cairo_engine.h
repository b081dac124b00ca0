// SPDX-License-Identifier: MIT
// The same workloads drawn by Cairo on an image surface, without
// anti-aliasing: what a user would likely pick instead of the unit.
#pragma once

#include <memory>

#include "workloads.h"

namespace pendril::bench {

class TCairoEngine {
public:
    // An image surface of the workload's size, cleared to white.
    explicit TCairoEngine(const TWorkload& W);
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

private:
    struct TState;
    const TWorkload& FWorkload;
    std::unique_ptr<TState> FState;
};

}  // namespace pendril::bench
