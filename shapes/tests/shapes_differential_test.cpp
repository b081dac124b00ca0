// SPDX-License-Identifier: MIT
// Every shape on the unit against the literal fill and pen walk on seeded
// random shapes: both row orders, caller rows, clip rectangles, pen widths,
// patterns, hatches, fill rules, huge and negative coordinates, degenerate
// radii and repeated points.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "caller_buffer.h"
#include "literal_shapes.h"
#include "pendril/shapes.h"
#include "seeded_random.h"
#include "test_support.h"

namespace pendril::shapes {
namespace {

using reference::LiteralPendril;

// One shape as the unit draws it and as the literal form draws its contours.
struct TShapeCase {
    // Printed with the seed when a comparison fails, so the message says which kind of shape
    // differed.
    std::string Name;
    // Run twice per case, on the unit's own rows and on caller rows, so it must leave its captured
    // values unchanged.
    std::function<void(TPendril&)> Fast;
    std::function<void(LiteralPendril&)> Literal;
};

// Treats P as a single closed contour. The fill comes before the outline so that the pen lies on
// top, and an empty contour draws neither.
void LiteralClosed(LiteralPendril& L, const std::vector<TPoint>& P, TShapeStyle Style)
{
    // The end index is exclusive: a contour of 8 points gives End = {8}.
    const uint32_t End[1] = {uint32_t(P.size())};
    const uint8_t Closed[1] = {1};
    if (P.empty()) return;
    if (Style.Fill) reference::LiteralFillContours(L, P, End, Style.Rule);
    if (Style.Outline) reference::LiteralOutlineContours(L, P, End, Closed);
}

// Draws a surface size and one shape from a single generator. Each draw advances that generator,
// so adding, removing or reordering one changes what later draws give for the same seed.
struct TShapeScene {
    TSeededRandom Rng;
    int W, H;
    explicit TShapeScene(uint32_t Seed) : Rng(Seed)
    {
        W = Rng.Uniform(1, 70);
        H = Rng.Uniform(1, 50);
    }

    // About eight in ten coordinates fall within 10 pixels of the surface, -10 to 80 for a size of
    // 70. The others are near the origin or up to 3000 away, which exercises clipping.
    int32_t Coord(int Size)
    {
        switch (Rng.Uniform(0, 9)) {
        case 0: return Rng.Uniform(-3000, 3000);
        case 1: return Rng.Uniform(-20, 20);
        default: return Rng.Uniform(-10, Size + 10);
        }
    }
    // Braces evaluate from left to right, so X is always drawn before Y.
    TPoint Point() { return {Coord(W), Coord(H)}; }
    // Covers negative and zero radii as well as radii beyond the largest surface, which is 70 by
    // 50.
    int32_t Radius()
    {
        switch (Rng.Uniform(0, 9)) {
        case 0: return Rng.Uniform(-2, 1);
        case 1: return Rng.Uniform(100, 4000);
        default: return Rng.Uniform(0, 40);
        }
    }
    // One in five comes from the degree table, with negative angles and more than a full turn. The
    // rest are vectors of any length, (0, 0) included.
    TPoint Direction()
    {
        if (Rng.Uniform(0, 4) == 0) return DirectionFromDegrees(Rng.Uniform(-720, 720));
        return {Rng.Uniform(-50, 50), Rng.Uniform(-50, 50)};
    }
    TShapeStyle Style()
    {
        // Bit 0 asks for the fill and bit 1 for the outline: 1 is fill only, 2 outline only, 3
        // both. Starting at 1 rules out a style that draws nothing.
        const int Parts = Rng.Uniform(1, 3);
        return {(Parts & 1) != 0, (Parts & 2) != 0, Rng.Uniform(0, 1) ? TFillRule::EvenOdd : TFillRule::NonZero};
    }

