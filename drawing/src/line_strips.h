// SPDX-License-Identifier: MIT
// Row runs on clip rectangles wider than the runs' 16-bit lanes: the clip
// rectangle cut into vertical strips of at most MaxLaneColumns columns, each
// served by a TLineRuns of its own that writes within the strip only.
#pragma once

#include <array>
#include <cstdint>

#include "line_walk.h"
#include "run_writer.h"

namespace pendril {

// The walk's positions for a pen of Width 2 to 15, as TLineRuns takes them
// (same preconditions), on a clip rectangle of any width.
void WalkInStrips(int Width, const TPositionWalk& Positions, bool Gaps, const TRunWriter& Out,
                  const std::array<uint16_t, 16>& Mask, int Dir);

}  // namespace pendril
