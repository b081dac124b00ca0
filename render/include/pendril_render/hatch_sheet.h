// SPDX-License-Identifier: MIT
// The hatch-masks picture of docs/: the sixteen kinds, drawn bit by bit from
// the masks that SetHatch builds, each mask magnified.
#pragma once

#include "pendril/pendril_unit.h"

namespace pendril::render {

// Resizes S to 1672 x 216 and draws the picture. Top row: FHatch8 of kinds
// 0 to 15, left to right; bottom row: FHatch24. Each mask is tiled 2 x 2 and
// magnified to 96 x 96 pixels, the highest bit of a row on the left.
void DrawHatchSheet(TPendril& S);

}  // namespace pendril::render
