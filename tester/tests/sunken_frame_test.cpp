// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>

#include "SunkenFrame.h"

namespace tester {
inline void PrintTo(const TFrameRun& Run, std::ostream* Out)
{
    *Out << std::hex << "{0x" << Run.Color << std::dec << ", " << Run.Left << ", " << Run.Top << ", "
         << Run.Right << ", " << Run.Bottom << "}";
}
}  // namespace tester

namespace {

using pendril::clBlack;
using pendril::clGray;
using tester::SunkenFrameRuns;
using tester::TFrameRun;

// Each line covers its start pixel and not its end pixel: the top side, drawn
// right to left, leaves out its left end, which the left side then covers.
TEST(SunkenFrame, RunsOfTheWalkAroundTheDrawingArea)
{
    const auto Runs = SunkenFrameRuns(8, 8, 561, 61);
    const TFrameRun Expected[8] = {
        {clBlack, 7, 6, 570, 6},  {clBlack, 6, 6, 6, 69},   {clGray, 6, 70, 569, 70},
        {clGray, 570, 7, 570, 70}, {clBlack, 8, 7, 569, 7}, {clBlack, 7, 7, 7, 68},
        {clGray, 7, 69, 568, 69},  {clGray, 569, 8, 569, 69},
    };
    for (int I = 0; I < 8; ++I) EXPECT_EQ(Runs[I], Expected[I]) << "run " << I;
}

// Edges wrap modulo 65536: a box at the left border puts the frame's left
// edge at 65534, so the top side runs rightward from the right edge and
// leaves out its end pixel on that side.
TEST(SunkenFrame, EdgesWrapModulo65536)
{
    const auto Runs = SunkenFrameRuns(0, 1, 10, 10);
    EXPECT_EQ(Runs[0], (TFrameRun{clBlack, 11, 65535, 65533, 65535}));
    EXPECT_EQ(Runs[1], (TFrameRun{clBlack, 65534, 13, 65534, 65535}));
    // The inner ring steps one pixel in from the wrapped edges, unwrapped.
    EXPECT_EQ(Runs[4], (TFrameRun{clBlack, 10, 65536, 65534, 65536}));
}

TEST(SunkenFrame, ZeroLengthSidesCoverNothing)
{
    // Width -3: the outer ring's left and right edges meet at column 8.
    const auto Runs = SunkenFrameRuns(10, 10, -3, 5);
    EXPECT_TRUE(Runs[0].Empty());
    EXPECT_TRUE(Runs[2].Empty());
    EXPECT_FALSE(Runs[1].Empty());
}

// The edges lie within 0 to 65535 and the inner ring one pixel inside them,
// so every run lies within -1 to 65536 whatever the box.
TEST(SunkenFrame, ExtremeBoxesStayWithinSixteenBitsAndOneRingStep)
{
    const int32_t Values[] = {INT_MIN, INT_MIN + 1, -65536, -1, 0, 1, 65535, 65536, INT_MAX - 1, INT_MAX};
    for (const int32_t A : Values)
        for (const int32_t B : Values)
            for (const TFrameRun& Run : SunkenFrameRuns(A, B, B, A)) {
                if (Run.Empty()) continue;
                EXPECT_GE(Run.Left, -1);
                EXPECT_GE(Run.Top, -1);
                EXPECT_LE(Run.Right, 65536);
                EXPECT_LE(Run.Bottom, 65536);
                EXPECT_TRUE(Run.Left == Run.Right || Run.Top == Run.Bottom);
            }
}

}  // namespace
