// SPDX-License-Identifier: MIT
// The pen's walk along sides, its pattern step count running on from side
// to side (TOutlineWalk), shared by the outlines and the open lines.
#pragma once

#include <array>
#include <cstdint>

#include "pendril/pendril_unit.h"

namespace pendril::shapes {

class TOutlineWalk {
public:
    explicit TOutlineWalk(TPendril& S);
    // A contour's first point: step 0, stamped unless Draw is false.
    void Start(TPoint P, bool Draw = true);
    // Steps 1 .. N of the side from A to B, N its longer extent.
    void Side(TPoint A, TPoint B);
    // The same steps counted but not drawn (a side drawn by another call).
    void Skip(TPoint A, TPoint B);

private:
    void Stamp(int64_t X, int64_t Y);
    void Advance(int64_t Steps);
    bool Visible(int64_t X, int64_t Y) const;

    TPendril& FSurface;
    const std::array<bool, 120>& FSteps;
    int64_t FLength;
    int64_t FStep = 0;  // the step count modulo FLength
    // The positions whose stamps can reach the clip rectangle.
    std::array<int64_t, 2> FLo{}, FHi{};
    bool FEmpty = false;
};

}  // namespace pendril::shapes
