// SPDX-License-Identifier: MIT
// Dash-dot patterns and their expansion for the pen width.
#include <gtest/gtest.h>

#include <string>

#include "literal_pendril.h"
#include "pendril/pendril_unit.h"

namespace pendril {
namespace {

// Reads just the first PatternLength() entries, because the length follows the pen width. The text
// form lets a failed comparison show the whole expansion.
std::string Steps(const TPendril& S)
{
    std::string Out;
    for (int I = 0; I < S.PatternLength(); ++I) Out += S.PatternSteps()[I] ? '1' : '0';
    return Out;
}

// Every width and pattern, set in either order, against the literal form's
// expansion, step by step.
TEST(LinePatternTest, ExpansionsOfEveryWidthAndPatternMatchTheLiteralForm)
{
    // Both orders are needed because either setter may come last, and the expansion must then
    // reflect the other setting too.
    for (int Width = 1; Width <= 15; ++Width)
        for (int Pattern = 0; Pattern < 16; ++Pattern)
            for (const bool WidthFirst : {false, true}) {
                TPendril S;
                reference::LiteralPendril L;
                if (WidthFirst) S.SetPenWidth(Width), L.SetPenWidth(uint8_t(Width));
                S.SetLinePattern(Pattern);
                L.SetLinePattern(uint8_t(Pattern));
                if (!WidthFirst) S.SetPenWidth(Width), L.SetPenWidth(uint8_t(Width));
                // Equal lengths are asserted first, since the loop below indexes both expansions
                // up to L's length.
                ASSERT_EQ(S.PatternLength(), L.PatternLength()) << "width " << Width << " pattern " << Pattern;
                for (int I = 0; I < L.PatternLength(); ++I)
                    ASSERT_EQ(S.PatternSteps()[size_t(I)], L.PatternSteps()[size_t(I)])
                        << "width " << Width << " pattern " << Pattern << " step " << I;
            }
}

// Each expansion holds 8 * Width steps, and a 1 is a pen position, not a painted pixel. The pen's
// own width fills the rest of a dash. At width 3, pattern 1 gives 010 for a dash bit: one stamp on
// the middle step paints all three pixels. Three dash bits in a row, as in pattern 6, need stamps
// on steps 1 to 7 to paint pixels 0 to 8.
TEST(LinePatternTest, ExpansionsMatchTheWorkedTable)
{
    const struct { uint8_t Width, Pattern; std::string Steps; } Cases[] = {
        {1, 12, "11100100"},
        {2, 4, "1110000011100000"},
        {2, 12, "1111100000100000"},
        {3, 1, "010000010000010000010000"},
        {3, 6, "011111110000011111110000"},
        {4, 4, "01111100000000000111110000000000"},
        {5, 3, "0010000000000000000000000000000000000000"},
        {1, 0, "11111111"},
        {15, 0, std::string(120, '1')},
    };
    for (const auto& C : Cases) {
        TPendril S;
        S.SetPenWidth(C.Width);
        S.SetLinePattern(C.Pattern);
        // The selected byte stays unexpanded at every width; only the steps grow.
        EXPECT_EQ(S.LinePattern(), LinePatterns[C.Pattern]);
        EXPECT_EQ(Steps(S), C.Steps) << "width " << int(C.Width) << " pattern " << int(C.Pattern);
    }
}

TEST(LinePatternTest, NumbersAboveFifteenSelectTheSolidPattern)
{
    for (uint8_t Index : {16, 200, 255}) {
        TPendril S;
        // A valid index goes in first, so the second call has to replace a selection already made.
        S.SetLinePattern(5);
        S.SetLinePattern(Index);
        EXPECT_EQ(S.LinePattern(), 0xFF);
        EXPECT_EQ(Steps(S), "11111111");
    }
}

TEST(LinePatternTest, AWidthChangeReexpandsTheCurrentPattern)
{
    TPendril S;
    S.SetLinePattern(1);
    EXPECT_EQ(Steps(S), "10101010");
    // No new SetLinePattern call follows, so the 8 steps must become 24 from the width change
    // alone.
    S.SetPenWidth(3);
    EXPECT_EQ(Steps(S), "010000010000010000010000");
    S.SetPenWidth(3);  // unchanged width: nothing happens
    EXPECT_EQ(S.PatternLength(), 24);
}

// Along an axis every pattern bit, dash or gap, stands for exactly W pixels.
TEST(LinePatternTest, DashesAndGapsSpanThePenWidthPerBit)
{
    for (int W = 1; W <= 15; ++W)
        for (int P = 0; P < 16; ++P) {
            TPendril S;
            // Room for three pattern periods with 20 pixels free at either end, more than the
            // widest pen reaches.
            S.SetWidth(8 * W * 3 + 40);
            S.SetHeight(40);
            S.SetPenColor(clWhite);
            S.SetPenWidth(uint8_t(W));
            S.SetLinePattern(uint8_t(P));
            const int X0 = 20;
            S.Line(X0, 20, X0 + 8 * W * 3 - 1, 20);
            const uint8_t Byte = LinePatterns[P];
            for (int X = X0; X < X0 + 8 * W * 2; ++X) {  // away from the line's far end
                // For W = 3 and X = 29, (29 - 20) / 3 gives bit 3, tested with 0x10, as bit 0 is
                // the byte's top bit.
                const int Bit = ((X - X0) / W) % 8;
                const bool Dash = (Byte & (0x80 >> Bit)) != 0;
                EXPECT_EQ(S.ScanLine(20)[X] != 0, Dash) << "width " << W << " pattern " << P << " x " << X;
            }
        }
}

}  // namespace
}  // namespace pendril
