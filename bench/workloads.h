// SPDX-License-Identifier: MIT
// The benchmark workloads: every primitive drawn from one seeded generator, so
// that every engine draws exactly the same lines, triangles and polygons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pendril/types.h"
#include "seeded_random.h"

namespace pendril::bench {

inline constexpr uint32_t PenPixel = 0x00000000;   // black
inline constexpr uint32_t FillPixel = 0x00808080;  // grey
inline constexpr uint32_t ClearPixel = 0x00FFFFFF; // white

// The workloads' random numbers.
using TWorkloadRandom = TSeededRandom;

enum class TWorkloadKind : uint8_t { Tester, Lines, Polygons, Shapes };

struct TLineCase {
    int32_t X1, Y1, X2, Y2;
    uint8_t Width;
    uint8_t Pattern;
    uint8_t LineEnds;
};

// A polygon's vertices: First .. First + Count - 1 of the workload's points;
// HatchSize 8 or 24 fills it through that mask of hatch kind HatchKind, 0
// solid.
struct TPolygonCase {
    uint32_t First;
    uint8_t Count;
    uint8_t HatchKind = 0;
    uint8_t HatchSize = 0;
};

// One shape of pendril::shapes: a filled or outlined circle (A = centre x,
// centre y, radius), a cubic curve (A = four points), a path (Points and
// Ends: contours, filled even-odd, not outlined) or a rounded box filled and
// outlined (A = left, top, right, bottom, radius).
struct TShapeCase {
    enum class TKind : uint8_t { FilledCircle, OutlinedCircle, Cubic, Path, RoundedBox } Kind;
    int32_t A[8]{};
    uint8_t Width = 1;
    std::vector<TPoint> Points;
    std::vector<uint32_t> Ends;
};

struct TWorkload {
    std::string Name;
    TWorkloadKind Kind = TWorkloadKind::Lines;
    int32_t Width = 1024;
    int32_t Height = 1024;
    // Tester: pen width and pattern of the test line.
    uint8_t TesterWidth = 1;
    uint8_t TesterPattern = 0;
    std::vector<TLineCase> Lines;
    std::vector<TPolygonCase> Polygons;
    std::vector<TShapeCase> Shapes;
    std::vector<TPoint> Points;
    bool Hatched = false;  // some polygon has a HatchSize

    // Primitives per iteration: one redraw for the tester, else one per line
    // or polygon.
    size_t PrimitiveCount() const
    {
        switch (Kind) {
        case TWorkloadKind::Tester: return 1;
        case TWorkloadKind::Lines: return Lines.size();
        case TWorkloadKind::Polygons: return Polygons.size();
        case TWorkloadKind::Shapes: return Shapes.size();
        }
        return 0;
    }
};

// Every workload, in the order of the workload table.
std::vector<TWorkload> AllWorkloads();

struct TBox {
    int32_t Left, Top, Right, Bottom;  // Right, Bottom exclusive
};

// The part of the surface that primitive Index can change (the whole surface
// for the tester's redraw): the box of its points widened by the pen's and an
// arrow head's reach, clipped to the surface.
TBox PrimitiveBox(const TWorkload& W, size_t Index);

// The tester's test line and grid, for the tester workloads.
inline constexpr TLineCase TesterLine{15, 30, 545, 30, 1, 0, 0};
inline constexpr TColor TesterGridColor = 0x00FFF0F0;
inline constexpr int32_t TesterGridStep = 20;

}  // namespace pendril::bench
