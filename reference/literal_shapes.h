// SPDX-License-Identifier: MIT
// The shapes' fill and pen walk written out literally: every pixel of the
// clip rectangle tested against every edge, every position of every side
// walked and stamped. The contours themselves come from pendril::shapes
// (their rules are plain formulas, tested on their own).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "literal_pendril.h"
#include "pendril/shapes.h"

namespace pendril::reference {

void LiteralFillContours(LiteralPendril& S, std::span<const TPoint> Points, std::span<const uint32_t> Ends,
                         shapes::TFillRule Rule);
void LiteralOutlineContours(LiteralPendril& S, std::span<const TPoint> Points, std::span<const uint32_t> Ends,
                            std::span<const uint8_t> Closed);
// An open line with the arrow heads of LineEnds() on its first and last side.
void LiteralOpenLine(LiteralPendril& S, std::vector<TPoint> Points);

}  // namespace pendril::reference
