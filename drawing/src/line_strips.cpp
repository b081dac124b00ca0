// SPDX-License-Identifier: MIT
// Row runs on clip rectangles wider than the runs' 16-bit lanes.
#include "line_strips.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <utility>

#include "line_runs.h"
#include "numeric.h"

namespace pendril {

namespace {

// Takes the walk's batches as TLineRuns does, with the same preconditions,
// for a pen of Width 2 to 15. A stamp is narrower than a strip, so it reaches
// one strip or two neighbours, and each strip gets the positions that reach
// it. x is monotone, so those are consecutive in the walk, and once the walk
// has left a strip it never returns: two strips are live at most, the one
// left behind is finished when a third is reached. Every stamp stores one
// value, so where strips meet the order of their writes does not matter.
class TStripedLineRuns {
public:
    TStripedLineRuns(int Width, const TRunWriter& Out, const std::array<uint16_t, 16>& Mask, int Dir)
        : FWidth(Width),
          FOffset((Width - 1) / 2),
          FOut(Out),
          FMask(Mask),
          FDir(Dir),
          FLastStrip((int64_t(Out.Clip.Right) - Out.Clip.Left - 1) / Columns)
    {
    }

    // A batch whose stamps all lie within one strip goes to it whole; x is
    // monotone, so its first and last stamps tell. A batch spans far fewer
    // columns than a strip, so otherwise it meets two neighbours, and each
    // gets the part of the batch that reaches it.
    void VisitBatch(const TPositionBatch& B)
    {
        if (B.Count == 0) return;
        const size_t End = size_t(B.Count - 1);
        const int64_t Lo = StripOf(std::min(B.X[0], B.X[End]) - FOffset);
        const int64_t Hi = StripOf(std::max(B.X[0], B.X[End]) - FOffset + FWidth - 1);
        if (Lo == Hi) {
            Strip(Lo).VisitBatch(B);
            return;
        }
        for (int64_t S = Lo; S <= Hi; ++S) {
            TPositionBatch Part;
            for (size_t K = 0; K <= End; ++K)
                if (StripOf(B.X[K] - FOffset) <= S && S <= StripOf(B.X[K] - FOffset + FWidth - 1)) {
                    Part.X[size_t(Part.Count)] = B.X[K];
                    Part.Y[size_t(Part.Count)] = B.Y[K];
                    ++Part.Count;
                }
            if (Part.Count > 0) Strip(S).VisitBatch(Part);
        }
    }

    void Finish()
    {
        for (auto& Runs : FRuns)
            if (Runs) Runs->Finish();
    }

    void FinishWith(const TPositionBatch& B)
    {
        VisitBatch(B);
        Finish();
    }

private:
    static constexpr int64_t Columns = numeric::MaxLaneColumns;

    // The strip that holds Column, or the nearer outer one.
    int64_t StripOf(int64_t Column) const
    {
        return Column < FOut.Clip.Left ? 0 : std::min((Column - FOut.Clip.Left) / Columns, FLastStrip);
    }

    // The runs of strip S, in slot S mod 2: the strip that held the slot
    // before lies two strips back, behind the walk, and is finished first.
    TAnyLineRuns& Strip(int64_t S)
    {
        const size_t Slot = size_t(S & 1);
        if (FStrip[Slot] != S) {
            if (FRuns[Slot]) FRuns[Slot]->Finish();
            FRuns[Slot].reset();
            TRunWriter& Out = FWriters[Slot];
            Out = FOut;
            Out.Clip.Left = int32_t(FOut.Clip.Left + S * Columns);
            Out.Clip.Right = int32_t(std::min<int64_t>(FOut.Clip.Left + (S + 1) * Columns, FOut.Clip.Right));
            FRuns[Slot].emplace(FWidth, Out, FMask, FDir);
            FStrip[Slot] = S;
        }
        return *FRuns[Slot];
    }

    const int FWidth, FOffset;
    const TRunWriter& FOut;
    const std::array<uint16_t, 16>& FMask;
    const int FDir;
    const int64_t FLastStrip;
    std::array<int64_t, 2> FStrip{-1, -1};  // the strip each slot serves
    std::array<TRunWriter, 2> FWriters{};    // each slot's strip, which its runs refer to
    std::array<std::optional<TAnyLineRuns>, 2> FRuns;
};

}  // namespace

void WalkInStrips(int Width, const TPositionWalk& Positions, bool Gaps, const TRunWriter& Out,
                  const std::array<uint16_t, 16>& Mask, int Dir)
{
    TStripedLineRuns Runs(Width, Out, Mask, Dir);
    Positions.RunInto</*WholeAxis=*/false>(Runs, Gaps);
}

}  // namespace pendril
