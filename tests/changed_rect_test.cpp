// SPDX-License-Identifier: MIT
// The changed rectangle against the pixels that really changed: each call on
// a surface filled with a colour that no call stores, so that every written
// pixel shows. Never smaller than the changed pixels' box; equal to it for
// solid lines, dots, spans, filled polygons and canvas rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pendril/pendril_unit.h"
#include "seeded_random.h"

namespace pendril {
namespace {

constexpr uint32_t Background = 0x00ABCDEF;  // no call below stores it

// The box of the pixels that differ from Background; (0, 0, 0, 0) for none.
TRect ChangedPixels(const TPendril& S)
{
    TRect Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t Y = 0; Y < S.Height(); ++Y)
        for (int32_t X = 0; X < S.Width(); ++X)
            if (S.Row(Y)[size_t(X)] != Background)
                Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
                       std::max(Box.Bottom, Y + 1)};
    return Box.Left == INT32_MAX ? TRect{} : Box;
}

bool Covers(const TRect& Outer, const TRect& Inner)
{
    if (Inner.Left >= Inner.Right) return true;
    return Outer.Left <= Inner.Left && Outer.Top <= Inner.Top && Outer.Right >= Inner.Right &&
           Outer.Bottom >= Inner.Bottom;
}

std::string Show(const TRect& R)
{
    return "(" + std::to_string(R.Left) + ", " + std::to_string(R.Top) + ", " + std::to_string(R.Right) + ", " +
           std::to_string(R.Bottom) + ")";
}

TEST(ChangedRect, StartsAsTheWholeSurfaceAndFollowsSizeChangesAndResets)
{
    TPendril S;
    EXPECT_EQ(S.ChangedRect(), (TRect{0, 0, 10, 10}));
    S.ResetChangedRect();
    EXPECT_EQ(S.ChangedRect(), TRect{});
    S.Dot(-50, -50);  // wholly off the surface
    EXPECT_EQ(S.ChangedRect(), TRect{});
    S.SetWidth(30);
    EXPECT_EQ(S.ChangedRect(), (TRect{0, 0, 30, 10}));
    S.ResetChangedRect();
    S.SetHeight(0);
    EXPECT_EQ(S.ChangedRect(), TRect{});
    S.Line(0, 0, 5, 5);
    EXPECT_EQ(S.ChangedRect(), TRect{});
    S.SetHeight(4);
    S.ResetChangedRect();
    TPendril Copy(S);
    EXPECT_EQ(Copy.ChangedRect(), (TRect{0, 0, 30, 4}));
    // A clip rectangle leaves it as it is and bounds what it grows by.
    S.ResetChangedRect();
    S.SetClipRect({5, 0, 12, 3});
    EXPECT_EQ(S.ChangedRect(), TRect{});
    S.HorzSpan(0, 2, 29, 0);
    EXPECT_EQ(S.ChangedRect(), (TRect{5, 2, 12, 3}));
    S.ResetClipRect();
    S.ResetChangedRect();
    // The draw rectangle is its own: set by the last dot or line only.
    const TRect Drawn = S.DrawRect();
    S.HorzSpan(2, 1, 6, 0);
    EXPECT_EQ(S.ChangedRect(), (TRect{2, 1, 7, 2}));
    EXPECT_EQ(S.DrawRect(), Drawn);
}

