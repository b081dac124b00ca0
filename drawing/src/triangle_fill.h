// SPDX-License-Identifier: MIT
// Scan fill of one triangle of a polygon's ear search.
#pragma once

#include "pendril/pendril_unit.h"

namespace pendril {

// Fills the triangle (A.X, A.Y), (B.X, B.Y), (B.X + B.DX, B.Y + B.DY) with the
// surface's fill value in its fill hatch mode, one HorzSpan per row from the top vertex's row to the
// bottom vertex's row; A's vector is not used. Precondition: the third vertex
// fits 32 bits (it is one of the polygon's vertices).
void FillTriangle(TPendril& Surface, const TPolyEdge& A, const TPolyEdge& B);

}  // namespace pendril
