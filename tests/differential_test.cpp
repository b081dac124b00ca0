// SPDX-License-Identifier: MIT
// The unit against its literal form on seeded random scenes: lines and plain
// lines inside, across and outside the surface, dots and spans, every width
// and pattern, both row orders and thin surfaces; polygons of every kind,
// lines with arrow heads, fill colours and hatch kinds.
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

struct Scene {
    std::mt19937 Rng;
    explicit Scene(uint32_t Seed) : Rng(Seed) {}
    int Between(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); }

    // Mostly near the surface, sometimes far off, within the data model.
    int Coordinate(int Size)
    {
        switch (Between(0, 5)) {
        case 0: return Between(-20, 20);
        case 1: return Size + Between(-20, 20);
        case 2: return Between(-3000, 3000);
        case 3: return Between(-30000, 30000);
        default: return Between(-5, Size + 5);
        }
    }

    // Seeds the scene and gives the surface its size, mostly small, and a
    // background.
    template <typename Surface>
    std::pair<int, int> Begin(Surface& S, uint32_t Seed, uint32_t Background)
    {
        Rng.seed(Seed);
        const int W = Between(0, 3) == 0 ? Between(1, 3) : Between(4, 80);
        const int H = Between(0, 3) == 0 ? Between(1, 3) : Between(4, 60);
        S.SetWidth(W);
        S.SetHeight(H);
        testing::FillAll(S, Background);
        return {W, H};
    }

    template <typename Surface>
    void Draw(Surface& S, uint32_t Seed)
    {
        const auto [W, H] = Begin(S, Seed, 0x00FFFFFF);
        for (int Op = 0, Ops = Between(1, 12); Op < Ops; ++Op) {
            switch (Between(0, 9)) {
            case 0: S.SetPenWidth(uint8_t(Between(0, 20))); break;
            case 1: S.SetLinePattern(uint8_t(Between(0, 17))); break;
            case 2: S.SetColorTag(uint8_t(Between(0, 255))); S.SetPenColor(TColor(Rng() & 0x00FFFFFF)); break;
            case 3: S.Dot(Coordinate(W), Coordinate(H)); break;
            case 4: S.HorzSpan(Coordinate(W), Coordinate(H), Coordinate(W), Rng()); break;
            case 5: S.PlainLine(Coordinate(W), Coordinate(H), Coordinate(W), Coordinate(H)); break;
            default: S.Line(Coordinate(W), Coordinate(H), Coordinate(W), Coordinate(H)); break;
            }
        }
    }

    // A polygon of 3 to 40 vertices: convex, star, random, degenerate, with a
    // repeated vertex, self-crossing, on a coarse lattice, or far outside.
    std::vector<TPoint> Polygon(int W, int H)
    {
        const int N = Between(3, 40);
        const int CX = Between(-10, W + 10), CY = Between(-10, H + 10);
        std::vector<TPoint> P;
        // Count vertices around (CX, CY), radii alternating Outer and Inner.
        const auto Ring = [&](int Count, double Inner, double Outer) {
            double Angle = Between(0, 359) * 0.0174533;
            for (int K = 0; K < Count; ++K) {
                const double R = K % 2 ? Inner : Outer;
                P.push_back({CX + int(std::lround(R * std::cos(Angle))), CY + int(std::lround(R * std::sin(Angle)))});
                Angle += 6.2831853 / Count;
            }
        };
        switch (Between(0, 8)) {
        case 0: {  // convex: one radius; close vertices may merge
            const double R = Between(2, 60);
            Ring(N, R, R);
            break;
        }
        case 1: Ring(N, Between(1, 20), Between(10, 70)); break;  // star
        case 2:  // random, mostly self-crossing
            for (int K = 0; K < N; ++K) P.push_back({Between(-15, W + 15), Between(-15, H + 15)});
            break;
        case 3: {  // degenerate: on one line, or a sliver
            const int DX = Between(-3, 3), DY = Between(-3, 3) * Between(0, 1);
            for (int K = 0; K < N; ++K) P.push_back({CX + K * DX + Between(0, 1) * Between(0, 1), CY + K * DY});
            break;
        }
        case 4: {  // a repeated vertex
            const double R = Between(3, 40);
            Ring(N, R, R);
            P[size_t(Between(0, N - 1))] = P[size_t(Between(0, N - 1))];
            break;
        }
        case 5: {  // self-crossing: a ring in shuffled order
            const double R = Between(3, 40);
            Ring(N, R, R);
            std::shuffle(P.begin(), P.end(), Rng);
            break;
        }
        case 6: {  // far outside, or spanning far beyond the surface
            const int Count = Between(3, 5);
            for (int K = 0; K < Count; ++K)
                P.push_back(Between(0, 1) ? TPoint{Between(-30000, 30000), Between(-30000, 30000)}
                                          : TPoint{Between(-20, W + 20), Between(-20, H + 20)});
            break;
        }
        case 7: {  // on a coarse lattice: vertices on edges and diagonals, exact ties
            const int Scale = Between(1, 9), Count = Between(3, 8);
            for (int K = 0; K < Count; ++K) P.push_back({CX + Scale * Between(-2, 2), CY + Scale * Between(-2, 2)});
            break;
        }
        default: {  // a small ring far away
            const int OX = Between(-1, 1) * 20000, OY = Between(-1, 1) * 20000;
            const double R = Between(2, 30);
            Ring(N, R / 2, R);
            for (TPoint& V : P) V = {V.X + OX, V.Y + OY};
            break;
        }
        }
        return P;
    }

    template <typename Surface>
    void DrawShapes(Surface& S, uint32_t Seed)
    {
        const auto [W, H] = Begin(S, Seed, 0x00808080);
        for (int Op = 0, Ops = Between(1, 6); Op < Ops; ++Op) {
            switch (Between(0, 9)) {
            case 0: S.SetPenWidth(uint8_t(Between(0, 20))); break;
            case 1: S.SetLinePattern(uint8_t(Between(0, 17))); break;
            case 2: S.SetFillColor(Rng()); S.SetFillPolygons(Between(0, 3) != 0); break;
            case 3: S.SetHatch(uint8_t(Between(0, 3) ? Between(0, 17) : Between(0, 255))); break;
            case 4: {  // counts out of range, on a buffer long enough for any
                std::vector<TPoint> P = Polygon(W, H);
                P.resize(41, TPoint{Between(0, W), Between(0, H)});
                S.FillPolygon(P.data(), int8_t(Between(-3, 42)));
                break;
            }
            case 5:
            case 6: {
                const std::vector<TPoint> P = Polygon(W, H);
                S.FillPolygon(P.data(), int8_t(P.size() - 1));
                break;
            }
            default:
                S.SetLineEnds(uint8_t(Rng()));
                S.Line(Coordinate(W), Coordinate(H), Coordinate(W), Coordinate(H));
                break;
            }
        }
    }
};

