// SPDX-License-Identifier: MIT
// The workload table: surfaces, seeds and the order in which numbers are drawn.
#include "workloads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace pendril::bench {

namespace {

// Builds the list of benchmark workloads and computes the box of surface pixels a primitive can
// change. Each random builder seeds a generator of its own, so its primitives do not depend on
// which workloads were built before it. Within a builder the order of the Uniform calls is part of
// the workload: adding, dropping or swapping one changes the numbers that follow. Polygons keep
// indices into the workload's shared point list, and PrimitiveBox reads those or the line cases
// according to Kind.
TWorkload Tester(uint8_t Width, uint8_t Pattern)
{
    TWorkload W;
    W.Name = "tester-w" + std::to_string(Width) + "-p" + std::to_string(Pattern);
    W.Kind = TWorkloadKind::Tester;
    W.Width = 561;
    W.Height = 61;
    W.TesterWidth = Width;
    W.TesterPattern = Pattern;
    return W;
}

// Random lines: x1, y1, x2, y2 uniform in Lo..Hi; then the width (when not
// fixed) and the pattern (when not fixed).
TWorkload RandomLines(std::string Name, uint32_t Seed, int Count, int32_t Lo, int32_t Hi, int FixedWidth,
                      int FixedPattern, uint8_t LineEnds)
{
    TWorkload W;
    W.Name = std::move(Name);
    TWorkloadRandom R(Seed);
    W.Lines.reserve(size_t(Count));
    for (int K = 0; K < Count; ++K) {
        TLineCase L{};
        L.X1 = R.Uniform(Lo, Hi);
        L.Y1 = R.Uniform(Lo, Hi);
        L.X2 = R.Uniform(Lo, Hi);
        L.Y2 = R.Uniform(Lo, Hi);
        // A fixed value consumes no random number, so lines-solid draws five numbers per line and
        // lines-dashed six. Width uses 0 for "draw it", but pattern needs -1, since 0 is the solid
        // pattern.
        L.Width = uint8_t(FixedWidth > 0 ? FixedWidth : R.Uniform(1, 15));
        L.Pattern = uint8_t(FixedPattern >= 0 ? FixedPattern : R.Uniform(1, 15));
        L.LineEnds = LineEnds;
        W.Lines.push_back(L);
    }
    return W;
}

TWorkload EdgeToEdgeLines()
{
    TWorkload W;
    W.Name = "lines-w15-long";
    TWorkloadRandom R(4);
    for (int K = 0; K < 1000; ++K) {
        // The zeros supply the coordinate not set below: Y1 = 0 for even K (top row to bottom
        // row), X1 = 0 for odd K (left column to right). The longer extent is therefore 1023 for
        // each line.
        TLineCase L{0, 0, 0, 0, 15, 0, 0};
        if (K % 2 == 0) {
            L.X1 = R.Uniform(0, 1023);
            L.X2 = R.Uniform(0, 1023);
            L.Y2 = 1023;
        } else {
            L.Y1 = R.Uniform(0, 1023);
            L.X2 = 1023;
            L.Y2 = R.Uniform(0, 1023);
        }
        W.Lines.push_back(L);
    }
    return W;
}

void AddPolygon(TWorkload& W, const TPoint* Corners, uint8_t Count)
{
    // First must be read before the points are appended: the third triangle gets First = 6. The
    // hatch fields keep their default 0, a solid fill.
    W.Polygons.push_back({uint32_t(W.Points.size()), Count});
    W.Points.insert(W.Points.end(), Corners, Corners + Count);
}

TWorkload SmallTriangles()
{
    TWorkload W;
    W.Name = "triangles-small";
    W.Kind = TWorkloadKind::Polygons;
    TWorkloadRandom R(6);
    for (int K = 0; K < 100000; ++K) {
        const int32_t X0 = R.Uniform(0, 1023);
        const int32_t Y0 = R.Uniform(0, 1023);
        TPoint C[3];
        for (TPoint& P : C) {
            // Corners may fall off the surface, from -12 to 1035, or coincide; FillPolygon only
            // outlines a triangle with a repeated vertex.
            P.X = X0 + R.Uniform(-12, 12);
            P.Y = Y0 + R.Uniform(-12, 12);
        }
        AddPolygon(W, C, 3);
    }
    return W;
}

TWorkload LargeTriangles(const char* Name)
{
    TWorkload W;
    W.Name = Name;
    W.Kind = TWorkloadKind::Polygons;
    TWorkloadRandom R(7);
    for (int K = 0; K < 1000; ++K) {
        TPoint C[3];
        for (TPoint& P : C) {
            P.X = R.Uniform(0, 1023);
            P.Y = R.Uniform(0, 1023);
        }
        AddPolygon(W, C, 3);
    }
    return W;
}

// The triangles of triangles-large, triangle k through hatch kind k mod 16,
// the 8 x 8 mask for k div 16 even and the 24 x 24 mask otherwise.
TWorkload HatchedLargeTriangles()
{
    TWorkload W = LargeTriangles("triangles-large-hatched");
    for (size_t K = 0; K < W.Polygons.size(); ++K) {
        // The pairs repeat every 32 triangles: K = 17 gives kind 1 with size 24, K = 32 gives kind
        // 0 with size 8 again.
        W.Polygons[K].HatchKind = uint8_t(K % 16);
        W.Polygons[K].HatchSize = (K / 16) % 2 == 0 ? 8 : 24;
    }
    W.Hatched = true;
    return W;
}

TWorkload StarPolygons()
{
    TWorkload W;
    W.Name = "polygons-40";
    W.Kind = TWorkloadKind::Polygons;
    TWorkloadRandom R(8);
    for (int K = 0; K < 1000; ++K) {
        // With radii up to 90, centres in 100..923 keep the vertices within 10..1013, so stars are
        // never clipped.
        const int32_t CX = R.Uniform(100, 923);
        const int32_t CY = R.Uniform(100, 923);
        TPoint C[40];
        for (int V = 0; V < 40; ++V) {
            const int32_t Radius = V % 2 == 0 ? R.Uniform(60, 90) : R.Uniform(20, 40);
            // Forty steps of 9 degrees make one full turn; 40 is also the most vertices
            // FillPolygon accepts.
            const double Angle = V * 9.0 * std::numbers::pi / 180.0;
            C[V].X = int32_t(std::lround(CX + Radius * std::cos(Angle)));
            C[V].Y = int32_t(std::lround(CY + Radius * std::sin(Angle)));
        }
        AddPolygon(W, C, 40);
    }
    return W;
}

// How far a primitive's pixels can lie outside the box of its points: an
// arrow head's half width with room to spare, else the pen's half width and
// a pixel of rounding.
int32_t ReachOf(const TWorkload& W, size_t Index)
{
    // Polygons are outlined with the pen of width 1 that PrepareUnitSurface sets, and 1 / 2 + 3 =
    // 3.
    if (W.Kind == TWorkloadKind::Polygons) return 3;
    const TLineCase& C = W.Lines[Index];
    return C.LineEnds != 0 ? 64 : C.Width / 2 + 3;
}

}  // namespace

