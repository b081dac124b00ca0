// SPDX-License-Identifier: MIT
// The row unions of a stretch of stamped positions without gaps, computed
// row by row instead of stamp by stamp. Positions on one row of the walk (a
// "position row") span the columns Lo .. Hi; the pixels the stretch gives an
// output row are the interval from the least Lo + pen row's left end to the
// greatest Hi + pen row's right end over the W position rows whose stamps
// reach it. The walk records each position row's two ends with two stores
// and no branch; the unions of a batch's finished rows are then formed a
// vector of rows at a time and each is stored once.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>

#include "lanes.h"
#include "numeric.h"
#include "pen_disc.h"
#include "position_batch.h"
#include "run_writer.h"

namespace pendril {

// Eight 16-bit lanes: SSE2's on x86, else the plain ones.
#if defined(__SSE2__)
using TUnionLanes = lanes::sse2::TI16;
#else
using TUnionLanes = lanes::TPlain<int16_t, 8>;
#endif

// The row unions of eight output rows, clipped: L[I] is the least of
// Lo[I - P] + the pen row P's left end over P = 0 .. Width - 1, at least
// ClipLo, and R[I] the greatest of Hi[I - P] + its right end, at most ClipHi.
// On any eight 16-bit lanes I16 (sums wrap alike; the callers' never do).
template <int Width, typename I16>
void RowUnions(const int16_t* Lo, const int16_t* Hi, int16_t* L, int16_t* R, int16_t ClipLo, int16_t ClipHi)
{
    constexpr auto PenLo = [] {
        std::array<int16_t, Width> Out{};
        for (int P = 0; P < Width; ++P) Out[size_t(P)] = DiscRow(Width, P)[0];
        return Out;
    }();
    constexpr auto PenHi = [] {
        std::array<int16_t, Width> Out{};
        for (int P = 0; P < Width; ++P) Out[size_t(P)] = DiscRow(Width, P)[1];
        return Out;
    }();
    static_assert(I16::Lanes == 8);
    I16 VL = I16::Load(Lo) + I16::Splat(PenLo[0]);
    I16 VR = I16::Load(Hi) + I16::Splat(PenHi[0]);
    for (size_t P = 1; P < size_t(Width); ++P) {
        VL = Min(VL, I16::Load(Lo - P) + I16::Splat(PenLo[P]));
        VR = Max(VR, I16::Load(Hi - P) + I16::Splat(PenHi[P]));
    }
    Max(VL, I16::Splat(ClipLo)).Store(L);
    Min(VR, I16::Splat(ClipHi)).Store(R);
}

// Takes batches of a walk's consecutive positions for a pen of Width 2 to
// 15, Dir being the direction in which y moves (down when it does not move);
// serves clip rectangles at most MaxLaneColumns wide. Positions are walk-ordered:
// both coordinates monotone, moving by at most one per position, which holds
// for every position within ExactSingleWhole of the origin (Takes). Rows are
// indexed in walk order from a base that moves with the walk; walking up, a
// stamp's r-th row in walk order is its pen row Width - 1 - r, the same run
// as pen row r by the disc's symmetry.
//
// Columns are 16-bit offsets from Origin = Clip.Left - Width - INT16_MIN.
// A position's column is held within one column beyond the reach of the clip
// rectangle on either side (a stamp that does not reach it still does not;
// the row's interval changes only outside the clip rectangle), so every
// offset plus a pen row's end lies within INT16_MIN .. INT16_MIN + ClipWidth
// + 2 Width, which fits while ClipWidth <= 65535 - 2 Width (MaxLaneColumns at
// width 15). Rows with no position hold the offsets NoLo and NoHi: plus a pen
// row's end they lie beyond the clip rectangle's right and left edge, so
// where they win the minimum or the maximum the row is invisible either way.
template <int Width>
class TLineRows {
public:
    TLineRows(const TRunWriter& Out, int Dir)
        : FOut(Out), FDir(Dir), FOrigin(int64_t(Out.Clip.Left) - Width - INT16_MIN)
    {
        static_assert(Width >= 2 && Width <= numeric::MaxPenWidth);
        FLo.fill(NoLo);
        FHi.fill(NoHi);
    }

