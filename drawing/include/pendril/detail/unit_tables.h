// SPDX-License-Identifier: MIT
// Working tables and types of the drawing operations. No public operation
// takes or returns them; they are declared here for the unit's sources and
// its tests.
#pragma once

#include <array>
#include <cstdint>

#include "pendril/export.h"

namespace pendril {

// For pattern bit k in line order (k = 0 is bit 7): the masks of the previous
// bit, the bit itself and the next bit, cyclic over the eight bits.
PENDRIL_API extern const std::array<std::array<uint8_t, 3>, 8> PatternBits;

// The head's half-width H plus one relative to its length, by shape (line-end
// bits 2-3): the length is (H + 1) / ArrowRatios[shape], so higher shapes
// give longer, more pointed heads.
PENDRIL_API extern const std::array<float, 4> ArrowRatios;

inline constexpr uint16_t HatchUpBits = 0x0111;
inline constexpr uint16_t HatchDownBits = 0x0888;

// One polygon edge: start vertex (X, Y), end vertex (X + DX, Y + DY). DX and
// DY are 64-bit: the difference of two 32-bit coordinates needs 33 bits, and
// the end vertex always is one of the polygon's 32-bit vertices.
struct TPolyEdge {
    int32_t X = 0;
    int32_t Y = 0;
    int64_t DX = 0;
    int64_t DY = 0;
};

// Where the lines through two edges meet: S along the first edge, U along the
// second (0 at an edge's start, 1 at its end). S and U mean something only
// when Found.
struct TEdgeCrossing {
    bool Found = false;
    float S = 0.0f;
    float U = 0.0f;
};

}  // namespace pendril