// TWriteLimit scans and clears only this box, so a box that is too small would leave pixels behind
// to be counted for later primitives.
TBox PrimitiveBox(const TWorkload& W, size_t Index)
{
    if (W.Kind == TWorkloadKind::Tester) return {0, 0, W.Width, W.Height};
    // 64 bits keep the widening by Reach from overflowing near the 32-bit limits.
    int64_t L, T, R, B;
    if (W.Kind == TWorkloadKind::Lines) {
        const TLineCase& C = W.Lines[Index];
        L = std::min(C.X1, C.X2);
        R = std::max(C.X1, C.X2);
        T = std::min(C.Y1, C.Y2);
        B = std::max(C.Y1, C.Y2);
    } else {
        const TPolygonCase& P = W.Polygons[Index];
        L = T = INT32_MAX;
        R = B = INT32_MIN;
        for (uint32_t K = P.First; K < P.First + P.Count; ++K) {
            L = std::min<int64_t>(L, W.Points[K].X);
            R = std::max<int64_t>(R, W.Points[K].X);
            T = std::min<int64_t>(T, W.Points[K].Y);
            B = std::max<int64_t>(B, W.Points[K].Y);
        }
    }
    const int32_t Reach = ReachOf(W, Index);
    // Empty, not inverted, where the primitive lies off the surface.
    const auto Span = [](int64_t Lo, int64_t Hi, int32_t Size) {
        // Hi is clamped to at least First because callers use the difference as an unsigned size.
        // For X from -32 to -20 at width 1, Lo = -35 and Hi = -16 both become 0.
        const int64_t First = std::clamp<int64_t>(Lo, 0, Size);
        return std::pair{int32_t(First), int32_t(std::clamp<int64_t>(Hi, First, Size))};
    };
    const auto [Left, Right] = Span(L - Reach, R + Reach + 1, W.Width);
    const auto [Top, Bottom] = Span(T - Reach, B + Reach + 1, W.Height);
    return {Left, Top, Right, Bottom};
}


std::vector<TWorkload> AllWorkloads()
{
    std::vector<TWorkload> All;
    for (uint8_t Width : {1, 3, 8, 15})
        for (uint8_t Pattern : {0, 1}) All.push_back(Tester(Width, Pattern));
    All.push_back(RandomLines("lines-solid", 1, 10000, -32, 1055, 0, 0, 0));
    All.push_back(RandomLines("lines-dashed", 2, 10000, -32, 1055, 0, -1, 0));
    All.push_back(RandomLines("lines-w1", 3, 100000, 0, 1023, 1, 0, 0));
    All.push_back(EdgeToEdgeLines());
    // 0xC5 sets both head bits (0x40 and 0x80), shape 1 and size 1.
    All.push_back(RandomLines("arrows", 5, 10000, 0, 1023, 0, 0, 0xC5));
    All.push_back(SmallTriangles());
    All.push_back(LargeTriangles("triangles-large"));
    All.push_back(HatchedLargeTriangles());
    All.push_back(StarPolygons());
    return All;
}

}  // namespace pendril::bench
