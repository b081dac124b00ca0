// SPDX-License-Identifier: MIT
#include "SunkenFrame.h"

#include <algorithm>

namespace tester {

namespace {

// The run that a horizontal or vertical line from (X1, Y1) to (X2, Y2) covers:
// its start pixel, not its end pixel.
TFrameRun CoveredRun(pendril::TColor Color, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    TFrameRun Run{Color, X1, Y1, X1, Y1};
    if (X1 == X2 && Y1 == Y2) return {Color, 0, 0, -1, -1};
    if (Y1 == Y2) {
        const int32_t Last = X2 > X1 ? X2 - 1 : X2 + 1;
        Run.Left = std::min(X1, Last);
        Run.Right = std::max(X1, Last);
    } else {
        const int32_t Last = Y2 > Y1 ? Y2 - 1 : Y2 + 1;
        Run.Top = std::min(Y1, Last);
        Run.Bottom = std::max(Y1, Last);
    }
    return Run;
}

}  // namespace

std::array<TFrameRun, 8> SunkenFrameRuns(int32_t Left, int32_t Top, int32_t Width, int32_t Height)
{
    // Unsigned arithmetic wraps where signed would overflow; the cast to
    // 16 bits then takes the value modulo 65536.
    const auto Edge = [](uint32_t Value) -> int32_t { return static_cast<uint16_t>(Value); };
    const auto L = static_cast<uint32_t>(Left);
    const auto T = static_cast<uint32_t>(Top);
    const int32_t Lf = Edge(L - 2);
    const int32_t Tf = Edge(T - 2);
    const int32_t Rf = Edge(L + static_cast<uint32_t>(Width) + 1);
    const int32_t Bf = Edge(T + static_cast<uint32_t>(Height) + 1);

    std::array<TFrameRun, 8> Runs;
    for (int32_t K = 0; K < 2; ++K) {
        const int32_t RL = Lf + K;
        const int32_t RT = Tf + K;
        const int32_t RR = Rf - K;
        const int32_t RB = Bf - K;
        Runs[4 * K + 0] = CoveredRun(pendril::clBlack, RR, RT, RL, RT);
        Runs[4 * K + 1] = CoveredRun(pendril::clBlack, RL, RT, RL, RB);
        Runs[4 * K + 2] = CoveredRun(pendril::clGray, RL, RB, RR, RB);
        Runs[4 * K + 3] = CoveredRun(pendril::clGray, RR, RB, RR, RT);
    }
    return Runs;
}

}  // namespace tester
