// SPDX-License-Identifier: MIT
#include "pixel_counts.h"

#include <algorithm>

#include "cairo_engine.h"
#include "pendril/pendril_unit.h"
#include "unit_engine.h"

namespace pendril::bench {

namespace {

// Cairo leaves the top byte of its RGB24 pixels undefined.
constexpr uint32_t ColourBits = 0x00FFFFFF;

bool Changed(uint32_t Pixel) { return (Pixel & ColourBits) != ClearPixel; }

// Pixels of Box that differ between the two Cairo surfaces.
uint64_t Differing(TCairoEngine& A, TCairoEngine& B, const TBox& Box)
{
    uint64_t Count = 0;
    for (int32_t Y = Box.Top; Y < Box.Bottom; ++Y) {
        const uint32_t* RowA = A.Pixels() + size_t(Y) * A.StridePixels();
        const uint32_t* RowB = B.Pixels() + size_t(Y) * B.StridePixels();
        for (int32_t X = Box.Left; X < Box.Right; ++X) Count += ((RowA[X] ^ RowB[X]) & ColourBits) != 0;
    }
    return Count;
}

// Changed pixels of Box, which then become the background again.
template <typename RowOf>
uint64_t TakeChanged(const TBox& Box, RowOf Row)
{
    uint64_t Count = 0;
    for (int32_t Y = Box.Top; Y < Box.Bottom; ++Y) {
        uint32_t* R = Row(Y);
        for (int32_t X = Box.Left; X < Box.Right; ++X) Count += Changed(R[X]);
        std::fill(R + Box.Left, R + Box.Right, ClearPixel);
    }
    return Count;
}

uint64_t TakeChanged(TCairoEngine& E, const TBox& Box)
{
    E.Flush();
    const uint64_t Count = TakeChanged(Box, [&](int32_t Y) { return E.Pixels() + size_t(Y) * E.StridePixels(); });
    E.Unflush();
    return Count;
}

}  // namespace

TPixelCounts CountPixels(const TWorkload& W)
{
    TPixelCounts Counts;
    TPendril Unit(TRowOrder::TopDown);
    PrepareUnitSurface(Unit, W);
    TCairoEngine Fine(W, CairoDefaultTolerance), Coarse(W, CairoCoarseTolerance);
    uint64_t FineChanged = 0, CoarseChanged = 0;
    Counts.Primitives = std::min(W.PrimitiveCount(), MaxCountedPrimitives);
    for (size_t Index = 0; Index < Counts.Primitives; ++Index) {
        const TBox Box = PrimitiveBox(W, Index);
        DrawUnitPrimitive(Unit, W, Index);
        Fine.DrawPrimitive(Index);
        Coarse.DrawPrimitive(Index);
        Fine.Flush();
        Coarse.Flush();
        Counts.ToleranceDiffers += Differing(Fine, Coarse, Box);
        Counts.Unit += TakeChanged(Box, [&](int32_t Y) { return Unit.ScanLine(Y); });
        FineChanged += TakeChanged(Fine, Box);
        CoarseChanged += TakeChanged(Coarse, Box);
    }
    // The whole workload once more at both tolerances, primitives on top of
    // one another as the timed runs draw them.
    for (size_t Index = 0; Index < W.PrimitiveCount(); ++Index) {
        Fine.DrawPrimitive(Index);
        Coarse.DrawPrimitive(Index);
    }
    Fine.Flush();
    Coarse.Flush();
    Counts.ToleranceDiffers += Differing(Fine, Coarse, {0, 0, W.Width, W.Height});
    const bool Coarser = Counts.ToleranceDiffers == 0;
    Counts.Tolerance = Coarser ? CairoCoarseTolerance : CairoDefaultTolerance;
    Counts.Cairo = Coarser ? CoarseChanged : FineChanged;
    return Counts;
}

}  // namespace pendril::bench
