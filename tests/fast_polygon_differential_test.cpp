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
#include <random>
#include <utility>
#include <vector>

#include "literal_pendril.h"
#include "pendril/pendril_unit.h"
#include "test_support.h"

namespace pendril {
namespace {

using reference::LiteralPendril;

#ifdef PENDRIL_FEWER_CASES
constexpr uint32_t CaseScale = 10;
#else
constexpr uint32_t CaseScale = 1;
#endif

std::vector<TPoint> LatticePolygon(uint32_t Seed)
{
    std::mt19937 Rng(Seed);
    const auto Between = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
    const int N = Between(3, 40);
    const int Step = Between(1, 4);
    std::vector<TPoint> P;
    if (Seed % 2 == 0) {  // a star around a centre, rounded to the lattice
        const int CX = Between(8, 40), CY = Between(8, 30);
        const double Outer = Between(6, 24), Inner = Outer * Between(2, 9) / 10.0;
        for (int K = 0; K < N; ++K) {
            const double R = K % 2 == 0 ? Outer : Inner;
            const double A = 6.283185307179586 * K / N;
            P.push_back({CX + Step * int(std::lround(R * std::cos(A) / Step)),
                         CY + Step * int(std::lround(R * std::sin(A) / Step))});
        }
    } else {  // anywhere on the lattice: crossings, touches, repeats
        const int Spread = Between(2, 8);
        for (int K = 0; K < N; ++K) P.push_back({Step * Between(0, Spread), Step * Between(0, Spread)});
    }
    if (Between(0, 1) == 0) std::reverse(P.begin(), P.end());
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
    std::mt19937 Rng(Seed);
    const auto Between = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
    const int N = Between(3, 40);
    const int Step = Between(1, 5);
    const int CX = Between(10, 50), CY = Between(10, 38);
    std::vector<std::pair<double, TPoint>> ByAngle;
    for (int K = 0; K < N; ++K) {
        TPoint P{CX + Step * Between(-8, 8), CY + Step * Between(-8, 8)};
        if (Far && Between(0, 7) == 0)  // far in x only: the rows stay few
            P.X += (P.X < CX ? -1 : 1) * (int32_t{1} << Between(12, 15));
        if (P.X == CX && P.Y == CY) continue;
        ByAngle.push_back({std::atan2(double(P.Y - CY), double(P.X - CX)), P});
    }
    std::sort(ByAngle.begin(), ByAngle.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    std::vector<TPoint> P;
    for (const auto& [Angle, Point] : ByAngle) P.push_back(Point);
    if (P.size() < 3) P = {{0, 0}, {30, 2}, {5, 40}};
    if (Between(0, 1) == 0) std::reverse(P.begin(), P.end());
    std::rotate(P.begin(), P.begin() + Between(0, int(P.size()) - 1), P.end());
    return P;
}

// Triangles and small polygons whose vertices lie on the surface, on its
// edges and corners, or just off it, so that an outline is walked one pixel
// at a time with every vertex on the surface or through the general walk, in
// every direction; some repeat a vertex.
std::vector<TPoint> EdgePolygon(uint32_t Seed, int W, int H)
{
    std::mt19937 Rng(Seed);
    const auto Between = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
    const auto Coordinate = [&](int Size, bool Inside) {
        switch (Inside ? Between(0, 2) : Between(3, 5)) {
        case 0: return Between(0, 1) == 0 ? 0 : Size - 1;  // on an edge
        case 1: return Between(0, std::min(Size - 1, 2)) + (Between(0, 1) == 0 ? 0 : std::max(Size - 3, 0));
        case 2: return Between(0, Size - 1);
        case 3: return Between(-3, -1);  // just off the surface
        case 4: return Size + Between(0, 2);
        default: return Between(-40, Size + 40);
        }
    };
    const bool Inside = Seed % 4 != 3;
    std::vector<TPoint> P(Seed % 3 == 0 ? size_t(Between(4, 12)) : 3);
    for (TPoint& V : P) V = {Coordinate(W, Inside || Between(0, 2) != 0), Coordinate(H, Inside || Between(0, 2) != 0)};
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
    TPendril S(Order);
    LiteralPendril L(Order);
    for (TBitmap* B : {static_cast<TBitmap*>(&S), static_cast<TBitmap*>(&L)}) {
        B->SetWidth(W);
        B->SetHeight(H);
        testing::FillAll(*B, 0x00FFFFFF);
    }
    S.SetFillColor(0x00808080);
    L.SetFillColor(0x00808080);
    S.SetPenWidth(Pen.Width);
    L.SetPenWidth(Pen.Width);
    S.SetPenColor(Pen.Color);
    L.SetPenColor(Pen.Color);
    S.SetFillPolygons(Pen.Fill);
    L.SetFillPolygons(Pen.Fill);
    S.FillPolygon(P.data(), int8_t(P.size() - 1));
    L.FillPolygon(P.data(), int8_t(P.size() - 1));
    return testing::SamePixels(S, L);
}

TEST_P(FastPolygonDifferentialTest, LatticePolygonsMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 20000 / CaseScale; ++Seed)
        ASSERT_TRUE(SameFill(GetParam(), LatticePolygon(Seed), 60, 48)) << "seed " << Seed;
}

TEST_P(FastPolygonDifferentialTest, RadialPolygonsNearAndFarMatchTheLiteralForm)
{
    for (uint32_t Seed = 1; Seed <= 20000 / CaseScale; ++Seed)
        ASSERT_TRUE(SameFill(GetParam(), RadialPolygon(Seed, Seed % 8 == 7), 64, 52)) << "seed " << Seed;
}

TEST_P(FastPolygonDifferentialTest, OutlinesWithVerticesOnAndNearTheEdgesMatchTheLiteralForm)
{
    struct TSize {
        int W, H;
    };
    const TSize Sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {5, 4}, {17, 12}, {40, 33}};
    for (uint32_t Seed = 1; Seed <= 30000 / CaseScale; ++Seed) {
        const TSize Size = Sizes[Seed % 7];
        const TPolygonPen Pen{uint8_t(Seed % 5 == 0 ? 2 + Seed % 3 : 1), TColor(0x00102030 + Seed), Seed % 6 != 0};
        ASSERT_TRUE(SameFill(GetParam(), EdgePolygon(Seed, Size.W, Size.H), Size.W, Size.H, Pen))
            << "seed " << Seed;
    }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, FastPolygonDifferentialTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
