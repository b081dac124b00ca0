// SPDX-License-Identifier: MIT
// Walks along an axis drawn in closed form: the stamps of each dash merged
// into one run per row and written through the run writer.
#pragma once

#include <array>
#include <cstdint>

#include "run_writer.h"
#include "walk_steps.h"

namespace pendril {

// The pen and the pattern a walk stamps with.
struct TAxisPen {
    int Width;                             // 1 to 15
    const std::array<uint16_t, 16>& Mask;  // every row one run, the disc's
    const bool* Steps;                     // step k stamped when Steps[k mod Length], which has a gap; null: every step
    int Length;
};

// Steps First .. Last (1 <= First <= Last <= Set.N) of the walk from
// (X1, Y1) that Set describes, drawn at once when the walk runs along an axis
// within reach of exact singles; otherwise nothing is drawn and the result
// is false.
bool WalkAlongAxis(const TRunWriter& Out, const TWalkSteps& Set, int32_t X1, int32_t Y1, int64_t First,
                   int64_t Last, const TAxisPen& Pen);

}  // namespace pendril
