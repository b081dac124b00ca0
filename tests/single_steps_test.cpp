// SPDX-License-Identifier: MIT
// Steps of the single-precision walk skipped in closed form against the
// plain additions they replace, one rounding per step: seeded walks as the
// line set-up forms them, walks across zero and through many binades,
// positions at and beyond 2^24 out to 2^33, increments whose remainder is
// exactly half a unit or just off it, increments that stick and ones larger
// than the positions; and the closed runs at the ends of a binade, where
// they are just still taken and just not. The pixels of the closed runs in
// whole units against the plain additions' pixel roundings, on the same
// walks and at the runs' limits.
#include "../drawing/src/single_steps.h"
#include "../drawing/src/shorter_axis_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "../drawing/src/walk_steps.h"
#include "seeded_random.h"
#include "test_support.h"

namespace pendril {
namespace {

using testing::CaseScale;

// Steps walked from Start by Step, skipped in chunks of seeded sizes (a
// quarter of them one to three steps), the position after each compared
// with the plain single-precision sums.
::testing::AssertionResult SameAsPlainAdditions(float Start, float Step, int Steps, TSeededRandom& Rng)
{
    float Skipped = Start, P = Start;
    for (int K = 0; K < Steps;) {
        const int Count =
            std::min(Steps - K, Rng.Uniform(0, 3) == 0 ? Rng.Uniform(1, 3) : Rng.Uniform(1, 2000));
        Skipped = SkippedSteps(Skipped, Step, Count);
        for (int J = 0; J < Count; ++J) P = P + Step;
        K += Count;
        if (Skipped != P)
            return ::testing::AssertionFailure()
                   << "start " << std::hexfloat << Start << " step " << Step << ": after step " << std::dec
                   << K << " at " << std::hexfloat << Skipped << ", the plain sum " << P;
    }
    return ::testing::AssertionSuccess();
}

// A value of magnitude Lo .. Hi (powers of two apart) with a seeded sign and
// 24 seeded bits.
float Anywhere(TSeededRandom& Rng, int LoExp, int HiExp)
{
    const float V = std::ldexp(float(Rng.Uniform(1 << 23, (1 << 24) - 1)), Rng.Uniform(LoExp, HiExp) - 24);
    return Rng.Uniform(0, 1) == 0 ? V : -V;
}

struct TWalkKind {
    const char* Name;
    int Cases;
    int MaxSteps;
    void (*Draw)(TSeededRandom& Rng, float& Start, float& Step);
};

const TWalkKind WalkKinds[] = {
    {"as the line set-up forms them, near the surface", 4000, 3000,
     [](TSeededRandom& Rng, float& Start, float& Step) {
         const TWalkSteps Set = WalkSteps(Rng.Uniform(-65535, 65535), Rng.Uniform(-65535, 65535));
         Start = float(Rng.Uniform(-70000, 70000));
         Step = Rng.Uniform(0, 1) == 0 ? Set.XS : Set.YS;
     }},
    {"as the line set-up forms them, out to 2^31", 2000, 3000,
     [](TSeededRandom& Rng, float& Start, float& Step) {
         const int Extent = Rng.Uniform(1, 65535);
         Start = float(Rng.WideUniform(INT32_MIN + 1, INT32_MAX));
         Step = WalkSteps(Extent, Rng.Uniform(-Extent, Extent)).YS;
     }},
    {"across zero and through many binades", 3000, 4000,
     [](TSeededRandom& Rng, float& Start, float& Step) {
         Start = Anywhere(Rng, -20, 12);
         Step = -std::copysign(Anywhere(Rng, -16, 2), Start);
     }},
    {"remainders of exactly half a unit, or a unit of the step off it", 4000, 600,
     [](TSeededRandom& Rng, float& Start, float& Step) {
         // Start's unit U = 2^(E - 23); Step = (2 J + 1) U / 2, possibly
         // nudged by one unit of its own last place.
         const int E = Rng.Uniform(-8, 33);
         Start = std::copysign(std::ldexp(float(Rng.Uniform(1 << 23, (1 << 24) - 1)), E - 23),
                               Rng.Uniform(0, 1) == 0 ? 1.0f : -1.0f);
         const int J = Rng.Uniform(0, 2) == 0 ? 0 : Rng.Uniform(0, 5000);
         float Half = std::ldexp(float(2 * J + 1), E - 24 - Rng.Uniform(0, 1));
         const int Nudge = Rng.Uniform(-1, 1);
         if (Nudge != 0) Half = std::nextafter(Half, Nudge > 0 ? 2 * Half : 0.0f);
         Step = Rng.Uniform(0, 1) == 0 ? Half : -Half;
     }},
    {"whole steps and halves at 2^24 and beyond, to 2^33", 3000, 1500,
     [](TSeededRandom& Rng, float& Start, float& Step) {
         const int E = Rng.Uniform(23, 33);
         Start = std::ldexp(1.0f, E) + float(Rng.Uniform(-40, 40)) * std::ldexp(1.0f, std::max(E - 23, 0));
         if (Rng.Uniform(0, 1) == 0) Start = -Start;
         static constexpr float Steps[] = {1.0f, 0.5f, 1.5f, 2.0f, 3.0f, 0.75f, 1.25f, 0.999999940f};
         Step = Steps[Rng.Uniform(0, 7)] * (Rng.Uniform(0, 1) == 0 ? 1.0f : -1.0f);
     }},
    {"steps that stick and steps larger than the positions", 2000, 1000,
     [](TSeededRandom& Rng, float& Start, float& Step) {
         Start = Anywhere(Rng, -10, 33);
         Step = Rng.Uniform(0, 1) == 0 ? Anywhere(Rng, -40, 0) * std::ldexp(1.0f, std::ilogb(Start) - 23)
                                       : Anywhere(Rng, std::ilogb(Start) + 1, std::ilogb(Start) + 10);
     }},
};

// Each kind's seeded walks, the seed of a kind made with SeedFactor: Check
// (Rng, Start, Step, Steps, Case) for each, Steps drawn after the walk.
template <typename F>
void ForEachSeededWalk(uint32_t SeedFactor, F Check)
{
    for (const TWalkKind& Kind : WalkKinds) {
        SCOPED_TRACE(Kind.Name);
        TSeededRandom Rng(uint32_t(Kind.Cases) * SeedFactor + uint32_t(Kind.MaxSteps));
        for (int Case = 0; Case < Kind.Cases / int(CaseScale); ++Case) {
            float Start = 0, Step = 0;
            Kind.Draw(Rng, Start, Step);
            const int Steps = Rng.Uniform(1, Kind.MaxSteps);
            Check(Rng, Start, Step, Steps, Case);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(SingleStepsTest, SkipsMatchThePlainAdditions)
{
    ForEachSeededWalk(7919u, [](TSeededRandom& Rng, float Start, float Step, int Steps, int Case) {
        ASSERT_TRUE(SameAsPlainAdditions(Start, Step, Steps, Rng)) << "case " << Case;
    });
}

// The closed run from a position ends where the next step's exact sum could
// leave the binade: its last position lies a unit inside the binade's ends
// (2^23 and 2^24 with a unit of 1 here), and never at them. Each case is
// at the limit: the run is taken up to that position and not one step
// beyond; the plain walk from there crosses the end, and must agree.
TEST(SingleStepsTest, ClosedRunsStopAUnitInsideTheBinade)
{
    constexpr float Lo = 0x1p23f, Hi = 0x1p24f;
    struct TCase {
        float Start, Step;
        int64_t Closed;  // steps in the closed run from Start
    } const Cases[] = {
        {Lo + 10, -1.4f, 9},     // down to Lo + 1; the sum Lo - 0.4 rounds to Lo - 0.5 below Lo
        {Lo + 10, -1.0f, 9},     // exact sums: Lo itself is the next position
        {Lo + 10, -0.6f, 9},     // D = -1 with the remainder outward: Lo + 0.4 then rounds to Lo
        {Lo + 11, -2.4f, 5},     // down to Lo + 1 by twos
        {Lo + 12, -2.4f, 5},     // down to Lo + 2, the next one would be Lo
        {-(Lo + 10), 1.4f, 9},   // the same toward zero from below
        {Hi - 10, 1.4f, 9},      // up to Hi - 1
        {Hi - 11, 2.6f, 3},      // D = 3: Hi - 2 is the last one inside
        {-(Hi - 10), -1.4f, 9},  // the same away from zero below
        {Lo + 1, -1.4f, 0},      // already at the end: no run
        {Hi - 1, 0.6f, 0},
        {Lo + 5, 0.25f, UnboundedSteps},  // sticks: the sum rounds back every step
        {Lo + 1, -0.3f, UnboundedSteps},  // sticks one unit inside the binade
        {Lo, -0.3f, 0},                   // not at its end: Lo - 0.3 rounds to Lo - 0.5
        {Lo, 0.25f, 0},                   // nor the other way, though it would stick
        {Lo + 5, 0.5f, 0},                // a tie: rounds to even, alternating
        {Lo + 5, 1.5f, 0},
        {-0.5f, -0.001f, 500},  // from -1/2, the binade's end, outward
        {Lo + 5, std::nextafter(0.5f, 1.0f), int64_t(Hi - 1 - (Lo + 5))},  // just off the tie: D = 1
        {Lo + 5, std::nextafter(0.5f, 0.0f), UnboundedSteps},              // just below it: sticks
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(::testing::Message() << std::hexfloat << C.Start << " + " << C.Step);
        double D = 0;
        const int64_t Closed = ClosedSteps(C.Start, C.Step, D);
        EXPECT_EQ(Closed, C.Closed);
        TSeededRandom Rng(uint32_t(C.Closed));
        EXPECT_TRUE(SameAsPlainAdditions(C.Start, C.Step, int(std::min<int64_t>(Closed, 1 << 16)) + 20, Rng));
    }
}

// What a closed-run walk handed its sink: the pixels, and whether each run
// declared inside kept within the bounds it was declared with.
struct TPixelRecord {
    std::vector<int64_t> Pixels;
    TSeededRandom Rng{5};
    int64_t Lo = 0, Hi = 0, Left = 0;  // the current run's bounds and steps still to come
    bool Declared = false;             // Inside answered yes for it
    bool Faithful = true;              // every pixel of every run within its bounds, Unclipped only inside

    void Take(int64_t Pixel, bool Unclipped)
    {
        if (Left > 0) {
            Faithful = Faithful && Lo <= Pixel && Pixel <= Hi && (Declared || !Unclipped);
            --Left;
        } else {
            Faithful = Faithful && !Unclipped;
        }
        Pixels.push_back(Pixel);
    }
};

// The sink is copied into the walk: it points to the record.
struct TRecordingSink {
    TPixelRecord* R;
    bool Inside(int64_t Lo, int64_t Hi, int64_t Steps) const
    {
        R->Lo = Lo, R->Hi = Hi, R->Left = Steps;
        return R->Declared = R->Rng.Uniform(0, 1) == 0;  // either loop, seeded
    }
    void Unclipped(int64_t Pixel) const { R->Take(Pixel, true); }
    void operator()(int64_t Pixel) const { R->Take(Pixel, false); }
};

::testing::AssertionResult SamePixelsAsPlainAdditions(float Start, float Step, int64_t Steps)
{
    TPixelRecord Record;
    ClosedRunPixels(Start, Step, Steps, TRecordingSink{&Record});
    if (!Record.Faithful) return ::testing::AssertionFailure() << "a run's pixels left its bounds";
    if (int64_t(Record.Pixels.size()) != Steps)
        return ::testing::AssertionFailure() << Record.Pixels.size() << " pixels for " << Steps << " steps";
    float P = Start;
    for (int64_t K = 0; K < Steps; ++K) {
        P = P + Step;
        if (Record.Pixels[size_t(K)] != numeric::PixelRoundNear(P))
            return ::testing::AssertionFailure()
                   << "start " << std::hexfloat << Start << " step " << Step << ": step " << std::dec << K + 1
                   << " at pixel " << Record.Pixels[size_t(K)] << ", the plain sum " << std::hexfloat << P;
    }
    return ::testing::AssertionSuccess();
}

TEST(SingleStepsTest, ClosedRunPixelsMatchThePlainAdditions)
{
    ForEachSeededWalk(104729u, [](TSeededRandom&, float Start, float Step, int Steps, int Case) {
        ASSERT_TRUE(SamePixelsAsPlainAdditions(Start, Step, Steps)) << "case " << Case;
    });
    if (HasFatalFailure()) return;
    // Whole lines, 65535 steps, from starts on a large surface.
    TSeededRandom Rng(65535);
    for (int Case = 0; Case < 40 / int(CaseScale); ++Case) {
        const TWalkSteps Set = WalkSteps(65535, Rng.Uniform(-65535, 65535));
        ASSERT_TRUE(SamePixelsAsPlainAdditions(float(Rng.Uniform(0, 65535)), Set.YS, Set.N)) << "case " << Case;
    }
}

// The runs' limits: positions reaching 2^23 (whole from there on, the
// shift would be 0) and 2^-17 (the lowest binade of runs), binade ends
// crossed either way one unit off, walks ending one step past a run's end, ties at the surface's binades and one
// unit of the step off them, starts at a power of two stepping inward, walks
// across zero, and pixel roundings at halves.
TEST(SingleStepsTest, ClosedRunPixelsAtTheirLimits)
{
    const float Tie = 0x1p-15f;  // half the unit of [512, 1024)
    struct TCase {
        float Start, Step;
        int64_t Steps;
    } const Cases[] = {
        {0x1p23f - 300.25f, 0.75f, 600},         // into the whole positions of 2^23
        {0x1p23f - 0.5f, 0.25f, 100},            // the last unit below 2^23, sticking above it
        {0x1p-16f, -0x1p-26f, 2000},             // down through 2^-17, the lowest binade of runs
        {0x1p-17f + 0x1p-40f, -0x1p-41f, 2000},  // one unit above 2^-17
        {511.0f, 0.00390625f, 1000},             // up through 512 on a whole step of units
        {513.0f, -0.0039062502f, 1000},          // down through 512, one unit of the step off it
        {1023.5f, 0.001f, 3000},                 // up through 1024
        {512.0f, -0.3f, 2000},                   // from 512 itself, inward, down through 256 and below
        {1024.0f, 0.3f, 2000},                   // from 1024 itself, outward
        {700.0f, 3 * Tie, 500},                  // a tie: rounds to even, alternating
        {700.0f, std::nextafter(3 * Tie, 1.0f), 500},
        {700.0f, std::nextafter(3 * Tie, 0.0f), 500},
        {700.0f, -Tie, 500},
        // Down to 1/2, a pixel rounding's edge at the binade's end: the
        // walk ends one step after the run must stop, where the sum rounds
        // on the finer grid below, to 1/2 - U / 2 (pixel 0, not 1).
        {0.5f + 0x1p-23f, -1.4f * 0x1p-24f, 2},
        {0.5f + 0x1p-23f + 0x1p-22f, -2.4f * 0x1p-24f, 3},
        {3.5f, -0.01f, 1000},                    // across zero: negative positions are the plain additions
        {0.0f, 0.37f, 1000},                     // from zero
        {100.5f, 1.0f / 3.0f, 3000},             // pixel roundings of halves
        {0.5f, 1.0f, 1000},
    };
    for (const TCase& C : Cases)
        EXPECT_TRUE(SamePixelsAsPlainAdditions(C.Start, C.Step, C.Steps))
            << std::hexfloat << C.Start << " + " << C.Step;
}

}  // namespace
}  // namespace pendril