// Seeded random calls of every kind, half of them wholly on the surface, the
// others near and across its edges. Where the rectangle does not reach an
// edge of the surface, nothing was clipped, and it is exactly the box of what
// the call wrote; a clipped call can write less than its clipped box (a
// diagonal line that leaves through the right edge need not reach the bottom
// right corner).
TEST(ChangedRect, CoversEveryChangedPixelAndIsTightForSolidLinesAndFills)
{
    TSeededRandom Random(2026);
    TPendril S;
    S.SetWidth(64);
    S.SetHeight(48);
    bool Inside = false;
    const auto Coordinate = [&](int32_t Side) {
        return Inside ? Random.Uniform(8, Side - 9) : Random.Uniform(-20, Side + 20);
    };
    for (int Round = 0; Round < 4000; ++Round) {
        Inside = Random.Uniform(0, 1) == 0;
        S.Canvas().Brush.Color = ColorToPixel(Background);  // a TColor and a pixel value swap red and blue
        S.Canvas().Brush.Style = TBrushStyle::bsSolid;
        S.Canvas().FillRect({0, 0, 64, 48});
        S.ResetChangedRect();
        S.SetPenWidth(Random.Uniform(1, 15));
        const bool Solid = Random.Uniform(0, 2) != 0;
        S.SetLinePattern(Solid ? 0 : Random.Uniform(1, 15));
        S.SetLineEnds(Random.Uniform(0, 3) == 0 ? Random.Uniform(0, 255) : 0);
        S.SetFillPolygons(Random.Uniform(0, 3) != 0);
        S.SetFillHatch(Random.Uniform(0, 4) == 0 ? TPendril::THatchFill::Mask8 : TPendril::THatchFill::Solid);
        S.SetHatch(Random.Uniform(0, 15));
        S.SetPenColor(0x00000000);
        S.SetFillColor(0x00FF0000);
        const int Kind = Random.Uniform(0, 6);
        // Drawn in this order on every compiler, whatever its order of arguments.
        const int32_t X1 = Coordinate(64), Y1 = Coordinate(48), X2 = Coordinate(64), Y2 = Coordinate(48);
        const std::string Call = "round " + std::to_string(Round) + " kind " + std::to_string(Kind) + " pen " +
                                 std::to_string(S.PenWidth()) + " ends " + std::to_string(S.LineEnds()) + " at " +
                                 Show({X1, Y1, X2, Y2});
        bool Tight = true;
        switch (Kind) {
        case 0: S.Dot(X1, Y1); break;
        case 1:
            S.Line(X1, Y1, X2, Y2);
            Tight = Solid;
            break;
        case 2: S.PlainLine(X1, Y1, X2, Y2); break;
        case 3: S.HorzSpan(X1, Y1, X2, 0x00123456); break;
        case 4: {
            std::vector<TPoint> Points(size_t(Random.Uniform(3, 8)));
            for (auto& P : Points) P = {Coordinate(64), Coordinate(48)};
            S.FillPolygon(Points);  // filled or not, its outline stamps every vertex
            break;
        }
        case 5: {
            S.Canvas().Brush.Color = 0x00000000;
            S.Canvas().FillRect({X1, Y1, X2, Y2});
            break;
        }
        default:
            S.Canvas().Pen.Color = 0x00000000;
            S.Canvas().MoveTo(X1, Y1);
            S.Canvas().LineTo(X2, Y2);
            Tight = false;  // its end pixel is not drawn
            break;
        }
        const TRect Changed = ChangedPixels(S);
        ASSERT_TRUE(Covers(S.ChangedRect(), Changed))
            << Call << ": " << Show(S.ChangedRect()) << " misses " << Show(Changed);
        const TRect& R = S.ChangedRect();
        const bool Clipped = R.Left == 0 || R.Top == 0 || R.Right == 64 || R.Bottom == 48;
        if (Tight && !Clipped) {
            EXPECT_EQ(S.ChangedRect(), Changed) << Call << ": " << Show(S.ChangedRect()) << " for " << Show(Changed);
        }
    }
}

// The plain growth: Grow clipped to Clip, joined to Changed.
TRect PlainGrow(const TRect& Changed, const TRect& Clip, const TRect& Grow)
{
    const TRect R{std::max(Grow.Left, Clip.Left), std::max(Grow.Top, Clip.Top), std::min(Grow.Right, Clip.Right),
                  std::min(Grow.Bottom, Clip.Bottom)};
    if (R.Left >= R.Right || R.Top >= R.Bottom) return Changed;
    if (Changed.Left >= Changed.Right) return R;
    return {std::min(Changed.Left, R.Left), std::min(Changed.Top, R.Top), std::max(Changed.Right, R.Right),
            std::max(Changed.Bottom, R.Bottom)};
}