    // Whether a batch's positions all lie where they move by at most one:
    // coordinates are monotone, so its ends decide.
    static bool Takes(const TPositionBatch& B)
    {
        const auto Exact = [](int64_t V) { return std::llabs(V) <= numeric::ExactSingleWhole; };
        const size_t Last = size_t(B.Count - 1);
        return B.Count > 0 && Exact(B.X[0]) && Exact(B.Y[0]) && Exact(B.X[Last]) && Exact(B.Y[Last]);
    }

    // The next positions of the walk (Takes(B)), following the last batch's.
    // A batch's rows are written when the next batch comes or at Finish, so
    // that a stretch of one batch, as short lines are, is written at once.
    void VisitBatch(const TPositionBatch& B)
    {
        const size_t Count = size_t(B.Count);
        if (!FStarted) {
            FStarted = true;
            FBaseY = B.Y[0];
            FNextOut = Pad;
            FRowOf = Pad - 1;
            FLastX = B.X[0];
        } else {
            EmitFinalRows();
        }
        // x moves one way throughout; until it has moved, each row's first
        // and last column are equal.
        if (FXDir == 0) {
            const int64_t Moved = B.X[Count - 1] - FLastX;
            FXDir = Moved > 0 ? 1 : Moved < 0 ? -1 : 0;
        }
        FLastX = B.X[Count - 1];
        if (!ReachesColumns(B.X[0]) || !ReachesColumns(B.X[Count - 1]))
            Record<true>(B);
        else
            Record<false>(B);
    }

    // The rest of the stretch's rows; a later batch starts a new stretch.
    void Finish()
    {
        if (!FStarted) return;
        std::fill_n(FLo.begin() + (FRowOf + 1), Width - 1, NoLo);
        std::fill_n(FHi.begin() + (FRowOf + 1), Width - 1, NoHi);
        Emit(FNextOut, FRowOf + Width);
        // The next stretch begins at Pad; the rows before it must be empty.
        std::fill_n(FLo.begin() + (Pad - (Width - 1)), Width - 1, NoLo);
        std::fill_n(FHi.begin() + (Pad - (Width - 1)), Width - 1, NoHi);
        FStarted = false;
        FXDir = 0;
    }

private:
    // Writes the output rows before the last position row's, which later
    // positions cannot reach, and moves the last Width position rows to the
    // front, making room for the next batch.
    void EmitFinalRows()
    {
        Emit(FNextOut, FRowOf);
        const int64_t Shift = FRowOf - Pad;
        if (Shift > 0) {
            std::copy_n(FLo.begin() + (FRowOf - (Width - 1)), Width, FLo.begin() + (Pad - (Width - 1)));
            std::copy_n(FHi.begin() + (FRowOf - (Width - 1)), Width, FHi.begin() + (Pad - (Width - 1)));
            FBaseY += FDir * Shift;
            FRowOf = Pad;
            FNextOut = Pad;
        }
    }

    static constexpr int Offset = (Width - 1) / 2;
    // Vector of rows formed at once.
    static constexpr int Lanes = 8;
    // Index of the first position row; output row U takes position rows
    // U - (Width - 1) .. U, so rows before it are read back to Width - 1
    // before it.
    static constexpr int64_t Pad = 16;
    static_assert(Pad >= Width - 1);
    // Rows a batch can add, the rows Finish reads beyond them, a vector's
    // overhang and the slot that takes the stores that change nothing.
    static constexpr int64_t Trash = Pad + TPositionBatch::Capacity + Width + Lanes;
    static constexpr size_t Slots = size_t(Trash + 1);
    static constexpr int16_t NoLo = int16_t(INT16_MAX - Width);
    static constexpr int16_t NoHi = INT16_MIN;

    // Whether a stamp at column X can reach the clip rectangle's columns.
    bool ReachesColumns(int64_t X) const
    {
        return X >= int64_t(FOut.Clip.Left) - (Width - 1 - Offset) && X <= int64_t(FOut.Clip.Right) - 1 + Offset;
    }

