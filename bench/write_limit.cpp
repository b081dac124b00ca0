// SPDX-License-Identifier: MIT
// Finding a primitive's distinct pixels: draw it alone, scan the area it can
// reach, record the changed pixels as runs, then put the background back.
#include "write_limit.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "pendril/pendril_unit.h"
#include "unit_engine.h"

namespace pendril::bench {

TWriteLimit::TWriteLimit(const TWorkload& W) : FWidth(W.Width), FHeight(W.Height)
{
    TPendril S(TRowOrder::TopDown);
    PrepareUnitSurface(S, W);
    const std::vector<uint32_t> Clear(size_t(W.Width), ClearPixel);
    const auto ValueIndex = [this](uint32_t V) {
        const auto It = std::find(FValues.begin(), FValues.end(), V);
        if (It != FValues.end()) return uint16_t(It - FValues.begin());
        FValues.push_back(V);
        return uint16_t(FValues.size() - 1);
    };

    for (size_t Index = 0; Index < W.PrimitiveCount(); ++Index) {
        DrawUnitPrimitive(S, W, Index);
        const TBox Box = PrimitiveBox(W, Index);
        for (int32_t Y = Box.Top; Y < Box.Bottom; ++Y) {
            uint32_t* Row = S.ScanLine(Y);
            if (W.Kind == TWorkloadKind::Tester) {
                // The redraw clears the whole row first; the runs that follow
                // overwrite it, as the grid and the line do.
                FRuns.push_back({uint32_t(Y) * uint32_t(W.Width), uint16_t(W.Width), ValueIndex(ClearPixel)});
                FDistinctPixels += uint64_t(W.Width);
            }
            if (std::memcmp(Row + Box.Left, Clear.data(), sizeof(uint32_t) * size_t(Box.Right - Box.Left)) == 0)
                continue;
            for (int32_t X = Box.Left; X < Box.Right;) {
                if (Row[X] == ClearPixel) {
                    ++X;
                    continue;
                }
                const int32_t Start = X;
                const uint32_t V = Row[X];
                while (X < Box.Right && Row[X] == V) ++X;
                FRuns.push_back({uint32_t(Y) * uint32_t(W.Width) + uint32_t(Start), uint16_t(X - Start), ValueIndex(V)});
                if (W.Kind != TWorkloadKind::Tester) FDistinctPixels += uint64_t(X - Start);
            }
            std::fill(Row + Box.Left, Row + Box.Right, ClearPixel);
        }
    }

    // Each loop's best of several passes over all the runs, the loops taking
    // turns so that a burst of load on the machine hits them alike.
    const std::vector<TStoreLoop> Loops = AvailableStoreLoops();
    std::vector<double> Best(Loops.size(), 1e300);
    std::vector<uint32_t> Pixels(size_t(W.Width) * size_t(W.Height), ClearPixel);
    const size_t Passes = std::clamp<size_t>(size_t(4e7 / double(FDistinctPixels + 1)), 3, 50);
    for (size_t Pass = 0; Pass < Passes; ++Pass)
        for (size_t K = 0; K < Loops.size(); ++K) {
            const auto Start = std::chrono::steady_clock::now();
            Loops[K].Loop(FRuns.data(), FRuns.size(), FValues.data(), Pixels.data());
            const std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
            Best[K] = std::min(Best[K], Took.count());
        }
    FLoop = Loops[size_t(std::min_element(Best.begin(), Best.end()) - Best.begin())];
}

void TWriteLimit::Draw(uint32_t* Pixels) const
{
    FLoop.Loop(FRuns.data(), FRuns.size(), FValues.data(), Pixels);
}

}  // namespace pendril::bench
