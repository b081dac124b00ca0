// SPDX-License-Identifier: MIT
// The contour rules on worked cases and on properties the rules promise:
// symmetric ellipses near the true curve, arcs inside their sweep, curves
// through their end points, degrees as the table says; and huge shapes that
// cost only their visible part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "literal_contours.h"
#include "pendril/shapes.h"
#include "seeded_random.h"
#include "test_support.h"

namespace pendril::shapes {
namespace {

std::vector<TPoint> EllipseOf(TPoint C, int32_t RX, int32_t RY)
{
    std::vector<TPoint> P;
    AppendEllipse(P, C, RX, RY);
    return P;
}

TEST(EllipseContourTest, WorkedCasesAndDegenerateRadii)
{
    // Radius 1: a quarter of two pieces; (1 (4 - 1), 2 * 2) / 5 = (0.6, 0.8)
    // rounds to (1, 1).
    EXPECT_EQ(EllipseOf({0, 0}, 1, 1), (std::vector<TPoint>{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}));
    EXPECT_EQ(EllipseOf({5, 7}, 0, 0), (std::vector<TPoint>{{5, 7}}));
    EXPECT_EQ(EllipseOf({0, 0}, -4, 0), (std::vector<TPoint>{{0, 0}}));
    // A flat ellipse is the segment there and back.
    const std::vector<TPoint> Flat = EllipseOf({0, 0}, 3, 0);
    for (const TPoint P : Flat) EXPECT_EQ(P.Y, 0);
    EXPECT_EQ(Flat.front(), (TPoint{3, 0}));
}

TEST(EllipseContourTest, SymmetricAndWithinHalfAPixelOfTheCurve)
{
    for (const auto& [RX, RY] : std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {5, 3}, {17, 40}, {200, 200}, {1000, 7}}) {
        const std::vector<TPoint> P = EllipseOf({0, 0}, RX, RY);
        for (const TPoint Q : P) {
            // Mirrored points belong to the contour too.
            for (const TPoint M : {TPoint{-Q.X, Q.Y}, TPoint{Q.X, -Q.Y}, TPoint{-Q.X, -Q.Y}})
                EXPECT_NE(std::find(P.begin(), P.end(), M), P.end()) << RX << " x " << RY;
            // Each vertex is the rounding of a point on the curve: within
            // half a pixel on each axis of one of many points along it.
            double Nearest = 1e9;
            for (int K = 0; K < 20000; ++K) {
                const double T = K * 6.283185307179586 / 20000;
                Nearest = std::min(Nearest, std::max(std::abs(RX * std::cos(T) - Q.X), std::abs(RY * std::sin(T) - Q.Y)));
            }
            EXPECT_LE(Nearest, 0.5 + 0.1) << RX << " x " << RY << " at " << Q.X << ", " << Q.Y;
        }
        EXPECT_LE(P.size(), size_t(4 * std::max(std::ceil(std::sqrt(4.0 * std::max(RX, RY))), 32.0)));
    }
}

TEST(ArcContourTest, ArcsStayInTheirSweepAndEndOnTheirRays)
{
    struct Case {
        TPoint From, To;
        bool (*Inside)(TPoint);
    };
    const Case Cases[] = {
        {{1, 0}, {0, 1}, [](TPoint P) { return P.X >= 0 && P.Y >= 0; }},
        {{0, 1}, {1, 0}, [](TPoint P) { return P.X <= 0 || P.Y <= 0; }},
        {{-5, 0}, {5, 0}, [](TPoint P) { return P.Y <= 0; }},
        {{0, 0}, {3, 3}, [](TPoint P) { return P.X >= 0 && P.Y >= 0; }},
    };
    for (const Case& C : Cases) {
        std::vector<TPoint> P;
        AppendArc(P, {0, 0}, 50, 30, C.From, C.To, 0);
        ASSERT_GE(P.size(), 2u);
        for (const TPoint Q : P) EXPECT_TRUE(C.Inside(Q)) << Q.X << ", " << Q.Y;
    }
    // Ends on the rays: (1, 0) gives (50, 0); 90 degrees gives (0, 30).
    std::vector<TPoint> P;
    AppendArc(P, {10, 20}, 50, 30, DirectionFromDegrees(0), DirectionFromDegrees(90), 0);
    EXPECT_EQ(P.front(), (TPoint{60, 20}));
    EXPECT_EQ(P.back(), (TPoint{10, 50}));
    // The same direction twice is the whole ellipse, and a pie starts at the centre.
    std::vector<TPoint> Whole, Pie;
    AppendArc(Whole, {0, 0}, 20, 20, {1, 0}, {7, 0}, 0);
    EXPECT_EQ(Whole.front(), Whole.back());
    EXPECT_GE(Whole.size(), EllipseOf({0, 0}, 20, 20).size());
    AppendArc(Pie, {3, 4}, 20, 20, {1, 0}, {0, -1}, 1);
    EXPECT_EQ(Pie.front(), (TPoint{3, 4}));
}

TEST(CurveContourTest, CurvesRunFromTheirFirstToTheirLastPointInTheStatedPieces)
{
    std::vector<TPoint> Q;
    AppendQuad(Q, {0, 0}, {10, 20}, {20, 0});  // second difference (0, -40): ceil(sqrt(40)) = 7 pieces
    EXPECT_EQ(Q.size(), 8u);
    EXPECT_EQ(Q.front(), (TPoint{0, 0}));
    EXPECT_EQ(Q.back(), (TPoint{20, 0}));
    EXPECT_EQ(Q[size_t(7) / 2 + 1 - 1].X, 9);  // k = 3: 20 * 9 / 49 + 2 * 3 * 4 * 10 / 49 = 8.57 -> 9
    std::vector<TPoint> Straight;
    AppendCubic(Straight, {0, 0}, {1, 1}, {2, 2}, {3, 3});
    EXPECT_EQ(Straight, (std::vector<TPoint>{{0, 0}, {3, 3}}));
    std::vector<TPoint> Huge;
    AppendCubic(Huge, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MAX});
    EXPECT_EQ(Huge.size(), 65537u);
    EXPECT_EQ(Huge.back(), (TPoint{INT32_MAX, INT32_MAX}));
}

