// SPDX-License-Identifier: MIT
// The pixel roundings of a walk's steps P = P + S (one single-precision
// rounding per addition) counted in whole units where single_steps.h shows
// a closed run: there step k lies at (M + k N) U exactly, U = 2^-Shift the
// unit of the run's binade, and its pixel is (M + k N + 2^(Shift - 1)) >>
// Shift, an integer addition per step with no rounding to wait for. The
// pixels of a run move one way, so its first and last bound them all and
// the clipping is decided once per run.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#include "numeric.h"
#include "single_steps.h"

namespace pendril {

// A closed run's positions in integers.
struct TUnitRun {
    int64_t Steps;   // 0: no run here
    int64_t Offset;  // M + 2^(Shift - 1): the pixel rounding's half added
    int64_t N;       // units per step
    int Shift;       // 1 / U = 2^Shift
    double Unit;     // U

    int64_t Pixel(int64_t K) const { return (Offset + K * N) >> Shift; }

    // The position after step K of the run, exact: a multiple of U inside
    // the binade.
    float After(int64_t K) const
    {
        const int64_t Units = Offset - (int64_t{1} << (Shift - 1)) + K * N;
        return numeric::ToSingle(double(Units) * Unit);
    }
};

// The closed run of at most Count steps from P, when P is positive and its
// binade lies in [2^-17, 2^23): there U = 2^-Shift with 1 <= Shift <= 40,
// so the position plus one half, (M + 2^(Shift - 1)) U, is exact in double
// and its truncation toward zero is the floor the shift takes. Elsewhere
// (zero, negative, tiny or whole positions) no run.
inline TUnitRun UnitRunFrom(float P, float S, int64_t Count)
{
    const uint32_t Bits = std::bit_cast<uint32_t>(P);
    const int Field = int(Bits >> 23);  // the sign bit set gives no run
    constexpr int LowestField = 150 - 40, HighestField = 150 - 1;
    TUnitRun R{0, 0, 0, 0, 0};
    if (Field < LowestField || Field > HighestField) return R;
    R.Steps = std::min(ClosedUnitSteps(P, S, R.N, Count), Count);
    R.Shift = 150 - Field;
    R.Unit = UnitOfBinade(P);
    R.Offset = int64_t((Bits & 0x7FFFFFu) | 0x800000u) + (int64_t{1} << (R.Shift - 1));
    return R;
}

// Steps 1 .. Count of the walk from P by S, in order, each step's pixel
// rounding (as numeric::PixelRoundNear gives it) handed to the sink:
//   Sink.Inside(Lo, Hi, Steps): whether the next Steps steps, their pixels
//     within Lo .. Hi, all lie inside the clip rectangle;
//   Sink.Unclipped(Pixel): the next step, known to lie inside;
//   Sink(Pixel): the next step, clipped.
// Closed runs in integers; between them, and where no run can be shown, the
// plain additions, in stretches that double while no run is found (as
// SkippedSteps takes them). Out of line, with the sink a copy of its own:
// inlined, it cost the short walks' loops registers.
template <typename TSink>
[[gnu::noinline]] void ClosedRunPixels(float P, float S, int64_t Count, TSink Sink)
{
    constexpr int64_t LongestStretch = 1024;
    int64_t Stretch = 1;
    while (Count > 0) {
        const TUnitRun Run = UnitRunFrom(P, S, Count);
        if (Run.Steps > 0) {
            const int64_t First = Run.Pixel(1), Last = Run.Pixel(Run.Steps);
            assert(First == numeric::PixelRoundNear(P + S) && Run.After(1) == P + S);
            int64_t T = Run.Offset;
            const int64_t N = Run.N;
            const int Shift = Run.Shift;
            if (Sink.Inside(std::min(First, Last), std::max(First, Last), Run.Steps)) {
                for (int64_t K = 0; K < Run.Steps; ++K) {
                    T += N;
                    Sink.Unclipped(T >> Shift);
                }
            } else {
                for (int64_t K = 0; K < Run.Steps; ++K) {
                    T += N;
                    Sink(T >> Shift);
                }
            }
            P = Run.After(Run.Steps);
            Count -= Run.Steps;
            Stretch = 1;
        } else {
            Stretch = std::min(2 * Stretch, LongestStretch);
        }
        const int64_t Plain = std::min(Count, Stretch);
        for (int64_t K = 0; K < Plain; ++K) {
            P = P + S;
            Sink(numeric::PixelRoundNear(P));
        }
        Count -= Plain;
    }
}

// The same; walks shorter than ShortestClosedWalk steps are the plain
// additions, where a run's set-up would cost more than it saves.
inline constexpr int64_t ShortestClosedWalk = 64;
template <typename TSink>
inline void ShorterAxisPixels(float P, float S, int64_t Count, TSink& Sink)
{
    if (Count >= ShortestClosedWalk) {
        ClosedRunPixels(P, S, Count, Sink);
        return;
    }
    for (int64_t K = 0; K < Count; ++K) {
        P = P + S;
        Sink(numeric::PixelRoundNear(P));
    }
}

}  // namespace pendril
