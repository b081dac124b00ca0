// SPDX-License-Identifier: MIT
// Paste against a pixel-by-pixel copy on seeded random placements, onto
// another surface and onto itself; saved settings restored draw exactly as
// the setters that made them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pendril/pendril_unit.h"
#include "seeded_random.h"

namespace pendril {
namespace {

// Compares whole surfaces as flat lists of words, read top row first, so surfaces of different row
// order can be compared directly. The paste test copies a randomly filled target, pastes into the
// copy with the plain loop and into the target with Paste, and expects equal lists. The settings
// test hands the settings of one surface to a second that held others, then draws the same shapes
// on both.
std::vector<uint32_t> Words(const TBitmap& S)
{
    std::vector<uint32_t> Out;
    for (int32_t Y = 0; Y < S.Height(); ++Y) Out.insert(Out.end(), S.Row(Y).begin(), S.Row(Y).end());
    return Out;
}

void FillRandom(TBitmap& S, TSeededRandom& Random)
{
    for (int32_t Y = 0; Y < S.Height(); ++Y)
        for (uint32_t& P : S.Row(Y)) P = Random.Word();
}

// The plain form: every source pixel whose place lies on the target.
void LiteralPaste(TBitmap& Target, const std::vector<uint32_t>& Source, int32_t W, int32_t H, int32_t X, int32_t Y)
{
    for (int32_t SY = 0; SY < H; ++SY)
        for (int32_t SX = 0; SX < W; ++SX) {
            // The sums are 64-bit: at X = INT32_MAX, a 32-bit X + 1 would overflow before the
            // bounds test.
            const int64_t TX = int64_t(X) + SX, TY = int64_t(Y) + SY;
            if (TX >= 0 && TY >= 0 && TX < Target.Width() && TY < Target.Height())
                Target.Row(int32_t(TY))[size_t(TX)] = Source[size_t(SY) * size_t(W) + size_t(SX)];
        }
}

TEST(Paste, MatchesThePixelByPixelCopyOntoAnotherSurfaceAndOntoItself)
{
    TSeededRandom Random(31);
    for (int Round = 0; Round < 400; ++Round) {
        const bool Self = Round % 3 == 0;
        // Source and target orders vary separately: round 1 pastes top-down onto top-down, round 4
        // top-down onto bottom-up.
        const TRowOrder Order = Round % 2 ? TRowOrder::TopDown : TRowOrder::BottomUp;
        TPendril Target(Order);
        Target.SetWidth(Random.Uniform(1, 40));
        Target.SetHeight(Random.Uniform(1, 30));
        FillRandom(Target, Random);
        TBitmap Other(Round % 4 < 2 ? TRowOrder::TopDown : TRowOrder::BottomUp);
        // A source may be 0 wide or high, so pasting nothing is covered too.
        Other.SetWidth(Random.Uniform(0, 50));
        Other.SetHeight(Random.Uniform(0, 40));
        FillRandom(Other, Random);
        const TBitmap& Source = Self ? static_cast<const TBitmap&>(Target) : Other;
        const int32_t X = Random.Uniform(-60, 60), Y = Random.Uniform(-45, 45);
        TBitmap Expected(Target);
        // Words copies the source before a pixel is written, so a self-paste must give the pixels
        // from before it, even where the two areas overlap.
        LiteralPaste(Expected, Words(Source), Source.Width(), Source.Height(), X, Y);
        Target.ResetChangedRect();
        Target.Paste(Source, X, Y);
        ASSERT_EQ(Words(Target), Words(Expected)) << "round " << Round << (Self ? " onto itself" : "");
    }
    // Far placements cannot overflow.
    TPendril S;
    S.Paste(S, INT32_MAX, INT32_MIN);
    S.Paste(S, INT32_MIN, INT32_MAX);
    EXPECT_EQ(S.ChangedRect(), (TRect{0, 0, 10, 10}));  // unchanged since the start
}

TEST(Paste, GrowsTheChangedRectangleByThePastedArea)
{
    TPendril Target, Source;
    Target.SetWidth(20);
    Target.SetHeight(20);
    Target.ResetChangedRect();
    Target.Paste(Source, 15, -3);  // 10 x 10: columns 15 .. 19, rows 0 .. 6 land
    // Right and bottom are exclusive: last column 19 gives 20, last row 6 gives 7.
    EXPECT_EQ(Target.ChangedRect(), (TRect{15, 0, 20, 7}));
}

TEST(Settings, RestoredSettingsDrawAsTheSettersThatMadeThem)
{
    TSeededRandom Random(7);
    for (int Round = 0; Round < 200; ++Round) {
        TPendril Made;
        Made.SetColorTag(Random.Uniform(0, 255));
        Made.SetPenColor(Random.Word() & 0xFFFFFF);
        // 0 and 16 to 20 are outside the pen's range, so clamped widths go through the round trip
        // too.
        Made.SetPenWidth(Random.Uniform(0, 20));
        Made.SetLinePattern(Random.Uniform(0, 20));
        Made.SetLineEnds(Random.Uniform(0, 255));
        Made.SetFillColor(Random.Word());
        Made.SetFillPolygons(Random.Uniform(0, 1) == 1);
        Made.SetHatch(Random.Uniform(0, 20));
        Made.SetFillHatch(TPendril::THatchFill(Random.Uniform(0, 3)));
        if (Random.Uniform(0, 1)) Made.SetHatchBackground(Random.Word() & 0xFFFFFF);
        const TPendril::TSettings Saved = Made.Settings();

        TPendril Restored;
        // Other values are set first so that anything RestoreSettings does not replace shows, such
        // as the pattern length of 72 that width 9 gives.
        Restored.SetPenWidth(9);
        Restored.SetLinePattern(3);
        Restored.SetHatch(4);
        Restored.RestoreSettings(Saved);
        ASSERT_EQ(Restored.Settings(), Saved) << Round;
        // Equal settings would not show stale tables, so what is worked out from them is compared
        // too.
        EXPECT_EQ(Restored.PenMask(), Made.PenMask());
        EXPECT_EQ(Restored.PatternSteps(), Made.PatternSteps());
        EXPECT_EQ(Restored.PatternLength(), Made.PatternLength());
        EXPECT_EQ(Restored.Hatch8(), Made.Hatch8());
        EXPECT_EQ(Restored.Hatch24(), Made.Hatch24());
        for (TPendril* S : {&Made, &Restored}) {
            S->Canvas().FillRect({0, 0, 10, 10});
            S->Line(1, 2, 8, 7);
            S->FillPolygon(std::vector<TPoint>{{0, 0}, {9, 1}, {4, 9}});
        }
        ASSERT_EQ(Words(Restored), Words(Made)) << Round;
    }
}

}  // namespace
}  // namespace pendril
