// SPDX-License-Identifier: MIT
// The direction vector and the tick rounding against their literal forms:
// every integer tried for the direction, the quotient tested around the
// truncated one for the rounding.
#include <gtest/gtest.h>

#include "literal_text.h"
#include "seeded_random.h"
#include "text_geometry.h"

namespace pendril::text::detail {
namespace {

// Checks the two roundings that carry a text from its direction to pixels: the scaled unit vector
// and the step from ticks to whole pixels. Fixed cases cover axes, diagonals, the zero vector and
// the ends of the 32-bit range, and seeded vectors are compared with a literal computation.
TEST(TextGeometry, DirectionsOfTheDocumentedCases)
{
    struct TCase {
        int32_t DX, DY;
        int64_t C, S;
    };
    // A full unit is 32768, so (3, 4) of length 5 gives 19660.8 and 26214.4, rounded to 19661 and
    // 26214. The zero vector counts as pointing right. For two INT32_MIN the squares add up to
    // 2^63, one more than int64_t holds.
    const TCase Cases[] = {
        {1, 0, 32768, 0},       {0, -1, 0, -32768},     {-7, 0, -32768, 0},     {0, 123456789, 0, 32768},
        {3, 4, 19661, 26214},   {0, 0, 32768, 0},       {1, 1, 23170, 23170},   {-1, -1, -23170, -23170},
        {INT32_MIN, INT32_MIN, -23170, -23170},         {INT32_MAX, 1, 32768, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(::testing::Message() << Case.DX << ", " << Case.DY);
        const TDirection D = UnitDirection(Case.DX, Case.DY);
        EXPECT_EQ(D.C, Case.C);
        EXPECT_EQ(D.S, Case.S);
    }
}

TEST(TextGeometry, DirectionsMatchTheLiteralFormOnSeededVectors)
{
    TSeededRandom Rng(24);
    for (int I = 0; I < 300; ++I) {
        const int Spread = Rng.Uniform(0, 3);
        // Small ranges often give axis and zero vectors; the largest reaches lengths near the
        // 32-bit limit.
        const int32_t Range = Spread == 0 ? 10 : Spread == 1 ? 1000 : Spread == 2 ? 40000 : INT32_MAX;
        const int32_t DX = Rng.WideUniform(-Range, Range), DY = Rng.WideUniform(-Range, Range);
        SCOPED_TRACE(::testing::Message() << DX << ", " << DY);
        int64_t C = 0, S = 0;
        reference::LiteralDirection(DX, DY, C, S);
        const TDirection D = UnitDirection(DX, DY);
        EXPECT_EQ(D.C, C);
        EXPECT_EQ(D.S, S);
    }
}

TEST(TextGeometry, RoundingIsNearestWithTiesUpward)
{
    constexpr int64_t D = TicksPerPixel * UnitScale;
    struct TCase {
        int64_t N, Pixel;
    };
    // Half a pixel goes up on both sides of zero: 1.5 gives 2, but -1.5 gives -1.
    const TCase Cases[] = {{0, 0},          {D / 2, 1},       {D / 2 - 1, 0},   {-D / 2, 0},
                           {-D / 2 - 1, -1}, {3 * D / 2, 2},  {-3 * D / 2, -1}, {D * 1000 + 1, 1000}};
    for (const TCase& Case : Cases) EXPECT_EQ(RoundTicks(Case.N), Case.Pixel) << Case.N;
}

}  // namespace
}  // namespace pendril::text::detail