    // Each position's column into its row's first-seen end (the row's left
    // end while x moves right) and into its last end. A position on the row
    // of the one before it writes its first end into the trash slot.
    template <bool Clamp>
    void Record(const TPositionBatch& B)
    {
        int16_t* const First = FXDir >= 0 ? FLo.data() : FHi.data();
        int16_t* const Last = FXDir >= 0 ? FHi.data() : FLo.data();
        const int64_t XLo = int64_t(FOut.Clip.Left) - (Width - 1 - Offset) - 1;
        const int64_t XHi = int64_t(FOut.Clip.Right) + Offset;
        const int64_t Base = Pad - FDir * FBaseY;
        const int64_t RowDir = FDir;
        const int64_t Column0 = Offset + FOrigin;
        int64_t Prev = FRowOf;
        for (size_t K = 0, Count = size_t(B.Count); K < Count; ++K) {
            const int64_t X = Clamp ? std::clamp(B.X[K], XLo, XHi) : B.X[K];
            const int64_t Row = Base + RowDir * B.Y[K];
            const int16_t Column = int16_t(X - Column0);
            assert(Row == Prev || Row == Prev + 1);
            Last[Row] = Column;
            First[Row != Prev ? Row : Trash] = Column;
            Prev = Row;
        }
        FRowOf = Prev;
    }

    // Output rows From .. To - 1 (walk order), the visible ones. Out of line
    // (docs/benchmarks.md, code placement).
    [[gnu::noinline]] void Emit(int64_t From, int64_t To)
    {
        // Output row U is the surface's row FBaseY + FirstRow + Dir (U - Pad).
        const int64_t FirstRow = FBaseY + (FDir > 0 ? -Offset : Width - 1 - Offset) - FDir * Pad;
        const int64_t Top = FOut.Clip.Top, Bottom = FOut.Clip.Bottom;
        const int64_t ULo = FDir > 0 ? Top - FirstRow : FirstRow - (Bottom - 1);
        const int64_t UHi = FDir > 0 ? Bottom - FirstRow : FirstRow - Top + 1;
        const int64_t Begin = std::max(From, ULo), End = std::min(To, UHi);
        if (Begin >= End) return;
        const int16_t ClipLo = int16_t(FOut.Clip.Left - FOrigin);
        const int16_t ClipHi = int16_t(FOut.Clip.Right - FOrigin);
        // The row's address as a number, so that stepping past the last
        // row forms no pointer.
        uintptr_t Row = reinterpret_cast<uintptr_t>(FOut.Row(FirstRow + FDir * Begin));
        const uintptr_t Step = uintptr_t(intptr_t(FDir) * FOut.RowBytes());
        // Copies the pixel stores cannot change, so that they stay in
        // registers (the value's vector is built once, not per row).
        const uint32_t Value = FOut.Value;
        const int64_t Origin = FOrigin;
        for (int64_t U = Begin; U < End; U += Lanes) {
            std::array<int16_t, Lanes> L, R;
            Unions(U, L, R, ClipLo, ClipHi);
            const int64_t N = std::min<int64_t>(Lanes, End - U);
            for (int64_t I = 0; I < N; ++I, Row += Step) {
                const int16_t A = L[size_t(I)], B = R[size_t(I)];
                if (A < B) TRunWriter::Store(reinterpret_cast<uint32_t*>(Row) + (Origin + A), size_t(B - A), Value);
            }
        }
    }

    void Unions(int64_t U, std::array<int16_t, Lanes>& L, std::array<int16_t, Lanes>& R, int16_t ClipLo,
                int16_t ClipHi) const
    {
        RowUnions<Width, TUnionLanes>(FLo.data() + U, FHi.data() + U, L.data(), R.data(), ClipLo, ClipHi);
    }

    const TRunWriter& FOut;
    const int FDir;
    const int64_t FOrigin;  // column of offset 0
    bool FStarted = false;
    int FXDir = 0;
    int64_t FLastX = 0;
    int64_t FBaseY = 0;    // the row of position row Pad
    int64_t FRowOf = 0;    // the last position's row index
    int64_t FNextOut = 0;  // the first output row not yet written
    alignas(32) std::array<int16_t, Slots> FLo;
    alignas(32) std::array<int16_t, Slots> FHi;
};

}  // namespace pendril
