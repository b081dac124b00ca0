// SPDX-License-Identifier: MIT
// The tester's picture, drawn on a surface without any window toolkit: white
// background, a pale blue grid 20 pixels apart through the surface's canvas,
// then one horizontal test line through the unit.
#pragma once

#include <cstdint>

#include "pendril/pendril_unit.h"

namespace tester {

// TColor of the grid lines: red 240, green 240, blue 255.
inline constexpr pendril::TColor GridColor = 0x00FFF0F0;

// End points of the test line, 15 pixels in from either side of a 561 x 61
// surface, along its middle row.
inline constexpr int32_t TestLineX1 = 15;
inline constexpr int32_t TestLineX2 = 545;
inline constexpr int32_t TestLineY = 30;

// Clears the whole surface, draws the grid and then the test line with the
// given pen width and pattern number. Nothing of an earlier picture survives.
void DrawTestPicture(pendril::TPendril& Surface, uint8_t PenWidth, uint8_t Pattern);

}  // namespace tester
