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

// Whether the walk from (X1, Y1) that Set describes runs along an axis (the
// increment on the shorter axis zero) with both ends on the longer axis
// within ExactSingleWhole, where WalkAlongAxis draws it.
bool RunsAlongAxis(const TWalkSteps& Set, int32_t X1, int32_t Y1);

// Steps First .. Last (1 <= First <= Last <= Set.N) of such a walk, drawn at
// once.
void WalkAlongAxis(const TRunWriter& Out, const TWalkSteps& Set, int32_t X1, int32_t Y1, int64_t First,
                   int64_t Last, const TAxisPen& Pen);

}  // namespace pendril
