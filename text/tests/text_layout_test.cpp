// SPDX-License-Identifier: MIT
// The layout's documented cases, exactness of the quarter turns, and safety:
// any string, size and position ends, and text off the surface draws nothing
// but the one Line that leaves the draw rectangle of its last segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pendril/text.h"

namespace pendril::text {
namespace {

// A font with one glyph, '!': L = -11, R = 11 and the three strokes of H.
TFont HFont()
{
    return LoadFontFromMemory("12345  1JZ\n12345  9G]KFK[ RYFY[ RKPYP\n", "h.jhf");
}

TEST(TextLayout, WorkedExampleOfTheRule)
{
    const TFont Font = HFont();
    TPendril S;
    S.SetWidth(60), S.SetHeight(60);
    TTextStyle Style{.Font = &Font};
    const TTextBox Box = DrawText(S, 10, 40, "!", Style);
    EXPECT_EQ(Box.Advance, (TRect{10, 19, 32, 47}));
    EXPECT_EQ(Box.Ink, (TRect{14 - 2, 19 - 2, 28 + 2, 40 + 2}));
    // The last stroke, (-7, -2) to (7, -2), set the draw rectangle.
    EXPECT_EQ(S.DrawRect(), (TRect{14 - 2, 29 - 2, 28 + 2, 29 + 2}));
    Style.Size = 10;
    const TTextBox Small = MeasureText(S, 10, 40, "!", Style);
    EXPECT_EQ(Small.Ink.Left + 2, 12);
    EXPECT_EQ(Small.Ink.Top + 2, 30);
}

TEST(TextLayout, AnchorsPlaceTheBoxAroundThePoint)
{
    const TFont Font = HFont();
    TPendril S;
    struct TCase {
        THorizontalAnchor H;
        TVerticalAnchor V;
        TRect Advance;
    };
    // Two lines of widths 22 and 44 units at size 21, 32 units apart.
    const TCase Cases[] = {
        {THorizontalAnchor::Left, TVerticalAnchor::Baseline, {0, -21, 44, 39}},
        {THorizontalAnchor::Centre, TVerticalAnchor::Top, {-22, 0, 22, 60}},
        {THorizontalAnchor::Right, TVerticalAnchor::Bottom, {-44, -60, 0, 0}},
        {THorizontalAnchor::Centre, TVerticalAnchor::Middle, {-22, -26, 22, 34}},  // 33.52 rounds up
    };
    for (const TCase& Case : Cases) {
        const TTextStyle Style{.Font = &Font, .Horizontal = Case.H, .Vertical = Case.V};
        EXPECT_EQ(MeasureText(S, 0, 0, "!\n!!", Style).Advance, Case.Advance) << int(Case.H) << int(Case.V);
    }
}

TEST(TextLayout, QuarterTurnsAreExactRotations)
{
    TTextStyle Style{.Size = 17, .Horizontal = THorizontalAnchor::Centre, .Vertical = TVerticalAnchor::Middle};
    TPendril S;
    const TRect R0 = MeasureText(S, 0, 0, "Tilted 90\nlines", Style).Ink;
    Style.DirX = 0, Style.DirY = 1;  // 270: down the screen
    const TRect R270 = MeasureText(S, 0, 0, "Tilted 90\nlines", Style).Ink;
    Style.DirX = -1, Style.DirY = 0;
    const TRect R180 = MeasureText(S, 0, 0, "Tilted 90\nlines", Style).Ink;
    // Turning by a quarter maps (x, y) to (-y, x) and by a half to (-x, -y);
    // the margin M is the same on every side.
    EXPECT_EQ(R270, (TRect{-R0.Bottom, R0.Left, -R0.Top, R0.Right}));
    EXPECT_EQ(R180, (TRect{-R0.Right, -R0.Bottom, -R0.Left, -R0.Top}));
}

TEST(TextLayout, MissingCharactersAreCountedAndBoxed)
{
    TPendril S;
    const TTextBox Box = MeasureText(S, 0, 0, "a\xFF\tb\xE2\x82\xAC\n", {});
    EXPECT_EQ(Box.Missing, FontsBuiltIn() ? 3u : 5u);
    EXPECT_EQ(Box.Lines, 2u);
    EXPECT_FALSE(MeasureText(S, 0, 0, "", {}).HasInk);
    EXPECT_FALSE(MeasureText(S, 0, 0, "   \n ", {}).HasInk && FontsBuiltIn());
}

TEST(TextLayout, TextOffTheSurfaceDrawsOnlyItsLastSegment)
{
    TPendril S;
    S.SetWidth(50), S.SetHeight(50);
    S.SetLinePattern(lpDash1Gap1);  // every segment leaves its pattern's trace
    TPendril Blank(S);
    // One MiB once; 64 KiB for the other placements.
    const std::string Long(size_t(1) << 20, 'W');
    const std::string_view Shorter = std::string_view(Long).substr(0, size_t(1) << 16);
    struct TCase {
        int32_t X, Y, DX, DY, Size;
    };
    const TCase Cases[] = {
        {60, 10, 1, 0, 20},  {-10, 10, -1, 0, 1000}, {INT32_MAX, INT32_MAX, 1, 1, 1000},
        {INT32_MIN, 0, 0, 1, 4}, {0, 200, 3, 1, 8},  {10, -5, 0, -1, 30},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(::testing::Message() << Case.X << "," << Case.Y);
        const TTextStyle Style{.Size = Case.Size, .LetterSpacing = MaxSpacing, .DirX = Case.DX, .DirY = Case.DY};
        const TTextBox Box = DrawText(S, Case.X, Case.Y, &Case == Cases ? std::string_view(Long) : Shorter, Style);
        for (int32_t Row = 0; Row < 50; ++Row)
            ASSERT_TRUE(std::equal(S.ScanLine(Row), S.ScanLine(Row) + 50, Blank.ScanLine(Row))) << Row;
        // Line sets the clipped rectangle of a segment off the surface: it
        // lies on an edge of the surface, with no width or no height.
        const TRect D = S.DrawRect();
        EXPECT_TRUE(D.Left >= D.Right || D.Top >= D.Bottom) << D.Left << " " << D.Top << " " << D.Right << " " << D.Bottom;
        EXPECT_LE(Box.Advance.Left, Box.Advance.Right);
        EXPECT_LE(Box.Ink.Left, Box.Ink.Right);
    }
    // Many lines, huge spacing: still bounded and safe.
    const std::string Lines(size_t(1) << 16, '\n');
    const TTextBox Box = DrawText(S, 0, 0, Lines, {.Size = 1000, .LineSpacing = MaxSpacing});
    EXPECT_EQ(Box.Lines, (size_t(1) << 16) + 1);
    EXPECT_FALSE(Box.HasInk);
}

}  // namespace
}  // namespace pendril::text