TEST(DegreesTest, TheTableTurnsByQuartersAndWrapsAround)
{
    const struct {
        int64_t Degrees;
        TPoint Expected;
    } Cases[] = {{0, {1000000, 0}},      {90, {0, 1000000}},   {180, {-1000000, 0}}, {270, {0, -1000000}},
                 {45, {707107, 707107}}, {-90, {0, -1000000}}, {360 * 7 + 30, {866025, 500000}},
                 {INT64_MIN, DirectionFromDegrees(INT64_MIN % 360 + 360)}, {120, {-500000, 866025}}};
    for (const auto& C : Cases) EXPECT_EQ(DirectionFromDegrees(C.Degrees), C.Expected) << C.Degrees;
}

// Every contour against the one written literally from the rules, on
// seeded shapes: small and huge radii and coordinates, degenerate ones,
// directions of any length.
TEST(LiteralContoursTest, EveryContourMatchesItsLiteralForm)
{
    TSeededRandom Rng(2027);
    const auto Value = [&](int Small) {
        switch (Rng.Uniform(0, 31)) {
        case 0: return int32_t(Rng.Word());
        case 1: return Rng.Uniform(-Small, Small) * 1000;
        default: return Rng.Uniform(-Small, Small);
        }
    };
    const auto Radius = [&] { return Rng.Uniform(0, 9) == 0 ? int32_t(Rng.Word() >> 1) : Rng.Uniform(-3, 300); };
    for (int Case = 0; Case < 800 / int(testing::CaseScale); ++Case) {
        const TPoint C{Value(500), Value(500)}, U{Value(50), Value(50)}, V{Value(50), Value(50)};
        const int32_t RX = Radius(), RY = Rng.Uniform(0, 2) ? RX : Radius();
        std::vector<TPoint> Fast;
        if (RX < 100000 && RY < 100000) {  // the literal loop's division is slow beyond
            AppendEllipse(Fast, C, RX, RY);
            ASSERT_EQ(Fast, reference::LiteralEllipse(C, RX, RY)) << Case;
            const int Kind = Case % 3;
            Fast.clear();
            AppendArc(Fast, C, RX, RY, U, V, Kind);
            ASSERT_EQ(Fast, reference::LiteralArc(C, RX, RY, U, V, Kind)) << Case;
            const int64_t L = C.X, T = C.Y, R = L + Rng.Uniform(0, 400), B = T + Rng.Uniform(0, 400);
            Fast.clear();
            AppendRoundRect(Fast, L, T, R, B, RX, RY);
            ASSERT_EQ(Fast, reference::LiteralRoundRect(L, T, R, B, RX, RY)) << Case;
        }
        const TPoint P[4] = {{Value(600), Value(600)}, {Value(600), Value(600)}, {Value(600), Value(600)},
                             {Value(600), Value(600)}};
        Fast.clear();
        AppendQuad(Fast, P[0], P[1], P[2]);
        ASSERT_EQ(Fast, reference::LiteralQuad(P[0], P[1], P[2])) << Case;
        Fast.clear();
        AppendCubic(Fast, P[0], P[1], P[2], P[3]);
        ASSERT_EQ(Fast, reference::LiteralCubic(P[0], P[1], P[2], P[3])) << Case;
    }
}

// A circle of radius 2,000,000,000 whose edge crosses the surface, and a
// path of 100,000 vertices all off it: drawn in the visible part only (the
// tests' time limit and the sanitizer builds would show a walk of the whole).
TEST(BoundedWorkTest, HugeShapesCostTheirVisiblePart)
{
    TPendril S;
    S.SetWidth(100);
    S.SetHeight(60);
    testing::FillAll(S, 0);
    S.SetFillColor(0x00FFFFFF);
    S.SetPenWidth(3);
    Ellipse(S, {-2000000000 + 50, 30}, 2000000000, 2000000000);
    EXPECT_EQ(testing::PixelAt(S, 10, 30), 0x00FFFFFFu);
    EXPECT_EQ(testing::PixelAt(S, 49, 30), 0u);  // the pen, black
    EXPECT_EQ(testing::PixelAt(S, 90, 30), 0u);
    EXPECT_EQ(testing::PixelAt(S, 60, 30), 0u);

    TPath Off;
    Off.MoveTo({-1000000, -5});
    for (int K = 0; K < 100000; ++K) Off.LineTo({-1000000 + (K % 2) * 900, 2000 + K * 3});
    Off.Close();
    testing::FillAll(S, 0);
    DrawPath(S, Off);
    EXPECT_EQ(testing::PixelAt(S, 50, 30), 0u);
    // The same vertices around the surface fill all of it.
    TPath Around;
    Around.MoveTo({-1000000, -1000000});
    for (int K = 0; K < 100000; ++K) Around.LineTo({1000000 + (K % 2), -1000000 + K * 20});
    Around.LineTo({-1000000, 1000000});
    DrawPath(S, Around, {true, false});
    EXPECT_EQ(testing::PixelAt(S, 50, 30), 0x00FFFFFFu);
}

}  // namespace
}  // namespace pendril::shapes
