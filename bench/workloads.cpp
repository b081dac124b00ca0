// SPDX-License-Identifier: MIT
// The workload table: surfaces, seeds and the order in which numbers are drawn.
#include "workloads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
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

// A shape workload: Count shapes, each made by Make from the workload's
// generator, in order.
template <class TMake>
TWorkload ShapeWorkload(std::string Name, uint32_t Seed, int Count, TMake&& Make)
{
    TWorkload W;
    W.Name = std::move(Name);
    W.Kind = TWorkloadKind::Shapes;
    TWorkloadRandom R(Seed);
    for (int K = 0; K < Count; ++K) W.Shapes.push_back(Make(R, K));
    return W;
}

// Circles of radius 2 to 200 at centres on the surface: filled ones only, or
// filled and outlined (pen width 1 to 4) in turn.
TWorkload Circles(std::string Name, uint32_t Seed, bool Outlined)
{
    return ShapeWorkload(std::move(Name), Seed, 10000, [&](TWorkloadRandom& R, int K) {
        TShapeCase C{};
        const bool Outline = Outlined && K % 2 == 1;
        C.Kind = Outline ? TShapeCase::TKind::OutlinedCircle : TShapeCase::TKind::FilledCircle;
        C.A[0] = R.Uniform(0, 1023);
        C.A[1] = R.Uniform(0, 1023);
        C.A[2] = R.Uniform(2, 200);
        C.Width = uint8_t(Outline ? R.Uniform(1, 4) : 1);
        return C;
    });
}

// Cubic curves, four points uniform on the surface, pen widths 1 to 8.
TWorkload Curves()
{
    return ShapeWorkload("curves", 10, 10000, [](TWorkloadRandom& R, int) {
        TShapeCase C{};
        C.Kind = TShapeCase::TKind::Cubic;
        for (int32_t& V : C.A) V = R.Uniform(0, 1023);
        C.Width = uint8_t(R.Uniform(1, 8));
        return C;
    });
}

// Paths of a 1,000-vertex contour (radius alternating 150..180 and
// 165..195 round a centre in 200..823) with 10 holes of 20 vertices
// (radius 12..20, centred on a ring of radius 90), filled even-odd.
TWorkload Paths1000()
{
    const auto Ring = [](TShapeCase& C, double CX, double CY, int N, auto&& Radius) {
        for (int K = 0; K < N; ++K) {
            const double A = K * 2 * std::numbers::pi / N, Rad = Radius(K);
            C.Points.push_back({int32_t(std::lround(CX + Rad * std::cos(A))), int32_t(std::lround(CY + Rad * std::sin(A)))});
        }
        C.Ends.push_back(uint32_t(C.Points.size()));
    };
    return ShapeWorkload("paths-1000", 11, 100, [&](TWorkloadRandom& R, int) {
        TShapeCase C{};
        C.Kind = TShapeCase::TKind::Path;
        const int32_t CX = R.Uniform(200, 823), CY = R.Uniform(200, 823);
        Ring(C, CX, CY, 1000, [&](int I) { return double(I % 2 ? R.Uniform(165, 195) : R.Uniform(150, 180)); });
        for (int H = 0; H < 10; ++H) {
            const double A = H * 2 * std::numbers::pi / 10;
            const int32_t HR = R.Uniform(12, 20);
            Ring(C, CX + 90 * std::cos(A), CY + 90 * std::sin(A), 20, [&](int) { return double(HR); });
        }
        return C;
    });
}

// Rounded boxes: left, top uniform in 0..1000, width and height 10..200,
// corner radius 2..20; filled and outlined with the 1-pixel pen.
TWorkload RoundedBoxes()
{
    return ShapeWorkload("rounded-boxes", 12, 10000, [](TWorkloadRandom& R, int) {
        TShapeCase C{};
        C.Kind = TShapeCase::TKind::RoundedBox;
        C.A[0] = R.Uniform(0, 1000);
        C.A[1] = R.Uniform(0, 1000);
        C.A[2] = C.A[0] + R.Uniform(10, 200);
        C.A[3] = C.A[1] + R.Uniform(10, 200);
        C.A[4] = R.Uniform(2, 20);
        return C;
    });
}

// How far a primitive's pixels can lie outside the box of its points: an
// arrow head's half width with room to spare, else the pen's half width and
// a pixel of rounding.
int32_t ReachOf(const TWorkload& W, size_t Index)
{
    if (W.Kind == TWorkloadKind::Polygons) return 3;
    if (W.Kind == TWorkloadKind::Shapes) return W.Shapes[Index].Width / 2 + 3;
    const TLineCase& C = W.Lines[Index];
    return C.LineEnds != 0 ? 64 : C.Width / 2 + 3;
}

}  // namespace

TBox PrimitiveBox(const TWorkload& W, size_t Index)
{
    if (W.Kind == TWorkloadKind::Tester) return {0, 0, W.Width, W.Height};
    int64_t L, T, R, B;
    if (W.Kind == TWorkloadKind::Lines) {
        const TLineCase& C = W.Lines[Index];
        L = std::min(C.X1, C.X2);
        R = std::max(C.X1, C.X2);
        T = std::min(C.Y1, C.Y2);
        B = std::max(C.Y1, C.Y2);
    } else if (W.Kind == TWorkloadKind::Shapes) {
        const TShapeCase& C = W.Shapes[Index];
        L = T = INT32_MAX;
        R = B = INT32_MIN;
        const auto Take = [&](int64_t X, int64_t Y) {
            L = std::min(L, X), R = std::max(R, X), T = std::min(T, Y), B = std::max(B, Y);
        };
        switch (C.Kind) {
        case TShapeCase::TKind::FilledCircle:
        case TShapeCase::TKind::OutlinedCircle:
            Take(int64_t(C.A[0]) - C.A[2], int64_t(C.A[1]) - C.A[2]);
            Take(int64_t(C.A[0]) + C.A[2], int64_t(C.A[1]) + C.A[2]);
            break;
        case TShapeCase::TKind::Cubic:
            for (int K = 0; K < 4; ++K) Take(C.A[2 * K], C.A[2 * K + 1]);
            break;
        case TShapeCase::TKind::Path:
            for (const TPoint P : C.Points) Take(P.X, P.Y);
            break;
        case TShapeCase::TKind::RoundedBox:
            Take(C.A[0], C.A[1]);
            Take(C.A[2], C.A[3]);
            break;
        }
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
    All.push_back(RandomLines("arrows", 5, 10000, 0, 1023, 0, 0, 0xC5));
    All.push_back(SmallTriangles());
    All.push_back(LargeTriangles("triangles-large"));
    All.push_back(HatchedLargeTriangles());
    All.push_back(StarPolygons());
    All.push_back(Circles("circles", 9, true));
    All.push_back(Circles("circles-filled", 13, false));
    All.push_back(Curves());
    All.push_back(Paths1000());
    All.push_back(RoundedBoxes());
    return All;
}

}  // namespace pendril::bench
