// SPDX-License-Identifier: MIT
// The closed outline of a polygon with the pen.
#pragma once

#include <cstdint>

#include "pendril/pendril_unit.h"

namespace pendril {

// PlainLine from each of Points[0 .. Count - 1] to the next and from the last
// to the first. Precondition: Count >= 1.
void OutlinePolygon(TPendril& Surface, const TPoint* Points, int32_t Count);

}  // namespace pendril