    // All random values are drawn here, before the closures are built. Both closures copy them, so
    // the two sides draw the same shape however often they run.
    TShapeCase Shape()
    {
        const TShapeStyle St = Style();
        switch (Rng.Uniform(0, 9)) {
        case 0: {
            const TPoint A = Point(), B = Point();
            const TRect R{A.X, A.Y, A.X + Rng.Uniform(-2, 40), A.Y + Rng.Uniform(-2, 30)};
            (void)B;
            return {"Rectangle", [=](TPendril& S) { Rectangle(S, R, St); },
                    [=](LiteralPendril& L) {
                        // Widths and heights start at -2, so empty and reversed rectangles occur;
                        // they are expected to leave the surface untouched.
                        if (R.Left >= R.Right || R.Top >= R.Bottom) return;
                        std::vector<TPoint> F, O;
                        AppendRoundRect(F, R.Left, R.Top, R.Right, R.Bottom, 0, 0);
                        // The outline contour stops one pixel short of the fill contour at the
                        // right and bottom. With Left 2 and Right 10 the fill contour reaches x =
                        // 10 and the pen runs along x = 9.
                        AppendRoundRect(O, R.Left, R.Top, R.Right - 1, R.Bottom - 1, 0, 0);
                        // Each contour is passed with the other part switched off, so the larger
                        // one is only filled and the smaller one only outlined.
                        LiteralClosed(L, F, {St.Fill, false, St.Rule});
                        LiteralClosed(L, O, {false, St.Outline, St.Rule});
                    }};
        }
        case 1: {
            const TPoint A = Point();
            const TRect R{A.X, A.Y, A.X + Rng.Uniform(-2, 60), A.Y + Rng.Uniform(-2, 40)};
            // The radii are independent of the rectangle and of each other, so they can be
            // negative or far larger than its sides.
            const int32_t RX = Radius(), RY = Radius();
            return {"RoundRect", [=](TPendril& S) { RoundRect(S, R, RX, RY, St); },
                    [=](LiteralPendril& L) {
                        if (R.Left >= R.Right || R.Top >= R.Bottom) return;
                        std::vector<TPoint> F, O;
                        AppendRoundRect(F, R.Left, R.Top, R.Right, R.Bottom, RX, RY);
                        AppendRoundRect(O, R.Left, R.Top, R.Right - 1, R.Bottom - 1, RX, RY);
                        LiteralClosed(L, F, {St.Fill, false, St.Rule});
                        LiteralClosed(L, O, {false, St.Outline, St.Rule});
                    }};
        }
        case 2:
        case 3: {
            const TPoint C = Point();
            // Two in three are circles; the others draw a second radius of their own.
            const int32_t RX = Radius(), RY = Rng.Uniform(0, 2) ? RX : Radius();
            return {"Ellipse", [=](TPendril& S) { Ellipse(S, C, RX, RY, St); },
                    [=](LiteralPendril& L) {
                        std::vector<TPoint> P;
                        AppendEllipse(P, C, RX, RY);
                        LiteralClosed(L, P, St);
                    }};
        }
        case 4:
        case 5: {
            // About one in ten reuses U as V, the whole-ellipse case that two separate random
            // directions would seldom give.
            const TPoint C = Point(), U = Direction(), V = Rng.Uniform(0, 9) ? Direction() : U;
            const int32_t RX = Radius(), RY = Radius();
            const int Kind = Rng.Uniform(0, 2);
            return {"Arc/Pie/Chord " + std::to_string(Kind),
                    [=](TPendril& S) {
                        if (Kind == 0) Arc(S, C, RX, RY, U, V);
                        else if (Kind == 1) Pie(S, C, RX, RY, U, V, St);
                        else Chord(S, C, RX, RY, U, V, St);
                    },
                    [=](LiteralPendril& L) {
                        std::vector<TPoint> P;
                        AppendArc(P, C, RX, RY, U, V, Kind);
                        // An arc is an open line: it has no closing edge and no fill, so St plays
                        // no part.
                        if (Kind == 0) reference::LiteralOpenLine(L, P);
                        else LiteralClosed(L, P, St);
                    }};
        }
        case 6: {
            const TPoint P0 = Point(), P1 = Point(), P2 = Point(), P3 = Point();
            const bool Cubic = Rng.Uniform(0, 1) != 0;
            return {"Curve",
                    [=](TPendril& S) {
                        if (Cubic) CubicCurve(S, P0, P1, P2, P3);
                        else QuadCurve(S, P0, P1, P2);
                    },
                    [=](LiteralPendril& L) {
                        std::vector<TPoint> P;
                        if (Cubic) AppendCubic(P, P0, P1, P2, P3);
                        else AppendQuad(P, P0, P1, P2);
                        reference::LiteralOpenLine(L, P);
                    }};
        }
        case 7: {
            std::vector<TPoint> P;
            // About one point in five repeats its predecessor, giving a segment of length zero.
            // The P.empty() test keeps back() from being called before there is a first point.
            for (int K = 0, N = Rng.Uniform(1, 12); K < N; ++K) P.push_back(Rng.Uniform(0, 4) || P.empty() ? Point() : P.back());
            const bool Closed = Rng.Uniform(0, 2) == 0;
            return {"Polyline",
                    [=](TPendril& S) { Polyline(S, P, Closed); },
                    [=](LiteralPendril& L) {
                        if (!Closed) {
                            reference::LiteralOpenLine(L, P);
                            return;
                        }
                        const uint32_t End[1] = {uint32_t(P.size())};
                        const uint8_t Flag[1] = {1};
                        reference::LiteralOutlineContours(L, P, End, Flag);
                    }};
        }
        default: {
            TPath Path;
            for (int C = 0, Contours = Rng.Uniform(1, 4); C < Contours; ++C) {
                Path.MoveTo(Point());
                for (int K = 0, N = Rng.Uniform(1, 10); K < N; ++K) {
                    switch (Rng.Uniform(0, 5)) {
                    case 0: Path.QuadTo(Point(), Point()); break;
                    case 1: Path.CubicTo(Point(), Point(), Point()); break;
                    default: Path.LineTo(Point()); break;
                    }
                }
                // About a quarter of the contours stay open, so one path can mix open and closed
                // ones.
                if (Rng.Uniform(0, 3)) Path.Close();
            }
            return {"Path", [=](TPendril& S) { DrawPath(S, Path, St); },
                    [=](LiteralPendril& L) {
                        // The fill takes no closed flags, so open contours count as fill
                        // boundaries too; only the outline tells them apart.
                        if (St.Fill) reference::LiteralFillContours(L, Path.Points(), Path.Ends(), St.Rule);
                        if (St.Outline) {
                            std::vector<uint8_t> Closed;
                            for (size_t C = 0; C < Path.ContourCount(); ++C) Closed.push_back(Path.Closed(C) ? 1 : 0);
                            reference::LiteralOutlineContours(L, Path.Points(), Path.Ends(), Closed);
                        }
                    }};
        }
        }
    }

