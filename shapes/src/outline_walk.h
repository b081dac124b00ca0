// SPDX-License-Identifier: MIT
// The pen's walk along sides, its pattern step count running on from side
// to side (TOutlineWalk), shared by the outlines and the open lines.
#pragma once

#include <array>
#include <cstdint>

#include "pendril/pendril_unit.h"

namespace pendril::shapes {

// Stamps that follow one another along a row or a column are stored as
// spans of their union: all stamps store one value, so the union is the
// same pixels, and each pen row of the disc is one interval. A run is stored before any
// other drawing (Flush), at the latest when the walk ends.
class TOutlineWalk {
public:
    explicit TOutlineWalk(TPendril& S);
    ~TOutlineWalk() { Flush(); }
    TOutlineWalk(const TOutlineWalk&) = delete;
    TOutlineWalk& operator=(const TOutlineWalk&) = delete;
    void Flush();
    // A contour's first point: step 0, stamped unless Draw is false.
    void Start(TPoint P, bool Draw = true);
    // Steps 1 .. N of the side from A to B, N its longer extent.
    void Side(TPoint A, TPoint B);
    // The same steps counted but not drawn (a side drawn by another call).
    void Skip(TPoint A, TPoint B);

private:
    void Stamp(int64_t X, int64_t Y);
    void StoreRun();
    void Advance(int64_t Steps);
    bool Visible(int64_t X, int64_t Y) const;

    TPendril& FSurface;
    const std::array<bool, 120>& FSteps;
    int64_t FLength;
    int64_t FStep = 0;  // the step count modulo FLength
    // The positions whose stamps can reach the clip rectangle.
    std::array<int64_t, 2> FLo{}, FHi{};
    bool FEmpty = false;
    // The pen rows' first and last columns, and the run of stamped positions:
    // RunX0 .. RunX1 on row RunY0, or RunY0 .. RunY1 in column RunX0 when
    // vertical (none while RunCount is 0).
    std::array<int8_t, 16> FRowLo{}, FRowHi{};
    int64_t FWidth = 1, FOffset = 0;
    uint32_t FColor = 0;
    int64_t FRunX0 = 0, FRunX1 = 0, FRunY0 = 0, FRunY1 = 0, FRunCount = 0;
    bool FRunVertical = false;
};

}  // namespace pendril::shapes
