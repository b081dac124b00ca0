// SPDX-License-Identifier: MIT
// The pixel roundings of a walk's steps P = P + S (one single-precision
// rounding per addition) counted in whole units where single_steps.h shows
// a closed run: there step k lies at (M + k N) U exactly, U = 2^-Shift the
// unit of the run's binade, and its pixel is (M + k N + 2^(Shift - 1)) >>
// Shift, an integer addition per step with no rounding to wait for.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "numeric.h"
#include "single_steps.h"

namespace pendril {

// A closed run's positions in integers: the pixel of each step, in order.
struct TUnitRun {
    int64_t Steps;   // 0: no run here
    int64_t Offset;  // M + 2^(Shift - 1): the pixel rounding's half added
    int64_t N;       // units per step
    int Shift;       // 1 / U = 2^Shift

    // The position after step K of the run, exact: a multiple of U inside
    // the binade.
    float After(int64_t K) const
    {
        const int64_t Units = Offset - (int64_t{1} << (Shift - 1)) + K * N;
        const double U = std::bit_cast<double>(uint64_t(1023 - Shift) << 52);
        return numeric::ToSingle(double(Units) * U);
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
    TUnitRun R{0, 0, 0, 0};
    if (Field < LowestField || Field > HighestField) return R;
    R.Steps = std::min(ClosedUnitSteps(P, S, R.N), Count);
    R.Shift = 150 - Field;
    R.Offset = int64_t((Bits & 0x7FFFFFu) | 0x800000u) + (int64_t{1} << (R.Shift - 1));
    return R;
}

// Each(Pixel) for steps 1 .. Count of the walk from P by S, in order, P left
// at the position of step Count: the pixel rounding of each position, as
// numeric::PixelRoundNear gives it. Closed runs in integers; between them,
// and where no run can be shown, the plain additions, in stretches that
// double while no run is found (as SkippedSteps takes them).
template <typename TEach>
inline void ShorterAxisPixels(float& P, float S, int64_t Count, TEach&& Each)
{
    constexpr int64_t LongestStretch = 1024;
    int64_t Stretch = 1;
    while (Count > 0) {
        const TUnitRun Run = UnitRunFrom(P, S, Count);
        if (Run.Steps > 0) {
            int64_t T = Run.Offset;
            const int64_t N = Run.N;
            const int Shift = Run.Shift;
            for (int64_t K = 0; K < Run.Steps; ++K) {
                T += N;
                Each(T >> Shift);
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
            Each(numeric::PixelRoundNear(P));
        }
        Count -= Plain;
    }
}

}  // namespace pendril
