// SPDX-License-Identifier: MIT
// Lines of wide pens on surfaces wider than the row runs' 16-bit lanes,
// whose clip rectangle is cut into strips, against the literal form, in both
// row orders. Any differing pixel fails.
#include <gtest/gtest.h>

#include <cstdint>

#include "drawing_record.h"
#include "seeded_random.h"

namespace pendril {
namespace {

using testing::CaseScale;
using testing::TDrawingRecord;

class WideLineDifferentialTest : public ::testing::TestWithParam<TRowOrder> {};

// Clip rectangles wider than the row runs' lanes (numeric::MaxLaneColumns,
// 65505) are cut into strips of that many columns. On surfaces from 65505
// columns (one strip) to 300000 (five), lines of every wide pen across each
// strip boundary B: shallow and steep, either way, stamps that just reach B
// from either side, lines longer than a strip, and seeded ones near B
// (sanitizer builds take pen widths 2, 8 and 15).
TEST_P(WideLineDifferentialTest, LinesAcrossTheStripsOfVeryWideSurfacesMatchTheLiteralForm)
{
    constexpr int32_t Strip = 65505;
    TSeededRandom Rng(43);
    for (const int32_t W : {65505, 65506, 65537, 65600, 131010, 131011, 300000})
        for (int Width = 2; Width <= 15; ++Width) {
            if (CaseScale > 1 && Width != 2 && Width != 8 && Width != 15) continue;
            const int32_t Offset = (Width - 1) / 2, Reach = Width - 1 - Offset;
            for (const int Pattern : {0, 1, 11}) {
                TDrawingRecord R(W, 6);
                R.PenWidth(Width).LinePattern(Pattern);
                uint32_t Colour = 0x00102030u;
                const auto Add = [&](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
                    R.PenColor(Colour++).Line(X1, Y1, X2, Y2);
                };
                for (int32_t B = Strip; B <= W + Strip; B += Strip) {
                    Add(B - 40, 0, B + 40, 5);
                    Add(B + 30, 6, B - 30, -1);
                    Add(B - 1, -20, B + 1, 25);
                    Add(B + 2, 25, B - 1, -20);
                    Add(B - 1 - Reach, -10, B - Reach, 10);  // the stamps' right ends at B - 1 and B
                    Add(B + Offset, -10, B + Offset - 1, 10);  // their left ends at B and B - 1
                    Add(B - 65000, 1, B + 535, 4);
                    for (int K = 0; K < 3; ++K)
                        Add(B + Rng.Uniform(-60, 60), Rng.Uniform(-10, 16), B + Rng.Uniform(-60, 60), Rng.Uniform(-10, 16));
                }
                Add(-30, 2, 65505, 3);
                Add(W + 20, 4, W - 65515, 1);
                ASSERT_TRUE(R.SameOn(GetParam(), "wide-strips")) << W << " wide, pen width " << Width << ", pattern " << Pattern;
            }
        }
}

// The strips and the row runs' lanes start at the clip rectangle's left
// edge, not at column 0: clip rectangles that start far right and are exactly
// one lane wide, one column more, or a strip and a bit, with lines across
// their edges and strip boundaries.
TEST_P(WideLineDifferentialTest, LinesInWideClipRectsOffTheSurfaceOriginMatchTheLiteralForm)
{
    constexpr int32_t Strip = 65505;
    TSeededRandom Rng(47);
    for (const int32_t Left : {1, 4097})
        for (const int32_t ClipWidth : {Strip, Strip + 1, Strip + 700})
            for (const int Width : {2, 9, 15}) {
                TDrawingRecord R(Left + ClipWidth + 50, 5);
                R.ClipRect({Left, 1, Left + ClipWidth, 4}).PenWidth(Width).LinePattern(Width == 9 ? 1 : 0);
                uint32_t Colour = 0x00203040u;
                for (const int32_t B : {Left, Left + Strip, Left + ClipWidth})
                    for (int K = 0; K < 6; ++K)
                        R.PenColor(Colour++).Line(B + Rng.Uniform(-40, 40), Rng.Uniform(-8, 12), B + Rng.Uniform(-40, 40),
                                                  Rng.Uniform(-8, 12));
                R.PenColor(Colour++).Line(Left - 30, 0, Left + 65500, 4);  // extent below 65536
                R.PenColor(Colour).Line(Left + ClipWidth + 30, 4, Left + ClipWidth - 65500, 0);
                ASSERT_TRUE(R.SameOn(GetParam(), "wide-clip")) << Left << " + " << ClipWidth << ", pen width " << Width;
            }
}

INSTANTIATE_TEST_SUITE_P(RowOrders, WideLineDifferentialTest, testing::AllRowOrders, testing::RowOrderName);

}  // namespace
}  // namespace pendril
