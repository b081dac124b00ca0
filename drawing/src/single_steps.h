// SPDX-License-Identifier: MIT
// Steps of the single-precision walk P = P + S (one rounding per addition)
// skipped in closed form: while the positions stay within one binade
// [2^E, 2^(E+1)) of magnitude, where the unit in the last place U is fixed,
// every sum rounds by the same amount, so step k lies at P + k D exactly, D
// being S rounded to a multiple of U. Where that cannot be shown the steps
// are the plain additions.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace pendril {

// How many steps after P add exactly N units U each, U being the unit in
// the last place of P's binade: the steps whose positions P + k N U lie at
// least one U inside P's binade, so that every exact sum P + (k - 1) N U + S
// lies strictly inside it, off the binade's ends, and rounds to a multiple
// of U by the same amount, never a tie. 0 where that cannot be shown: P zero
// or not normal, S with a remainder of exactly U / 2 (ties to even
// alternate with the position's parity), S far beyond U (a step leaves the
// binade). Steps that stick (|S| below U / 2, N = 0) are unbounded:
// UnboundedSteps then. N is set when any steps are. Otherwise the count is
// at most Wanted.
inline constexpr int64_t UnboundedSteps = int64_t{1} << 62;
inline int64_t ClosedUnitSteps(float P, float S, int64_t& N, int64_t Wanted = UnboundedSteps)
{
    const uint32_t Field = (std::bit_cast<uint32_t>(P) >> 23) & 0xFFu;
    if (Field == 0 || Field == 0xFFu) return 0;
    // 1 / U = 2^(150 - Field), a normal double.
    const double InvU = std::bit_cast<double>(uint64_t(1023 + 150 - Field) << 52);
    const double Q = double(S) * InvU;  // exact
    if (!(std::fabs(Q) < 0x1p30)) return 0;
    const int64_t Whole = int64_t(Q);       // toward zero
    const double Rest = Q - double(Whole);  // exact, in (-1, 1)
    if (std::fabs(Rest) == 0.5) return 0;
    N = Whole + (Rest > 0.5) - (Rest < -0.5);
    // |P| / U, a whole number in [2^23, 2^24).
    const int64_t Units = int64_t(std::fabs(double(P)) * InvU);
    constexpr int64_t Low = int64_t{1} << 23, High = int64_t{1} << 24;
    if (N == 0) return Units >= Low + 1 && Units <= High - 1 ? UnboundedSteps : 0;
    const bool Outward = (P > 0) == (N > 0);
    const int64_t Room = Outward ? High - 1 - Units : Units - (Low + 1);
    if (Room <= 0) return 0;
    // min(Wanted, Room / |N|), the division left out when Wanted fits.
    const int64_t Per = N > 0 ? N : -N;
    if (Wanted <= Room && Wanted * Per <= Room) return Wanted;
    return int64_t(uint32_t(Room) / uint32_t(Per));
}

// The unit in the last place of a normal single's binade, 2^(Field - 150),
// as a double.
inline double UnitOfBinade(float P)
{
    const uint32_t Field = (std::bit_cast<uint32_t>(P) >> 23) & 0xFFu;
    return std::bit_cast<double>(uint64_t(Field + 1023 - 150) << 52);
}

// The same run with its step D = N U, S rounded to a multiple of U.
inline int64_t ClosedSteps(float P, float S, double& D)
{
    int64_t N = 0;
    const int64_t Steps = ClosedUnitSteps(P, S, N);
    if (Steps > 0) D = double(N) * UnitOfBinade(P);
    return Steps;
}

// The position Count steps on from Start, exactly as the plain additions
// leave it: closed runs taken at once, plain additions between them, in
// stretches that double while no run can be shown (ties, binade ends), so
// that a walk with no runs costs few tries. Out of line: inlined into the
// line walk it cost the dash loop there registers.
[[gnu::noinline]] inline float SkippedSteps(float Start, float Step, int64_t Count)
{
    constexpr int64_t LongestStretch = 1024;
    float P = Start;
    int64_t Stretch = 1;
    while (Count > 0) {
        double D = 0.0;
        const int64_t Run = std::min(ClosedSteps(P, Step, D), Count);
        if (Run > 0) {
            P = float(double(P) + double(Run) * D);  // exact: a multiple of U within the binade
            Count -= Run;
            Stretch = 1;
        } else {
            Stretch = std::min(2 * Stretch, LongestStretch);
        }
        const int64_t Plain = std::min(Count, Stretch);
        for (int64_t K = 0; K < Plain; ++K) P = P + Step;
        Count -= Plain;
    }
    return P;
}

// X and Y Count steps on. A try costs about as much as a dozen additions,
// and near zero the binades hold few steps each: the first steps, up to
// PlainFirst, are the plain additions.
inline void SkipSteps(float& X, float XS, float& Y, float YS, int64_t Count)
{
    constexpr int64_t PlainFirst = 64;
    const int64_t Plain = std::min(Count, PlainFirst);
    for (int64_t K = 0; K < Plain; ++K) {
        X = X + XS;
        Y = Y + YS;
    }
    if (Count == Plain) return;
    X = SkippedSteps(X, XS, Count - Plain);
    Y = SkippedSteps(Y, YS, Count - Plain);
}

}  // namespace pendril
