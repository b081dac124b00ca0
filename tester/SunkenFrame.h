// SPDX-License-Identifier: MIT
// The two-ring sunken frame around a rectangle of the window. Each ring is
// walked with a pen of width 1 from its top-right corner leftward, down, right
// and back up; every line covers its start pixel and not its end pixel. The
// frame is kept as the pixel runs those lines cover, in drawing order, so that
// it can be filled exactly with a toolkit whose lines cover both ends.
#pragma once

#include <array>
#include <cstdint>

#include "pendril/types.h"

namespace tester {

// The pixels one line covers: Left <= x <= Right, Top <= y <= Bottom, both
// ends included. A line of length 0 covers nothing (Right < Left).
struct TFrameRun {
    pendril::TColor Color = pendril::clBlack;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = -1;
    int32_t Bottom = -1;

    bool Empty() const { return Right < Left || Bottom < Top; }
    friend bool operator==(const TFrameRun&, const TFrameRun&) = default;
};

// The frame around the box (Left, Top, Width, Height): the outer ring two
// pixels outside the box, the inner ring touching it. Per ring, in drawing
// order: top side (black), left side (black), bottom side (gray), right side
// (gray); a later run overwrites an earlier one where they meet. The frame's
// edges are unsigned 16-bit values, each computed modulo 65536.
std::array<TFrameRun, 8> SunkenFrameRuns(int32_t Left, int32_t Top, int32_t Width, int32_t Height);

}  // namespace tester
