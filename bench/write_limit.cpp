// SPDX-License-Identifier: MIT
// Finding a primitive's distinct pixels: draw it alone, scan the area it can
// reach, record the changed pixels as runs, then put the background back.
#include "write_limit.h"

#include <algorithm>
#include <cstring>

#include "pendril/pendril_unit.h"
#include "unit_engine.h"

namespace pendril::bench {

namespace {

// How far a primitive's pixels can lie outside the box of its points: the
// pen's half width and an arrow head's half width, with room to spare.
constexpr int32_t Reach = 64;

struct TBox {
    int32_t Left, Top, Right, Bottom;  // Right, Bottom exclusive
};

TBox PrimitiveBox(const TWorkload& W, size_t Index)
{
    if (W.Kind == TWorkloadKind::Tester) return {0, 0, W.Width, W.Height};
    int64_t L, T, R, B;
    if (W.Kind == TWorkloadKind::Lines) {
        const TLineCase& C = W.Lines[Index];
        L = std::min(C.X1, C.X2);
        R = std::max(C.X1, C.X2);
        T = std::min(C.Y1, C.Y2);
        B = std::max(C.Y1, C.Y2);
    } else {
        const TPolygonCase& P = W.Polygons[Index];
        L = T = INT32_MAX;
        R = B = INT32_MIN;
        for (uint32_t K = P.First; K < P.First + P.Count; ++K) {
            L = std::min<int64_t>(L, W.Points[K].X);
            R = std::max<int64_t>(R, W.Points[K].X);
            T = std::min<int64_t>(T, W.Points[K].Y);
            B = std::max<int64_t>(B, W.Points[K].Y);
        }
    }
    return {int32_t(std::max<int64_t>(L - Reach, 0)), int32_t(std::max<int64_t>(T - Reach, 0)),
            int32_t(std::min<int64_t>(R + Reach + 1, W.Width)), int32_t(std::min<int64_t>(B + Reach + 1, W.Height))};
}

}  // namespace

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
                FRuns.push_back({0, uint16_t(Y), uint16_t(W.Width), ValueIndex(ClearPixel)});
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
                FRuns.push_back({uint16_t(Start), uint16_t(Y), uint16_t(X - Start), ValueIndex(V)});
                if (W.Kind != TWorkloadKind::Tester) FDistinctPixels += uint64_t(X - Start);
            }
            std::fill(Row + Box.Left, Row + Box.Right, ClearPixel);
        }
    }
}

void TWriteLimit::Draw(uint32_t* Pixels) const
{
    const uint32_t* Values = FValues.data();
    const size_t Stride = size_t(FWidth);
    for (const TPixelRun& R : FRuns) std::fill_n(Pixels + R.Y * Stride + R.X, R.Length, Values[R.ValueIndex]);
}

}  // namespace pendril::bench
