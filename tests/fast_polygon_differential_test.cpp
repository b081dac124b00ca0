// SPDX-License-Identifier: MIT
// The ear search's integer shortcuts (deciding most crossing tests from the
// exact numerators without dividing) against the literal form, which divides
// for every test: seeded polygons whose vertices sit on coarse lattices, so
// that quotients land exactly on 0, 1/2, 1 and 2 and vertices touch edges,
// stars that fill partly or wholly, in both row orders. Also the triangle
// shortcut and the one-pixel outline walk, on surfaces down to one row or one
// column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../drawing/src/exact_crossing.h"
#include "../drawing/src/numeric.h"
#include "../drawing/src/triangle_fill.h"
#include "../drawing/src/vertex_lanes.h"
#include "../drawing/src/wide_cross.h"
#include "drawing_record.h"
#include "seeded_random.h"
#include "test_support.h"

namespace pendril {
namespace {

using testing::CaseScale;
using reference::LiteralPendril;

std::vector<TPoint> LatticePolygon(uint32_t Seed)
{
    TSeededRandom Rng(Seed);
    const int N = Rng.Uniform(3, 40);
    const int Step = Rng.Uniform(1, 4);
    std::vector<TPoint> P;
    if (Seed % 2 == 0) {  // a star around a centre, rounded to the lattice
        const int CX = Rng.Uniform(8, 40), CY = Rng.Uniform(8, 30);
        const double Outer = Rng.Uniform(6, 24), Inner = Outer * Rng.Uniform(2, 9) / 10.0;
        for (int K = 0; K < N; ++K) {
            const double R = K % 2 == 0 ? Outer : Inner;
            const double A = 6.283185307179586 * K / N;
            P.push_back({CX + Step * int(std::lround(R * std::cos(A) / Step)),
                         CY + Step * int(std::lround(R * std::sin(A) / Step))});
        }
    } else {  // anywhere on the lattice: crossings, touches, repeats
        const int Spread = Rng.Uniform(2, 8);
        for (int K = 0; K < N; ++K) P.push_back({Step * Rng.Uniform(0, Spread), Step * Rng.Uniform(0, Spread)});
    }
    if (Rng.Uniform(0, 1) == 0) std::reverse(P.begin(), P.end());
    return P;
}

// The points of ByAngle (sorted) in that order, or Fallback when fewer than
// three; then reversed half the time and started at a random vertex.
std::vector<TPoint> InAngleOrder(const std::vector<std::pair<double, TPoint>>& ByAngle,
                                 std::vector<TPoint> Fallback, TSeededRandom& Rng)
{
    std::vector<TPoint> P;
    for (const auto& [Angle, Point] : ByAngle) P.push_back(Point);
    if (P.size() < 3) P = std::move(Fallback);
    if (Rng.Uniform(0, 1) == 0) std::reverse(P.begin(), P.end());
    std::rotate(P.begin(), P.begin() + Rng.Uniform(0, int(P.size()) - 1), P.end());
    return P;
}

// A simple polygon around a centre: lattice points sorted by angle, so that
// the ear search runs with many candidates turned down, often runs out after
// some cuts, and meets collinear vertices. With Far set, some vertices lie
// 2^12 to 2^15 away in x, with long thin ears across the surface; the rest
// keep the fill on it. (Farther vertices would make outline segments longer
// than the 65535 steps that the literal walk is defined for.)
std::vector<TPoint> RadialPolygon(uint32_t Seed, bool Far)
{
    TSeededRandom Rng(Seed);
    const int N = Rng.Uniform(3, 40);
    const int Step = Rng.Uniform(1, 5);
    const int CX = Rng.Uniform(10, 50), CY = Rng.Uniform(10, 38);
    std::vector<std::pair<double, TPoint>> ByAngle;
    for (int K = 0; K < N; ++K) {
        TPoint P{CX + Step * Rng.Uniform(-8, 8), CY + Step * Rng.Uniform(-8, 8)};
        if (Far && Rng.Uniform(0, 7) == 0)  // far in x only: the rows stay few
            P.X += (P.X < CX ? -1 : 1) * (int32_t{1} << Rng.Uniform(12, 15));
        if (P.X == CX && P.Y == CY) continue;
        ByAngle.push_back({std::atan2(double(P.Y - CY), double(P.X - CX)), P});
    }
    std::sort(ByAngle.begin(), ByAngle.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    return InAngleOrder(ByAngle, {{0, 0}, {30, 2}, {5, 40}}, Rng);
}

// A radial polygon stretched 2^10 to 2^12 times in x, some vertices then
// moved by one unit: long slender edges with denominators up to about 2^26,
// vertices on or within a unit of another edge's line or an ear's diagonal,
// so that quotients fall exactly on 0 and 1 or within 2^-20 of them on either
// side, where the integer tests must leave the answer to the division.
// Every side stays within the 65535 steps of the literal walk.
std::vector<TPoint> SlenderPolygon(uint32_t Seed)
{
    TSeededRandom Rng(Seed);
    const int N = Rng.Uniform(3, 40);
    const int Stretch = 1 << Rng.Uniform(10, 12);
    const int Step = Rng.Uniform(1, 4) << Rng.Uniform(0, 6);
    const int CX = Rng.Uniform(10, 50), CY = Rng.Uniform(10, 38);
    std::vector<std::pair<double, TPoint>> ByAngle;
    for (int K = 0; K < N; ++K) {
        const int DX = Rng.Uniform(-7, 7), DY = Step * Rng.Uniform(-6, 6);
        if (DX == 0 && DY == 0) continue;
        const bool Moved = Rng.Uniform(0, 2) == 0;
        const TPoint P{CX + Stretch * DX + (Moved ? Rng.Uniform(-1, 1) : 0), CY + DY + (Moved ? Rng.Uniform(-1, 1) : 0)};
        ByAngle.push_back({std::atan2(double(DY), double(DX)), P});
    }
    std::stable_sort(ByAngle.begin(), ByAngle.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    return InAngleOrder(ByAngle, {{0, 0}, {Stretch * 7, 2}, {5, 40}}, Rng);
}

// A quadrilateral P0, P1, Q, V whose edge Q-V ends at V just short of,
// on, or just past the line of edge P0-P1, near P1: V lies m / |P1 - P0|
// from that line for |m| from 1 to 2^10, and with denominators near 2^31
// the quotient along Q-V is then within about 2^-21 of 1, so that the
// single rounds to 1 for the smallest m and stays above 1 for larger ones.
// Moved so that the wide part of the quadrilateral covers the surface.
std::vector<TPoint> NearMissPolygon(uint32_t Seed)
{
    TSeededRandom Rng(Seed);
    int64_t A = 0, B = 0, X0 = 0, Y0 = 0;
    for (;;) {  // A, B coprime, and X0 * B - Y0 * A = 1 by Euclid's steps
        A = Rng.Uniform(1 << 13, 1 << 15);
        B = Rng.Uniform(1 << 13, 1 << 15);
        int64_t R0 = A, R1 = B, S0 = 1, S1 = 0, T0 = 0, T1 = 1;  // S * A + T * B = R
        while (R1 != 0) {
            const int64_t Q = R0 / R1;
            R0 = std::exchange(R1, R0 - Q * R1);
            S0 = std::exchange(S1, S0 - Q * S1);
            T0 = std::exchange(T1, T0 - Q * T1);
        }
        if (R0 == 1) {
            X0 = T0;
            Y0 = -S0;
            break;
        }
    }
    int64_t M = 0;
    if (Rng.Uniform(0, 7) != 0) {
        const int64_t Sign = Rng.Uniform(0, 1) == 0 ? 1 : -1;
        M = Sign * (int64_t{1} << Rng.Uniform(0, 10));
    }
    // V = M * (X0, Y0) + T * (A, B), with T making V lie near P1 along the line.
    const double Along = double(M * X0 * A + M * Y0 * B) / double(A * A + B * B);
    const int64_t T = 1 - int64_t(std::ceil(Along));
    const int64_t VX = M * X0 + T * A, VY = M * Y0 + T * B;
    const int64_t Away = M < 0 ? -1 : 1;  // Q on V's side of the line, or on either when M = 0
    const int64_t SideX = Rng.Uniform(0, 1) == 0 ? Away : -Away, ShareX = Rng.Uniform(1, 3);
    const int64_t SideY = Rng.Uniform(0, 1) == 0 ? Away : -Away, ShareY = Rng.Uniform(1, 3);
    const int64_t QX = VX + SideX * B / ShareX;
    const int64_t QY = VY - SideY * A / ShareY;
    std::vector<std::pair<int64_t, int64_t>> Q4 = {{0, 0}, {A, B}, {QX, QY}, {VX, VY}};
    const int64_t CX = (A + QX + VX) / 4, CY = (B + QY + VY) / 4;
    std::vector<TPoint> P;
    for (const auto& [X, Y] : Q4) P.push_back({int32_t(X - CX + 32), int32_t(Y - CY + 26)});
    if (Rng.Uniform(0, 1) == 0) std::reverse(P.begin(), P.end());
    std::rotate(P.begin(), P.begin() + Rng.Uniform(0, 3), P.end());
    return P;
}

// Triangles and small polygons whose vertices lie on the surface, on its
// edges and corners, or just off it, so that an outline is walked one pixel
// at a time with every vertex on the surface or through the general walk, in
// every direction; some repeat a vertex.
std::vector<TPoint> EdgePolygon(uint32_t Seed, int W, int H)
{
    TSeededRandom Rng(Seed);
    const auto Coordinate = [&](int Size, bool Inside) {
        switch (Inside ? Rng.Uniform(0, 2) : Rng.Uniform(3, 5)) {
        case 0: return Rng.Uniform(0, 1) == 0 ? 0 : Size - 1;  // on an edge
        case 1: {  // near a corner
            const int Near = Rng.Uniform(0, std::min(Size - 1, 2));
            return Near + (Rng.Uniform(0, 1) == 0 ? 0 : std::max(Size - 3, 0));
        }
        case 2: return Rng.Uniform(0, Size - 1);
        case 3: return Rng.Uniform(-3, -1);  // just off the surface
        case 4: return Size + Rng.Uniform(0, 2);
        default: return Rng.Uniform(-40, Size + 40);
        }
    };
    const bool Inside = Seed % 4 != 3;
    std::vector<TPoint> P(Seed % 3 == 0 ? size_t(Rng.Uniform(4, 12)) : 3);
    for (TPoint& V : P) V = {Coordinate(W, Inside || Rng.Uniform(0, 2) != 0), Coordinate(H, Inside || Rng.Uniform(0, 2) != 0)};
    return P;
}

class FastPolygonDifferentialTest : public ::testing::TestWithParam<TRowOrder> {};

struct TPolygonPen {
    uint8_t Width = 1;
    TColor Color = clBlack;
    bool Fill = true;
};

// Draws P on both engines, on a white surface of W x H.
::testing::AssertionResult SameFill(TRowOrder Order, const std::vector<TPoint>& P, int32_t W, int32_t H,
                                    TPolygonPen Pen = {})
{
    testing::TDrawingRecord Record(W, H);
    Record.FillColor(0x00808080).PenWidth(Pen.Width).PenColor(Pen.Color).FillPolygons(Pen.Fill).FillPolygon(P);
    return Record.SameOn(Order, "polygon");
}

// The seeded polygon families: each seed's polygon filled and outlined on
// both engines, on a surface of W x H.
struct TPolygonFamily {
    const char* Name;
    uint32_t Seeds;  // 1 .. Seeds (a tenth in sanitizer builds)
    int32_t W, H;
    std::vector<TPoint> (*Make)(uint32_t Seed);
};

const TPolygonFamily PolygonFamilies[] = {
    {"LatticePolygons", 20000, 60, 48, LatticePolygon},
    {"RadialPolygonsNearAndFar", 20000, 64, 52, [](uint32_t Seed) { return RadialPolygon(Seed, Seed % 8 == 7); }},
    {"SlenderPolygonsWithNearlyCollinearVertices", 3000, 64, 52, SlenderPolygon},
    {"EdgesEndingJustShortOfAnotherEdge", 4000, 64, 52, NearMissPolygon},
};

void PrintTo(const TPolygonFamily& Family, std::ostream* Out) { *Out << Family.Name; }

class FastPolygonFamilyTest : public ::testing::TestWithParam<std::tuple<TRowOrder, TPolygonFamily>> {};

TEST_P(FastPolygonFamilyTest, SeededPolygonsMatchTheLiteralForm)
{
    const auto& [Order, Family] = GetParam();
    for (uint32_t Seed = 1; Seed <= Family.Seeds / CaseScale; ++Seed)
        ASSERT_TRUE(SameFill(Order, Family.Make(Seed), Family.W, Family.H)) << Family.Name << ", seed " << Seed;
}

INSTANTIATE_TEST_SUITE_P(Families, FastPolygonFamilyTest,
                         ::testing::Combine(testing::AllRowOrders, ::testing::ValuesIn(PolygonFamilies)),
                         [](const ::testing::TestParamInfo<FastPolygonFamilyTest::ParamType>& Info) {
                             const TRowOrder Order = std::get<0>(Info.param);
                             return std::string(std::get<1>(Info.param).Name) +
                                    (Order == TRowOrder::BottomUp ? "_BottomUp" : "_TopDown");
                         });

TEST_P(FastPolygonDifferentialTest, OutlinesWithVerticesOnAndNearTheEdgesMatchTheLiteralForm)
{
    struct TSize {
        int W, H;
    };
    const TSize Sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {5, 4}, {17, 12}, {40, 33}};
    for (uint32_t Seed = 1; Seed <= 30000 / CaseScale; ++Seed) {
        const TSize Size = Sizes[Seed % 7];
        const TPolygonPen Pen{uint8_t(Seed % 5 == 0 ? 2 + Seed % 3 : 1), TColor(0x00102030 + Seed),
                          Seed % 6 != 0 && Seed % 11 != 0};  // outlines alone, triangles among them
        ASSERT_TRUE(SameFill(GetParam(), EdgePolygon(Seed, Size.W, Size.H), Size.W, Size.H, Pen))
            << "seed " << Seed;
    }
}

// The outline's closed runs: sides of 64 steps and more, on larger
// surfaces, vertices on and near the edges and across the binade ends 256
// and 512 of the shorter axis.
TEST_P(FastPolygonDifferentialTest, OutlinesWithLongSidesMatchTheLiteralForm)
{
    struct TSize {
        int W, H;
    };
    const TSize Sizes[] = {{600, 300}, {300, 600}, {257, 513}};
    for (uint32_t Seed = 1; Seed <= 3000 / CaseScale; ++Seed) {
        const TSize Size = Sizes[Seed % 3];
        const TPolygonPen Pen{1, TColor(0x00102030 + Seed), Seed % 6 != 0};
        ASSERT_TRUE(SameFill(GetParam(), EdgePolygon(Seed + 50000, Size.W, Size.H), Size.W, Size.H, Pen))
            << "seed " << Seed;
    }
}

// The triangle fill walks the rows above the surface one addition at a time
// up to 65536 of them (numeric::MaxWalkedRows), as the literal loop does:
// with its top that many rows above the surface, and one fewer, a thin triangle whose
// sides drift by many pixels over those rows is painted exactly as the
// literal form's spans; one row more, the first visible row is formed
// directly and lies within one pixel of the exact sides.
TEST_P(FastPolygonDifferentialTest, TrianglesAtTheWalkedRowLimitMatchTheLiteralSpans)
{
    constexpr int32_t W = 21860, H = 4, Run = 21845;  // slopes near 1/3
    constexpr int64_t Limit = 65536;
    for (const int64_t Above : {Limit - 1, Limit, Limit + 1}) {
        const TPoint P[] = {{0, int32_t(-Above)}, {Run, H - 1}, {Run + 3, H - 1}};
        TPendril S(GetParam());
        S.SetWidth(W);
        S.SetHeight(H);
        S.SetFillColor(0x00808080);
        FillTriangle(S, TPolyEdge{P[0].X, P[0].Y, 0, 0}, TPolyEdge{P[1].X, P[1].Y, P[2].X - P[1].X, 0});
        std::vector<std::pair<int32_t, int32_t>> Painted(H, {-1, -1});  // first and last filled column per row
        for (int32_t Y = 0; Y < H; ++Y)
            for (int32_t X = 0; X < W; ++X)
                if (testing::PixelAt(S, X, Y) == 0x00808080) {
                    if (Painted[size_t(Y)].first < 0) Painted[size_t(Y)].first = X;
                    Painted[size_t(Y)].second = X;
                }
        if (Above <= Limit) {
            LiteralPendril L(GetParam());
            L.LogCalls = true;
            L.FillPolygon(P, 2);
            for (const auto& Span : L.SpanLog) {
                if (Span.Y < 0 || Span.Y >= H) continue;
                const std::pair<int32_t, int32_t> Expected{std::clamp(std::min(Span.X1, Span.X2), 0, W - 1),
                                                           std::clamp(std::max(Span.X1, Span.X2), 0, W - 1)};
                EXPECT_EQ(Painted[size_t(Span.Y)], Expected) << Above << " rows above, row " << Span.Y;
            }
        } else {
            for (int32_t Y = 0; Y < H; ++Y) {
                const double Rows = double(Above) + H - 1, Down = double(Above) + Y;
                const double Long = (Run + 3) * Down / Rows, Short = Run * Down / Rows;
                EXPECT_LE(std::abs(Painted[size_t(Y)].first - Short), 1.5) << Above << " rows above, row " << Y;
                EXPECT_LE(std::abs(Painted[size_t(Y)].second - Long), 1.5) << Above << " rows above, row " << Y;
            }
        }
    }
}

// Past the walked rows the first visible row's positions are formed
// directly, the short side's rows split at the middle vertex. Triangles
// whose top lies 65538 to 10^6 rows above the surface and whose middle
// vertex lies between the top and the surface, with short sides of integer
// slopes 1 to 4 leaning opposite ways (a split one row off moves the short
// side by 2 to 8 pixels): every visible row's span lies within 1.5 pixels
// of the exact sides' span, clipped to the surface.
TEST_P(FastPolygonDifferentialTest, FarTrianglesWithTheMiddleVertexAboveTheSurface)
{
    constexpr int32_t W = 600, H = 6;
    TSeededRandom Random(2207);
    for (int Case = 0; Case < 150; ++Case) {
        const int32_t Above = Random.Uniform(65538, 1000000);
        const int32_t Middle = Random.Uniform(1, Above - 1);  // rows of the middle vertex above row 0
        const int32_t Bottom = H - 1 + Random.Uniform(0, 4);
        const int32_t SlopeBelow = Random.Uniform(1, 4) * (Random.Next() % 2 ? 1 : -1);
        const int32_t SlopeAbove = -Random.Uniform(1, 4) * (SlopeBelow > 0 ? 1 : -1);
        const int32_t AtRow0 = Random.Uniform(50, W - 50);  // the short side's column at row 0
        const TPoint V1{AtRow0 - SlopeBelow * Middle, -Middle};
        const TPoint V2{AtRow0 + SlopeBelow * Bottom, Bottom};
        const TPoint V0{V1.X - SlopeAbove * (Above - Middle), -Above};
        TPendril S(GetParam());
        S.SetWidth(W);
        S.SetHeight(H);
        S.SetFillColor(0x00808080);
        FillTriangle(S, TPolyEdge{V0.X, V0.Y, 0, 0}, TPolyEdge{V1.X, V1.Y, int64_t(V2.X) - V1.X, int64_t(V2.Y) - V1.Y});
        for (int32_t Y = 0; Y < H; ++Y) {
            const double Short = AtRow0 + double(SlopeBelow) * Y;
            const double Long = V0.X + double(V2.X - int64_t(V0.X)) * (double(Y) + Above) / (double(Bottom) + Above);
            const double Lo = std::max(std::min(Short, Long), 0.0), Hi = std::min(std::max(Short, Long), W - 1.0);
            int32_t First = -1, Last = -1;
            for (int32_t X = 0; X < W; ++X)
                if (testing::PixelAt(S, X, Y) == 0x00808080) {
                    if (First < 0) First = X;
                    Last = X;
                }
            if (Lo > Hi + 1.5) continue;  // the exact span misses the surface (and so may the fill)
            ASSERT_GE(First, 0) << "case " << Case << ", row " << Y;
            EXPECT_LE(std::abs(First - Lo), 1.5) << "case " << Case << ", row " << Y;
            EXPECT_LE(std::abs(Last - Hi), 1.5) << "case " << Case << ", row " << Y;
        }
    }
}

// The crossing pairs by boxes skip edges whose boxes lie a unit apart while every
// coordinate lies within 2^20 (numeric::BoxDecideBits). Two edges of slope
// about +-1/Bound ending a unit apart, at x = 0 and x = 1, whose lines meet
// between them: each quotient is 1 + about 1/(2 Bound), so the rounded pair
// says "they meet" exactly when that rounds to 1, from Bound = 2^24 on
// (half a single step at 1 is 2^-24). Below it the boxes decide soundly (at
// 2^20 the unit skips the pair, past it it tests the pair); at 2^24 a fill
// that skipped the pair would paint the inside, which the literal form
// leaves to the outline. The same polygon with x and y exchanged puts the
// gap on the other axis. The outline's sides are longer than the walk, so
// the unit draws them within a pixel of the literal form's, not pixel for
// pixel: the decision is read from pixels inside, clear of the outline.
TEST_P(FastPolygonDifferentialTest, EdgesEndingAUnitApartAroundTheBoxLimitDecideAsTheLiteralForm)
{
    constexpr int32_t Reach = 6, Size = 8;  // the two edges at the gap, and the surface
    constexpr uint32_t Fill = 0x00808080;
    const TPoint Inside[] = {{3, 3}, {5, 4}, {6, 2}};
    const int32_t Bounds[] = {int32_t{1} << 20, (int32_t{1} << 20) + 1, int32_t{1} << 23, (int32_t{1} << 23) + 1,
                              int32_t{1} << 24};
    for (const int32_t Bound : Bounds)
        for (const bool Exchanged : {false, true}) {
            std::vector<TPoint> P = {{-Bound, 0}, {0, 1}, {0, Reach}, {Bound, 0}, {1, 1}, {1, -Reach}};
            const auto Placed = [&](TPoint V) { return Exchanged ? TPoint{V.Y, V.X} : V; };
            for (TPoint& V : P) V = Placed(V);
            TPendril S(GetParam());
            S.SetWidth(Size);
            S.SetHeight(Size);
            testing::FillAll(S, 0x00FFFFFF);
            S.SetFillColor(Fill);
            S.SetFillPolygons(true);
            S.FillPolygon(P);
            LiteralPendril L(GetParam());
            L.LogCalls = true;
            L.SetFillPolygons(true);
            L.FillPolygon(P.data(), int8_t(P.size() - 1));
            for (const TPoint Probe : Inside) {
                const TPoint At = Placed(Probe);
                const bool Covered = std::any_of(L.SpanLog.begin(), L.SpanLog.end(), [&](const auto& Span) {
                    return Span.Y == At.Y && std::min(Span.X1, Span.X2) <= At.X && At.X <= std::max(Span.X1, Span.X2);
                });
                EXPECT_EQ(testing::PixelAt(S, At.X, At.Y), Covered ? Fill : 0x00FFFFFFu)
                    << "bound " << Bound << (Exchanged ? ", x and y exchanged" : "") << ", pixel " << At.X << ", "
                    << At.Y;
            }
        }
}

// The 64-bit crossing arithmetic against the 128-bit one at its bound: edges
// with every coordinate within 2^29 (numeric::Crossing64Bits), most at the
// corners of that square, where the products, a vertex's side of a line,
// the difference of two sides and a numerator less Det are at their widest.
TEST(ExactCrossingTest, SixtyFourBitCrossingsAtTheirBoundMatchTheWideOnes)
{
    constexpr int32_t Bound = int32_t{1} << numeric::Crossing64Bits;
    TSeededRandom Rng(41);
    const auto Coordinate = [&] {
        switch (Rng.Uniform(0, 3)) {
        case 0: return Bound;
        case 1: return -Bound;
        case 2: return Rng.Uniform(0, 1) == 0 ? Bound - 1 : 1 - Bound;
        default: return Rng.WideUniform(-Bound, Bound);
        }
    };
    using wide::Int128;
    const auto Same = [](int64_t Narrow, const Int128& Wide) { return Int128(Narrow) == Wide; };
    for (int Case = 0; Case < 200000; ++Case) {
        TPoint P[4];
        for (TPoint& V : P) V = {Coordinate(), Coordinate()};
        const TPolyEdge A{P[0].X, P[0].Y, int64_t(P[1].X) - P[0].X, int64_t(P[1].Y) - P[0].Y};
        const TPolyEdge B{P[2].X, P[2].Y, int64_t(P[3].X) - P[2].X, int64_t(P[3].Y) - P[2].Y};
        const auto N = ExactCrossing<int64_t>(A, B);
        const auto W = ExactCrossing<Int128>(A, B);
        ASSERT_TRUE(Same(N.Det, W.Det) && Same(N.SNum, W.SNum) && Same(N.UNum, W.UNum)) << "case " << Case;
        ASSERT_EQ(SurelyOutsideUnit(N.SNum, N.Det), SurelyOutsideUnit(W.SNum, W.Det)) << "case " << Case;
        ASSERT_EQ(SurelyBelowOne(N.UNum, N.Det), SurelyBelowOne(W.UNum, W.Det)) << "case " << Case;
        const int64_t Sides = SideOf<int64_t>(P[2].X, P[2].Y, A) - SideOf<int64_t>(P[3].X, P[3].Y, A);
        ASSERT_TRUE(Same(Sides, SideOf<Int128>(P[2].X, P[2].Y, A) - SideOf<Int128>(P[3].X, P[3].Y, A))) << "case " << Case;
    }
}

// The triangle fill holds each span end within one column of the surface
// instead of saturating it: triangles whose ends land on the columns around
// both edges of narrow surfaces (-1, 0, W - 1, W, W + 1) and some way off
// paint exactly the literal form's spans, clipped. (Beyond the 32-bit range
// the literal form walks outlines of 2^32 steps, too long for a test.)
TEST_P(FastPolygonDifferentialTest, TriangleSpansEndingAroundTheSurfaceEdgesMatchTheLiteralSpans)
{
    TSeededRandom Rng(77);
    const auto Pick = [&](int32_t Lo, int32_t Hi) { return Rng.Uniform(Lo, Hi); };
    for (const int32_t W : {1, 2, 7}) {
        constexpr int32_t H = 6;
        const int32_t Columns[] = {-4000, -41, -3, -2, -1, 0, 1, W - 2, W - 1, W, W + 1, W + 2, W + 37, W + 4000};
        for (int Case = 0; Case < 20000 / int(CaseScale); ++Case) {
            TPoint P[3];
            for (TPoint& V : P) V = {Columns[Pick(0, 13)], Pick(-3, H + 2)};
            if (Pick(0, 3) == 0) {  // off the table, towards the middle
                TPoint& V = P[Pick(0, 2)];
                V.X += Pick(0, 9) * (V.X < 0 ? 1 : -1);
            }
            if (P[0] == P[1] || P[0] == P[2] || P[1] == P[2]) continue;  // an outline alone
            TPendril S(GetParam());
            S.SetWidth(W);
            S.SetHeight(H);
            testing::FillAll(S, 0);
            S.SetFillColor(0x00808080);
            FillTriangle(S, TPolyEdge{P[0].X, P[0].Y, 0, 0},
                         TPolyEdge{P[1].X, P[1].Y, int64_t(P[2].X) - P[1].X, int64_t(P[2].Y) - P[1].Y});
            LiteralPendril L(GetParam());
            L.LogCalls = true;
            L.FillPolygon(P, 2);
            std::vector<uint32_t> Expected(size_t(W) * H, 0);
            for (const auto& Span : L.SpanLog) {
                if (Span.Y < 0 || Span.Y >= H) continue;
                for (int64_t X = std::max<int64_t>(0, std::min(Span.X1, Span.X2));
                     X <= std::min<int64_t>(W - 1, std::max(Span.X1, Span.X2)); ++X)
                    Expected[size_t(Span.Y) * size_t(W) + size_t(X)] = 0x00808080;
            }
            for (int32_t Y = 0; Y < H; ++Y)
                for (int32_t X = 0; X < W; ++X)
                    ASSERT_EQ(testing::PixelAt(S, X, Y), Expected[size_t(Y) * size_t(W) + size_t(X)])
                        << "width " << W << ", case " << Case << ", pixel " << X << ", " << Y << ": (" << P[0].X
                        << ", " << P[0].Y << ") (" << P[1].X << ", " << P[1].Y << ") (" << P[2].X << ", " << P[2].Y
                        << ")";
        }
    }
}

// The ear search's lane tests against the exact integers, while every
// coordinate lies within 2^20 (numeric::BoxDecideBits), where the sides are
// exact in double: polygons of 3 to 40 vertices at the corners of that
// square and anywhere in it, and pairs of vertices whose edge ends t units
// from the line of A = (0, 0) to (2^20, 1) and starts t (2^20 + 1) + e from
// it, so that UNum - Det = t and floor(Det / 2^20) = t + e >> 20: the edge is
// a candidate exactly when e >= 0, for t up to 2^20. Every lane set the CPU
// runs (plain, SSE2, AVX2), and the forms the library takes, must give the
// direct tests' bits for the line, the vertex box, the later edge boxes and
// the bytes.
TEST(VertexLanesTest, LineAndBoxBitsAtTheBoxBoundMatchTheExactTests)
{
    constexpr int32_t Bound = int32_t{1} << numeric::BoxDecideBits;
    TSeededRandom Rng(20);
    const auto Coordinate = [&] {
        switch (Rng.Uniform(0, 3)) {
        case 0: return Rng.Uniform(0, 1) == 0 ? Bound : -Bound;
        case 1: return Rng.Uniform(-3, 3);
        default: return Rng.WideUniform(-Bound, Bound);
        }
    };
    // Each lane set's four tests, then the forms the library calls.
    struct TForms {
        const char* Name;
        bool Runs;
        uint64_t (*Near)(const TVertexLanes&, int32_t, const TPolyEdge&);
        uint64_t (*InBox)(const TVertexLanes&, int32_t, int32_t, int32_t, int32_t, int32_t);
        uint64_t (*Later)(const TEdgeBoxes&, int32_t, int32_t);
        uint64_t (*Bytes)(const TLaneBytes&, uint8_t);
    };
    std::vector<TForms> Forms = {
        {"plain", true, plain_lanes::EdgesNearLine, plain_lanes::VerticesInBox, plain_lanes::LaterBoxesMeeting,
         plain_lanes::LaneBytesEqual},
#if defined(__SSE2__)
        {"sse2", true, sse2_lanes::EdgesNearLine, sse2_lanes::VerticesInBox, sse2_lanes::LaterBoxesMeeting,
         sse2_lanes::LaneBytesEqual},
        {"avx2", __builtin_cpu_supports("avx2") != 0, avx2_lanes::EdgesNearLine, avx2_lanes::VerticesInBox,
         avx2_lanes::LaterBoxesMeeting, avx2_lanes::LaneBytesEqual},
#endif
        {"chosen", true, EdgesNearLine, VerticesInBox, LaterBoxesMeeting, LaneBytesEqual},
    };
    std::string NotRun;
    for (const TForms& F : Forms)
        if (!F.Runs) NotRun += std::string(NotRun.empty() ? "" : ", ") + F.Name;
    std::erase_if(Forms, [](const TForms& F) { return !F.Runs; });
    for (int Case = 0; Case < 20000; ++Case) {
        const int32_t Count = Rng.Uniform(3, 40);
        std::vector<TPoint> P(static_cast<size_t>(Count));
        TPolyEdge A{0, 0, Bound, 1};
        if (Case % 2 == 0) {
            for (TPoint& V : P) V = {Coordinate(), Coordinate()};
            const TPoint From = P[size_t(Rng.Uniform(0, Count - 1))], To = P[size_t(Rng.Uniform(0, Count - 1))];
            A = {From.X, From.Y, int64_t(To.X) - From.X, int64_t(To.Y) - From.Y};
        } else {
            for (int32_t K = 0; K + 1 < Count; K += 2) {
                const int32_t T = Rng.Uniform(0, 1) == 0 ? Rng.Uniform(1, 64) : Rng.WideUniform(1, Bound);
                const int32_t E = Rng.Uniform(-2, 1), Sign = Rng.Uniform(0, 1) == 0 ? 1 : -1;
                P[size_t(K)] = {Sign * (T + E), -Sign * T};
                P[size_t(K + 1)] = {Sign * T, 0};
                if (Rng.Uniform(0, 1) == 0) std::swap(P[size_t(K)], P[size_t(K + 1)]);
            }
            if (Count % 2 == 1) P.back() = {Coordinate(), Coordinate()};
        }
        TVertexLanes Lanes;
        Lanes.Assign(P.data(), Count);
        uint64_t Near = 0;
        for (int32_t K = 0; K < Count; ++K) {
            const TPoint From = P[size_t(K)], To = P[size_t((K + 1) % Count)];
            const auto X = ExactCrossing<int64_t>(A, {From.X, From.Y, int64_t(To.X) - From.X, int64_t(To.Y) - From.Y});
            Near |= uint64_t(X.Det != 0 && !SurelyOutsideUnit(X.UNum, X.Det)) << K;
        }
        for (const TForms& F : Forms) ASSERT_EQ(F.Near(Lanes, Count, A), Near) << F.Name << ", case " << Case;
        const int32_t Left = Coordinate(), Top = Coordinate();
        const int32_t Right = Rng.Uniform(0, 3) == 0 ? Left : Coordinate(), Bottom = Coordinate();
        uint64_t In = 0;
        for (int32_t K = 0; K < Count; ++K) {
            const TPoint V = P[size_t(K)];
            In |= uint64_t(Left <= V.X && V.X <= Right && Top <= V.Y && V.Y <= Bottom) << K;
        }
        for (const TForms& F : Forms)
            ASSERT_EQ(F.InBox(Lanes, Count, Left, Top, Right, Bottom), In) << F.Name << ", case " << Case;
        TEdgeBoxes Boxes;
        Boxes.Assign(Lanes, Count);
        const int32_t Edge = Rng.Uniform(0, Count - 1);
        const auto BoxOf = [&](int32_t K) {
            const TPoint From = P[size_t(K)], To = P[size_t((K + 1) % Count)];
            return std::array<int32_t, 4>{std::min(From.X, To.X), std::min(From.Y, To.Y), std::max(From.X, To.X),
                                          std::max(From.Y, To.Y)};
        };
        uint64_t Meeting = 0;
        for (int32_t K = Edge + 1; K < Count; ++K) {
            const auto A = BoxOf(Edge), B = BoxOf(K);
            Meeting |= uint64_t(B[0] <= A[2] && A[0] <= B[2] && B[1] <= A[3] && A[1] <= B[3]) << K;
        }
        for (const TForms& F : Forms) ASSERT_EQ(F.Later(Boxes, Count, Edge), Meeting) << F.Name << ", case " << Case;
        TLaneBytes Bytes;
        for (uint8_t& B : Bytes) B = uint8_t(Rng.Uniform(0, 3) == 0 ? 255 - Rng.Uniform(0, 1) : Rng.Uniform(0, 3));
        const uint8_t Value = uint8_t(Rng.Uniform(0, 1) == 0 ? Rng.Uniform(0, 3) : 255 - Rng.Uniform(0, 1));
        uint64_t Equal = 0;
        for (size_t K = 0; K < Bytes.size(); ++K) Equal |= uint64_t(Bytes[K] == Value) << K;
        for (const TForms& F : Forms) ASSERT_EQ(F.Bytes(Bytes, Value), Equal) << F.Name << ", case " << Case;
    }
    if (!NotRun.empty()) std::printf("lane sets this CPU cannot run, not tested: %s\n", NotRun.c_str());
}

INSTANTIATE_TEST_SUITE_P(RowOrders, FastPolygonDifferentialTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
