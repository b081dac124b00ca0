// SPDX-License-Identifier: MIT
// The shapes' contours written from their rules (docs/shapes.md) step by
// step: every point from its formula, in 128-bit integers, no shared code
// with pendril::shapes. The tests compare the component's contours with these.
#pragma once

#include <cstdint>
#include <vector>

#include "pendril/types.h"

namespace pendril::reference {

std::vector<TPoint> LiteralEllipse(TPoint Centre, int32_t RX, int32_t RY);
std::vector<TPoint> LiteralRoundRect(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, int32_t RX, int32_t RY);
// Kind 0 arc, 1 pie, 2 chord.
std::vector<TPoint> LiteralArc(TPoint Centre, int32_t RX, int32_t RY, TPoint From, TPoint To, int Kind);
std::vector<TPoint> LiteralQuad(TPoint P0, TPoint P1, TPoint P2);
std::vector<TPoint> LiteralCubic(TPoint P0, TPoint P1, TPoint P2, TPoint P3);

}  // namespace pendril::reference
