// SPDX-License-Identifier: MIT
// The surface's state, size changes, colours, spans and draw rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "../drawing/src/surface_store.h"
#include "pendril/pendril_unit.h"
#include "test_support.h"

namespace pendril {
namespace {

using testing::PixelAt;
using testing::SetPixels;
using V = std::vector<std::string>;

// Checks a surface's starting state, its reaction to resizing, and how clipping, colours, spans
// and the draw rectangle come out, by reading settings and pixels back. GoogleTest builds the
// fixture anew for each test, so S starts as a 10 by 10 surface in the row order under test and no
// setting carries over. The tables of clip requests and spans make a fresh surface for each case
// for the same reason. New pixels are 0, so SetPixels with background 0 lists what the calls have
// drawn. TRowCache exposes the cached first-row pointer and stride, which must agree with ScanLine
// after a size change.
class SurfaceTest : public ::testing::TestWithParam<TRowOrder> {
protected:
    TPendril S{GetParam()};
};

TEST_P(SurfaceTest, CreateLeavesTheDocumentedState)
{
    EXPECT_EQ(S.Width(), 10);
    EXPECT_EQ(S.Height(), 10);
    EXPECT_EQ(S.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(S.ClipRect(), (TRect{0, 0, 10, 10}));
    EXPECT_EQ(S.PenWidth(), 1);
    EXPECT_EQ(S.PenOffset(), 0);
    EXPECT_EQ(S.PenMask()[0], 1);
    // At width 1 the pen is a single bit in row 0, and the other fifteen rows are empty.
    for (int R = 1; R < 16; ++R) EXPECT_EQ(S.PenMask()[R], 0);
    EXPECT_EQ(S.LinePattern(), 0xFF);
    EXPECT_EQ(S.PatternLength(), 8);
    for (int I = 0; I < 8; ++I) EXPECT_TRUE(S.PatternSteps()[I]);
    EXPECT_EQ(S.PenColor(), 0u);
    EXPECT_EQ(S.ColorTag(), 0);
    EXPECT_EQ(S.FillColor(), 0x00FFFFFFu);
    EXPECT_TRUE(S.FillPolygons());
    EXPECT_EQ(S.LineEnds(), 0);
    EXPECT_EQ(S.HatchKind(), 0);
    EXPECT_EQ(S.DrawRect(), (TRect{-1, -1, -1, -1}));
    EXPECT_EQ(pendril::detail::TRowCache::Scan0(S), S.ScanLine(0));
    // The stride counts bytes, 10 pixels of 4 bytes each, and its sign gives the row order.
    EXPECT_EQ(pendril::detail::TRowCache::ScanStride(S), GetParam() == TRowOrder::BottomUp ? 40 : -40);
}

TEST_P(SurfaceTest, ResizingRefreshesRowsAndClipAndKeepsTheRest)
{
    S.SetPenWidth(4);
    S.SetLinePattern(3);
    S.SetPenColor(0x0000FF);
    S.SetWidth(20);
    EXPECT_EQ(S.ClipRect(), (TRect{0, 0, 20, 10}));
    EXPECT_EQ(pendril::detail::TRowCache::Scan0(S), S.ScanLine(0));
    EXPECT_EQ(pendril::detail::TRowCache::ScanStride(S), GetParam() == TRowOrder::BottomUp ? 80 : -80);
    EXPECT_EQ(S.PenWidth(), 4);
    // The getters return stored forms, not the arguments: 3 reads back as 0x80, and 0x0000FF as
    // 0x00FF0000 with red and blue exchanged.
    EXPECT_EQ(S.LinePattern(), 0x80);
    EXPECT_EQ(S.PenColor(), 0x00FF0000u);
}

TEST_P(SurfaceTest, OneRowSurfaceHasNoStrideAndStillDraws)
{
    S.SetHeight(1);
    // There is no second row to step to, so the stride is 0 whatever the row order.
    EXPECT_EQ(pendril::detail::TRowCache::ScanStride(S), 0);
    S.SetPenColor(clWhite);
    // The start lies off the surface and the end pixel is included, so columns 0 to 4 are set.
    S.Line(-3, 0, 4, 0);
    EXPECT_EQ(SetPixels(S, 0), (V{"0,0", "1,0", "2,0", "3,0", "4,0"}));
}

TEST_P(SurfaceTest, NoPixelIsWrittenWhileADimensionIsZeroOrLess)
{
    for (int Zero : {0, -7}) {
        TPendril T(GetParam());
        T.SetPenColor(clWhite);
        // The width stays 10, so the calls below meet a surface with columns but no rows.
        T.SetHeight(Zero);
        EXPECT_EQ(T.ClipRect(), (TRect{0, 0, 0, 0}));
        T.Line(0, 0, 9, 9);
        T.Dot(1, 1);
        T.HorzSpan(0, 0, 9, 5);
        T.PlainLine(0, 5, 9, 5);
        EXPECT_EQ(T.DrawRect(), (TRect{0, 0, 0, 0}));
        T.SetHeight(3);  // pixels again: clip restored, old pixels gone
        EXPECT_EQ(T.ClipRect(), (TRect{0, 0, 10, 3}));
        EXPECT_TRUE(SetPixels(T, 0).empty());
        T.Dot(1, 1);
        EXPECT_EQ(SetPixels(T, 0), (V{"1,1"}));
    }
}

// SetClipRect keeps what it is given and intersects it with the surface at
// every size change; an empty intersection is (0, 0, 0, 0).
TEST_P(SurfaceTest, ClipRectIsTheRequestIntersectedWithTheSurfaceThroughResizes)
{
    struct Case {
        const char* Name;
        TRect Request;
        int32_t W, H;  // the size set after the request
        TRect Expected;
    };
    // Each edge is limited to the final size: {2, 3, 7, 8} on 5 by 4 gives right min(7, 5) = 5 and
    // bottom min(8, 4) = 4. The growth case needs the original request, since a rectangle already
    // cut to 10 by 10 could not widen to 30 by 20.
    const Case Cases[] = {
        {"inside", {2, 3, 7, 8}, 10, 10, {2, 3, 7, 8}},
        {"across the edges", {-5, 4, 40, 6}, 10, 10, {0, 4, 10, 6}},
        {"narrowed by a shrink", {2, 3, 7, 8}, 5, 4, {2, 3, 5, 4}},
        {"widened again by a growth", {2, 3, 70, 80}, 30, 20, {2, 3, 30, 20}},
        {"gone after a shrink", {6, 6, 9, 9}, 5, 5, {0, 0, 0, 0}},
        {"inverted", {7, 2, 3, 8}, 10, 10, {0, 0, 0, 0}},
        {"empty", {4, 4, 4, 9}, 10, 10, {0, 0, 0, 0}},
        {"far away", {INT32_MIN, INT32_MAX - 1, INT32_MAX, INT32_MAX}, 10, 10, {0, 0, 0, 0}},
        {"the whole plane", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 12, 3, {0, 0, 12, 3}},
        {"no pixels", {1, 1, 5, 5}, 0, 5, {0, 0, 0, 0}},
    };
    for (const Case& C : Cases) {
        TPendril T(GetParam());
        T.SetClipRect(C.Request);
        // Setting the width first also applies the clip at an in-between size, such as 5 by 10 on
        // the way to 5 by 4, and the request must outlast both steps.
        T.SetWidth(C.W);
        T.SetHeight(C.H);
        EXPECT_EQ(T.ClipRect(), C.Expected) << C.Name;
        // Copies and moves take the request along and apply it to their rows.
        TPendril Copy(T);
        EXPECT_EQ(Copy.ClipRect(), C.Expected) << C.Name;
        TPendril Assigned(GetParam());
        Assigned = T;
        EXPECT_EQ(Assigned.ClipRect(), C.Expected) << C.Name;
        TPendril Moved(GetParam());
        Moved = std::move(Copy);
        EXPECT_EQ(Moved.ClipRect(), C.Expected) << C.Name;
        // Reset comes last because the copies above need the request still in place.
        T.ResetClipRect();
        EXPECT_EQ(T.ClipRect(), (C.W > 0 && C.H > 0 ? TRect{0, 0, C.W, C.H} : TRect{0, 0, 0, 0})) << C.Name;
    }
}

// Every kind of call writes inside the clip rectangle only, and the draw
// rectangle is clipped to it as to the surface.
TEST_P(SurfaceTest, EveryCallStaysInsideTheClipRect)
{
    // Right and bottom are exclusive: columns 3 to 8 and rows 2 to 6, 30 pixels in all.
    const TRect Clip{3, 2, 9, 7};
    const auto Draw = [](TPendril& T) {
        T.SetPenWidth(5);
        T.Line(-4, 4, 20, 5);
        T.Dot(1, 1);
        T.HorzSpan(-3, 3, 30, 0x00ABCDEF);
        T.StampPen(9, 7);
        const TPoint Tri[] = {{0, 0}, {12, 1}, {2, 11}};
        T.FillPolygon(Tri);
        T.SetFillHatch(TPendril::THatchFill::Mask8);
        T.SetHatch(3);
        const TPoint Quad[] = {{0, 0}, {12, 0}, {12, 12}, {0, 12}};
        T.FillPolygon(Quad);
        // Line ends are switched on only here, so the first line is drawn plain and this last one
        // with both heads.
        T.SetLineEnds(TLineEnds{.StartHead = true, .EndHead = true}.Bits());
        T.Line(0, 9, 11, 0);
    };
    TPendril Whole(GetParam());
    Whole.SetWidth(12);
    Whole.SetHeight(10);
    testing::FillAll(Whole, 0x00123456);
    // Copied after the fill, so both surfaces start from the same pixels and differ only in the
    // clip.
    TPendril Clipped(Whole);
    Clipped.SetClipRect(Clip);
    Draw(Whole);
    Draw(Clipped);
    // The draw rectangle belongs to the last call, a line from column 0, so clipping must move its
    // left edge to 3.
    EXPECT_EQ(Clipped.DrawRect().Left, std::max(Whole.DrawRect().Left, Clip.Left));
    EXPECT_LE(Clipped.DrawRect().Right, Clip.Right);
    for (int32_t Y = 0; Y < 10; ++Y)
        for (int32_t X = 0; X < 12; ++X) {
            const bool Inside = Clip.Left <= X && X < Clip.Right && Clip.Top <= Y && Y < Clip.Bottom;
            EXPECT_EQ(PixelAt(Clipped, X, Y), Inside ? PixelAt(Whole, X, Y) : 0x00123456u) << X << ", " << Y;
        }
}

TEST(ColorTest, ColorToPixelExchangesRedAndBlueAndDropsTheTopByte)
{
    EXPECT_EQ(ColorToPixel(0x000000FF), 0x00FF0000u);
    EXPECT_EQ(ColorToPixel(0x00FF0000), 0x000000FFu);
    EXPECT_EQ(ColorToPixel(0x0000FF00), 0x0000FF00u);
    EXPECT_EQ(ColorToPixel(0xFF123456), 0x00563412u);
}

TEST(ColorTest, PenColorReplacesTheLowestBlueBitByTheTag)
{
    TPendril S;
    // The results fit the pixel value with its lowest bit cleared, then OR-ed with the whole tag:
    // blue 0xFF becomes 0xFE, and tag 0x01 makes it 0xFF again, while tag 0x81 on black gives
    // 0x81.
    const struct { TColor Color; uint8_t Tag; uint32_t Pen; } Cases[] = {
        {0x00FFFFFF, 0, 0x00FFFFFE}, {0x00FF0000, 0, 0x000000FE}, {0x000000FF, 0, 0x00FF0000},
        {0x00000000, 0, 0x00000000}, {0x00000000, 0x81, 0x00000081}, {0x00FF0000, 0x01, 0x000000FF},
        {0xFF000000, 0x00, 0x00000000},
    };
    for (const auto& C : Cases) {
        S.SetColorTag(C.Tag);
        S.SetPenColor(C.Color);
        // The tag is converted to int because a uint8_t would be streamed as a character.
        EXPECT_EQ(S.PenColor(), C.Pen) << std::hex << C.Color << " tag " << int(C.Tag);
    }
}

TEST_P(SurfaceTest, HorzSpanWritesOneClippedRunInEitherOrder)
{
    // A span takes a pixel value, not a colour, so it must read back without red and blue
    // exchanged.
    const uint32_t Value = 0x00123456;
    // Both ends are inclusive and may come in either order. The extreme cases have a length that
    // does not fit an int, so the ends must be clipped before any count is taken from them;
    // INT_MAX to 10 starts just past column 9 and draws nothing.
    const struct { int X1, Y, X2; V Pixels; } Cases[] = {
        {7, 3, 2, {"2,3", "3,3", "4,3", "5,3", "6,3", "7,3"}},
        {2, 3, 7, {"2,3", "3,3", "4,3", "5,3", "6,3", "7,3"}},
        {-5, 3, 4, {"0,3", "1,3", "2,3", "3,3", "4,3"}},
        {5, 3, 50, {"5,3", "6,3", "7,3", "8,3", "9,3"}},
        {0, 10, 9, {}},
        {0, -1, 9, {}},
        {INT_MIN, 9, INT_MAX, {"0,9", "1,9", "2,9", "3,9", "4,9", "5,9", "6,9", "7,9", "8,9", "9,9"}},
        {INT_MAX, 0, 10, {}},
        {-1, 0, INT_MIN, {}},
    };
    for (const auto& C : Cases) {
        TPendril T(GetParam());
        T.HorzSpan(C.X1, C.Y, C.X2, Value);
        EXPECT_EQ(SetPixels(T, 0), C.Pixels) << C.X1 << " " << C.Y << " " << C.X2;
        // Each of them holds the value itself, every bit of it.
        V Holding;
        for (int Y = 0; Y < T.Height(); ++Y)
            for (int X = 0; X < T.Width(); ++X)
                if (PixelAt(T, X, Y) == Value) Holding.push_back(std::to_string(X) + "," + std::to_string(Y));
        EXPECT_EQ(Holding, C.Pixels) << C.X1 << " " << C.Y << " " << C.X2;
    }
}

// SetDrawRect is reached through Dot (one point, margin 2 at width 1) and Line
// (two end points, same margin).
TEST_P(SurfaceTest, DrawRectIsTheMarginedBoxClippedAndNotNormalised)
{
    S.Dot(5, 5);
    EXPECT_EQ(S.DrawRect(), (TRect{3, 3, 7, 7}));
    S.Line(3, 6, -10, 2);
    // The box runs from -10 - 2 to 3 + 2 across and from 2 - 2 to 6 + 2 down, and its left edge is
    // then clipped from -12 to 0.
    EXPECT_EQ(S.DrawRect(), (TRect{0, 0, 5, 8}));
    S.Dot(100, 4);
    // Left is only raised to 0 and right only lowered to 10, so a dot beyond the right edge leaves
    // left 98 greater than right 10.
    EXPECT_EQ(S.DrawRect(), (TRect{98, 2, 10, 6}));
    S.Line(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    EXPECT_EQ(S.DrawRect(), (TRect{0, 0, 10, 10}));
    S.Dot(INT_MAX, INT_MIN);
    // The margin must not wrap round: INT_MAX + 2 has to count as a large value and clip to 10,
    // and INT_MIN - 2 as a small one and clip to 0.
    EXPECT_EQ(S.DrawRect(), (TRect{INT_MAX - 2, 0, 10, INT_MIN + 2}));
}

INSTANTIATE_TEST_SUITE_P(RowOrders, SurfaceTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