// A box within the rectangle leaves it as it is without being clipped; one
// pixel beyond any side grows it, clipped.
TEST(ChangedRect, GrowsOnlyByWhatLiesOutsideIt)
{
    const TRect Whole{0, 0, 40, 30}, Inner{12, 12, 18, 18};
    const struct { TRect Clip, Start, Grow, Expected; } Cases[] = {
        {Whole, {10, 10, 20, 20}, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {Whole, {10, 10, 20, 20}, {11, 12, 19, 13}, {10, 10, 20, 20}},
        {Whole, {10, 10, 20, 20}, {9, 10, 20, 20}, {9, 10, 20, 20}},
        {Whole, {10, 10, 20, 20}, {10, 9, 20, 20}, {10, 9, 20, 20}},
        {Whole, {10, 10, 20, 20}, {10, 10, 21, 20}, {10, 10, 21, 20}},
        {Whole, {10, 10, 20, 20}, {10, 10, 20, 21}, {10, 10, 20, 21}},
        {Whole, {10, 10, 20, 20}, {-5, 25, 50, 40}, {0, 10, 40, 30}},
        {Whole, {10, 10, 20, 20}, {25, 5, 25, 8}, {10, 10, 20, 20}},  // empty
        {Whole, {0, 0, 0, 0}, {3, 3, 3, 9}, {0, 0, 0, 0}},
        {Whole, {0, 0, 0, 0}, {-1, -1, 0, 0}, {0, 0, 0, 0}},
        {Whole, {0, 0, 0, 0}, {-1, -1, 1, 2}, {0, 0, 1, 2}},
        {Inner, {10, 10, 20, 20}, {5, 5, 25, 25}, {10, 10, 20, 20}},  // clipped within it
        {Inner, {0, 0, 0, 0}, {5, 5, 25, 25}, {12, 12, 18, 18}},
        {Inner, {0, 0, 0, 0}, {18, 12, 20, 18}, {0, 0, 0, 0}},
    };
    for (const auto& C : Cases) {
        TPendril S;
        S.SetWidth(40);
        S.SetHeight(30);
        S.ResetChangedRect();
        S.AddChangedRect(C.Start);
        ASSERT_EQ(S.ChangedRect(), C.Start);
        S.SetClipRect(C.Clip);
        S.AddChangedRect(C.Grow);
        EXPECT_EQ(S.ChangedRect(), C.Expected) << Show(C.Clip) << " " << Show(C.Start) << " by " << Show(C.Grow);
        EXPECT_EQ(S.ChangedRect(), PlainGrow(C.Start, C.Clip, C.Grow)) << Show(C.Start) << " by " << Show(C.Grow);
    }
}

// Seeded runs of calls of every kind without a reset: the rectangle is the
// plain join of what each call alone grows it by (measured on a twin that
// is reset before every call), whatever it held before and whatever the
// clip rectangle.
TEST(ChangedRect, ARunOfCallsGivesTheJoinOfEachCallsOwnGrowth)
{
    TSeededRandom Random(2027);
    TPendril Run, Alone;
    for (TPendril* S : {&Run, &Alone}) {
        S->SetWidth(64);
        S->SetHeight(48);
    }
    Run.ResetChangedRect();
    TRect Expected{};
    for (int Call = 0; Call < 6000; ++Call) {
        if (Random.Uniform(0, 199) == 0) {
            Run.ResetChangedRect();
            Expected = {};
        }
        const bool NewClip = Random.Uniform(0, 49) == 0;
        const TRect Clip{Random.Uniform(-4, 40), Random.Uniform(-4, 30), Random.Uniform(20, 70), Random.Uniform(16, 52)};
        const int Width = Random.Uniform(1, 15), Ends = Random.Uniform(0, 2) == 0 ? Random.Uniform(0, 255) : 0;
        const bool Fill = Random.Uniform(0, 2) != 0;
        const int Kind = Random.Uniform(0, 5);
        const int32_t X1 = Random.Uniform(-20, 84), Y1 = Random.Uniform(-20, 68), X2 = Random.Uniform(-20, 84),
                      Y2 = Random.Uniform(-20, 68);
        std::vector<TPoint> Points(size_t(Random.Uniform(3, 6)));
        for (auto& P : Points) P = {Random.Uniform(-20, 84), Random.Uniform(-20, 68)};
        Alone.ResetChangedRect();
        for (TPendril* S : {&Run, &Alone}) {
            if (NewClip) S->SetClipRect(Clip);
            S->SetPenWidth(Width);
            S->SetLineEnds(Ends);
            S->SetFillPolygons(Fill);
            switch (Kind) {
            case 0: S->Dot(X1, Y1); break;
            case 1: S->Line(X1, Y1, X2, Y2); break;
            case 2: S->PlainLine(X1, Y1, X2, Y2); break;
            case 3: S->HorzSpan(X1, Y1, X2, 0x00123456); break;
            case 4: S->FillPolygon(Points); break;
            default:
                S->Canvas().Brush.Style = TBrushStyle::bsSolid;
                S->Canvas().FillRect({X1, Y1, X2, Y2});
                break;
            }
        }
        Expected = PlainGrow(Expected, TRect{-1000, -1000, 1000, 1000}, Alone.ChangedRect());
        ASSERT_EQ(Run.ChangedRect(), Expected) << "call " << Call << " kind " << Kind << " at " << Show({X1, Y1, X2, Y2});
    }
}

// Lines far beyond the surface, and very long ones, still give a rectangle
// within the surface that covers what they drew.
TEST(ChangedRect, FarAndLongLinesStayWithinTheSurface)
{
    const struct { int32_t X1, Y1, X2, Y2; } Cases[] = {
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {-100000, 20, 100000, 21}, {5, -70000, 6, 70000},
        {INT32_MAX, 0, INT32_MAX, 47}, {-3, 10, 70, 10},
    };
    for (const auto& C : Cases) {
        TPendril S;
        S.SetWidth(64);
        S.SetHeight(48);
        S.Canvas().Brush.Color = ColorToPixel(Background);
        S.Canvas().FillRect({0, 0, 64, 48});
        S.ResetChangedRect();
        S.SetPenWidth(5);
        S.Line(C.X1, C.Y1, C.X2, C.Y2);
        const TRect R = S.ChangedRect();
        EXPECT_TRUE(Covers(R, ChangedPixels(S))) << Show(R) << " misses " << Show(ChangedPixels(S));
        EXPECT_TRUE(Covers(TRect{0, 0, 64, 48}, R)) << Show(R);
    }
}

}  // namespace
}  // namespace pendril