class DifferentialTest : public ::testing::TestWithParam<TRowOrder> {
protected:
    // Draws the scenes of seeds 1 to Seeds on the unit and on the literal
    // form and expects the same pixels and state.
    template <typename Drawing>
    void ExpectSameScenes(uint32_t Seeds, Drawing&& DrawScene)
    {
        for (uint32_t Seed = 1; Seed <= Seeds; ++Seed) {
            TPendril S(GetParam());
            LiteralPendril L(GetParam());
            DrawScene(S, Seed);
            DrawScene(L, Seed);
            ASSERT_TRUE(testing::SamePixels(S, L)) << "seed " << Seed;
            ASSERT_EQ(S.DrawRect(), L.DrawRect()) << "seed " << Seed;
            ASSERT_EQ(S.PatternLength(), L.PatternLength()) << "seed " << Seed;
            ASSERT_EQ(S.PenColor(), L.PenColor()) << "seed " << Seed;
            ASSERT_EQ(S.HatchKind(), L.HatchKind()) << "seed " << Seed;
            ASSERT_EQ(S.Hatch8(), L.Hatch8()) << "seed " << Seed;
            ASSERT_EQ(S.Hatch24(), L.Hatch24()) << "seed " << Seed;
        }
    }
};

TEST_P(DifferentialTest, RandomScenesMatchTheLiteralForm)
{
    ExpectSameScenes(6000, [](auto& S, uint32_t Seed) { Scene(Seed).Draw(S, Seed); });
}

TEST_P(DifferentialTest, RandomPolygonsAndArrowHeadsMatchTheLiteralForm)
{
    ExpectSameScenes(5000, [](auto& S, uint32_t Seed) { Scene(Seed).DrawShapes(S, Seed); });
}

INSTANTIATE_TEST_SUITE_P(RowOrders, DifferentialTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