    // The settings both surfaces get before the shape.
    template <typename Surface>
    static void Settings(Surface& S, uint32_t Seed)
    {
        // A fresh generator made from the seed gives every surface the same settings. Drawing from
        // the scene's generator would advance it between calls and make them differ.
        TSeededRandom R(Seed * 7919u + 1);
        S.SetPenWidth(uint8_t(R.Uniform(0, 3) ? R.Uniform(1, 4) : R.Uniform(5, 15)));
        S.SetLinePattern(uint8_t(R.Uniform(0, 1) ? 0 : R.Uniform(1, 15)));
        S.SetPenColor(TColor(R.Word() & 0xFFFFFF));
        S.SetFillColor(R.Word() & 0xFFFFFF);
        S.SetLineEnds(uint8_t(R.Uniform(0, 1) ? 0 : R.Next()));
        S.SetHatch(uint8_t(R.Uniform(0, 15)));
        S.SetFillHatch(TPendril::THatchFill(R.Uniform(0, 3) < 2 ? 0 : R.Uniform(1, 2)));
        if (R.Uniform(0, 2) == 0) S.SetHatchBackground(R.Word() & 0xFFFFFF);
        if (R.Uniform(0, 2) == 0) {
            // Uses the surface's size, so the size must be set before this runs. The clip
            // rectangle can be empty or reach past the edges.
            const int L = R.Uniform(-5, S.Width()), T = R.Uniform(-5, S.Height());
            S.SetClipRect({L, T, L + R.Uniform(0, S.Width() + 5), T + R.Uniform(0, S.Height() + 5)});
        }
    }
};

class ShapesDifferentialTest : public ::testing::TestWithParam<TRowOrder> {};

TEST_P(ShapesDifferentialTest, RandomShapesMatchTheLiteralForm)
{
    const TRowOrder Order = GetParam();
    for (uint32_t Seed = 1; Seed <= 3000 / testing::CaseScale; ++Seed) {
        TShapeScene Scene(Seed);
        // Needs the scene's W and H, which its constructor has already drawn, to place points
        // around the surface.
        const TShapeCase Case = Scene.Shape();
        // The unit on its own rows and on a caller's padded rows.
        testing::TCallerBuffer Buffer(Scene.W, Scene.H, int32_t(Seed % 3), Order, 0x00808080);
        // Draws straight into Buffer's rows, so Buffer is declared first and outlives it. Size and
        // starting colour come with the buffer, hence no SetWidth or FillAll below.
        TPendril Caller(Buffer.Row0(), Scene.W, Scene.H, Buffer.StrideBytes());
        TPendril Fast(Order);
        LiteralPendril Literal(Order);
        Fast.SetWidth(Scene.W);
        Fast.SetHeight(Scene.H);
        Literal.SetWidth(Scene.W);
        Literal.SetHeight(Scene.H);
        testing::FillAll(Fast, 0x00808080);
        testing::FillAll(Literal, 0x00808080);
        TShapeScene::Settings(Fast, Seed);
        TShapeScene::Settings(Caller, Seed);
        TShapeScene::Settings(Literal, Seed);
        Case.Fast(Fast);
        Case.Fast(Caller);
        Case.Literal(Literal);
        // Stops at the first mismatch; the seed in the message is enough to rebuild both the shape
        // and the settings.
        ASSERT_TRUE(testing::SamePixels(Fast, Literal)) << "seed " << Seed << ": " << Case.Name;
        ASSERT_TRUE(testing::SamePixels(Caller, Literal)) << "seed " << Seed << ": " << Case.Name << " (caller rows)";
        // The pixel comparison looks at the picture only; this catches writes that land outside it
        // in the caller's memory.
        ASSERT_TRUE(Buffer.GuardsIntact()) << "seed " << Seed;
    }
}

// Runs the whole seed loop once for each row order.
INSTANTIATE_TEST_SUITE_P(RowOrders, ShapesDifferentialTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril::shapes
