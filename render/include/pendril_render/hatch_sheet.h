// SPDX-License-Identifier: MIT
// The hatch-masks picture of docs/: the sixteen kinds, drawn bit by bit from
// the masks that SetHatch builds, each mask magnified.
#pragma once

#include "pendril/pendril_unit.h"

namespace pendril::render {

// Resizes S to 1056 x 526 and draws the picture: kinds 0 to 7 left to right
// in the upper band, 8 to 15 in the lower. Each column has the kind's number
// and name (pendril::text, default font), then FHatch8, then FHatch24. Each
// mask is tiled 2 x 2 and magnified to 96 x 96 pixels, the highest bit of a
// row on the left. Leaves the pen colour 0x202020, width 1.
void DrawHatchSheet(TPendril& S);

}  // namespace pendril::render
