// SPDX-License-Identifier: MIT
// A line's stamps gathered into one run per row. Every stamp of a line stores
// the same value, so the line's pixels are the union of its stamps, written
// in any order; TLineRuns writes each row's union once instead of stamping
// overlapping pixels again and again.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "line_rows.h"
#include "numeric.h"
#include "pen_disc.h"
#include "run_writer.h"

namespace pendril {

// Whether TLineRuns can serve a clip rectangle: its columns, with a pen's
// reach on either side, must fit the 16-bit lanes.
inline bool LineRunsFit(const TRect& Clip) { return int64_t(Clip.Right) - Clip.Left <= numeric::MaxLaneColumns; }

// Takes the walk's positions 1 .. N in order, for a pen of Width 2 to 15.
// Preconditions, which the walk meets for every position whose stamp reaches
// the surface (a walk whose extent fits 16 bits, after its exact start): both
// coordinates are monotone and move by at most one per position. Then two
// stamps of one dash always overlap or touch on every row they share, so a
// dash's pixels on a row form one interval: the window keeps each row's
// leftmost and rightmost column, and a row is written once no later stamp can
// reach it (the walk has moved past it) or when the dash ends.
//
// Rows are taken in walk order, Dir being the direction in which y moves
// (down when it does not move). Walking up, the stamp's r-th row in walk
// order is its pen row Width - 1 - r, which the disc's top-bottom symmetry
// makes the same run as pen row r. Columns are stored as 16-bit offsets from
// Origin, so that one stamp widens its rows with a few vector operations.
template <int Width>
class TLineRuns {
public:
    TLineRuns(const TRunWriter& Out, [[maybe_unused]] const std::array<uint16_t, 16>& Mask, int Dir)
        : FOut(Out), FDir(Dir), FRows(Out, Dir), FOrigin(int64_t(Out.Clip.Left) - numeric::LaneMargin - INT16_MIN)
    {
        for (int R = 0; R < Width; ++R) {
            assert(Lanes.Lo[size_t(R)] == std::countr_zero(Mask[size_t(R)]));
            assert(Lanes.Hi[size_t(R)] == std::bit_width(Mask[size_t(R)]));
        }
        FXLo = int64_t(Out.Clip.Left) - (Width - 1 - Offset);
        FXHi = int64_t(Out.Clip.Right) - 1 + Offset;
        FYLo = int64_t(Out.Clip.Top) - (Width - 1 - Offset);
        FYHi = int64_t(Out.Clip.Bottom) - 1 + Offset;
        FFirstRow = Dir > 0 ? -Offset : Width - 1 - Offset;
        FLeft.fill(Empty);
        FRight.fill(Clear);
    }

    // The next positions of the walk, none with a gap: their row unions
    // formed row by row (line_rows.h) where they move by at most one, else
    // stamp by stamp. Either way a stretch ends where the other begins.
    void VisitBatch(const TPositionBatch& B)
    {
        if (TLineRows<Width>::Takes(B)) {
            FinishWindow();
            ForgetStep();
            FRows.VisitBatch(B);
        } else {
            FRows.Finish();
            for (size_t K = 0; K < size_t(B.Count); ++K) Visit(B.X[K], B.Y[K], true);
        }
    }

    // One position of the walk; Stamped: its pattern step is drawn.
    void Visit(int64_t X, int64_t Y, bool Stamped)
    {
        CheckStep(X, Y);
        if (!Stamped || !Reaches(X, Y)) {
            FinishWindow();
            return;
        }
        Take(X, Y);
    }

    void Finish()
    {
        FinishWindow();
        FRows.Finish();
    }

private:
    void FinishWindow()
    {
        if (FHeld) StampSegment();
        if (FActive) EndDash();
    }

    bool Reaches(int64_t X, int64_t Y) const { return X >= FXLo && X <= FXHi && Y >= FYLo && Y <= FYHi; }

#ifdef NDEBUG
    void CheckStep(int64_t, int64_t) {}
    void ForgetStep() {}
#else
    // Positions taken elsewhere break the sequence CheckStep sees.
    void ForgetStep() { FPrevReached = false; }
    // The preconditions, for each position after one that also reaches the
    // clip rectangle: at most one column and one row from it, y never against
    // FDir, x always the same way.
    void CheckStep(int64_t X, int64_t Y)
    {
        const bool Reached = Reaches(X, Y);
        if (Reached && FPrevReached) {
            assert(X - FPrevX >= -1 && X - FPrevX <= 1);
            assert((Y - FPrevY) * FDir >= 0 && (Y - FPrevY) * FDir <= 1);
            if (FXDir == 0) FXDir = int(X - FPrevX);
            assert((X - FPrevX) * FXDir >= 0);
        }
        FPrevX = X;
        FPrevY = Y;
        FPrevReached = Reached;
    }
    int64_t FPrevX = 0, FPrevY = 0;
    bool FPrevReached = false;
    int FXDir = 0;
#endif

    // A stamped position whose stamp reaches the clip rectangle. Consecutive
    // positions on one row, a column apart, are held as one segment: their
    // stamps' union on pen row r is the first position's left end of r to
    // the last one's right end, since neighbouring stamps touch.
    void Take(int64_t X, int64_t Y)
    {
        if (FHeld) {
            if (Y == FSegY && (X == FSegHi + 1 || X == FSegLo - 1)) {
                FSegLo = std::min(FSegLo, X);
                FSegHi = std::max(FSegHi, X);
                return;
            }
            StampSegment();
        }
        FHeld = true;
        FSegLo = FSegHi = X;
        FSegY = Y;
    }

    static constexpr int Offset = (Width - 1) / 2;
    // Whole vectors of 16-bit lanes, at least one more than the pen's rows.
    static constexpr int LaneCount = Width < 8 ? 8 : 16;
    static constexpr int16_t Empty = INT16_MAX;  // Left of a row with no run
    static constexpr int16_t Clear = INT16_MIN;  // Right of a row with no run
    static_assert(Width < LaneCount);
    static constexpr int DoneCapacity = 64;

    // The window is circular: lane (FPhase + r) mod LaneCount holds row
    // FRow + Dir * r. A stamp at phase P meets lane (P + r) mod LaneCount as
    // its row r, taken from these tables of rows 0 .. 2 LaneCount - 1 at
    // LaneCount - P, row r + LaneCount being row r again. Per row r: the pen
    // row's columns, and floors and ceilings that leave rows beyond the pen
    // as they are and clear row LaneCount - 1, the lane just written.
    struct TLanes {
        std::array<int16_t, 2 * LaneCount> Lo{}, Hi{}, LoFloor{}, HiCeil{}, LoClear{}, HiClear{};
    };
    static constexpr TLanes MakeLanes()
    {
        TLanes T;
        for (int J = 0; J < 2 * LaneCount; ++J) {
            const int R = J % LaneCount;
            const bool Pen = R < Width;
            const bool Cleared = R == LaneCount - 1;  // never a pen row: Width < LaneCount
            const size_t I = size_t(J);
            T.Lo[I] = Pen ? DiscRow(Width, R)[0] : int16_t(0);
            T.Hi[I] = Pen ? DiscRow(Width, R)[1] : int16_t(0);
            T.LoFloor[I] = Pen ? Clear : Empty;
            T.HiCeil[I] = Pen ? Empty : Clear;
            T.LoClear[I] = Cleared ? Empty : Clear;
            T.HiClear[I] = Cleared ? Clear : Empty;
        }
        return T;
    }
    static constexpr TLanes Lanes = MakeLanes();

    // The left (Left) or right ends of one stamp's rows, widened for a stamp
    // whose left column is X, at phase P: a fixed trip count of whole vectors,
    // so compilers turn it into vector additions, minima and maxima. The
    // window's lanes are loaded from where the previous stamp stored them,
    // whole, never overlapping a store only in part. A pen row's left end is
    // min(L, X + Lo); beyond the pen the floor of Empty makes the minimum L,
    // and in the cleared lane the final maximum gives Empty (the right ends
    // alike, mirrored). A sum that wraps appears only in lanes whose floor or
    // ceiling replaces it.
    using TWindow = std::array<int16_t, LaneCount>;
    template <bool Left>
    static TWindow Widened(TWindow W, int16_t X, int P)
    {
        const auto Outward = [](int16_t A, int16_t B) { return Left ? std::min(A, B) : std::max(A, B); };
        const auto Inward = [](int16_t A, int16_t B) { return Left ? std::max(A, B) : std::min(A, B); };
        const auto& Pen = Left ? Lanes.Lo : Lanes.Hi;
        const auto& Bound = Left ? Lanes.LoFloor : Lanes.HiCeil;
        const auto& Cleared = Left ? Lanes.LoClear : Lanes.HiClear;
        const size_t At = size_t(LaneCount - P);
        for (size_t I = 0; I < LaneCount; ++I)
            W[I] = Inward(Outward(W[I], Inward(int16_t(X + Pen[At + I]), Bound[At + I])), Cleared[At + I]);
        return W;
    }

    // The held segment's stamps, columns FSegLo .. FSegHi on row FSegY, all
    // within the reach of the clip rectangle.
    void StampSegment()
    {
        FHeld = false;
        const int64_t First = FSegY + FFirstRow;  // the stamps' first row in walk order
        if (FActive && First != FRow) {
            // Positions move by at most one row (CheckStep), so a segment
            // starts on the dash's last row or the next.
            if (First == FRow + FDir) {  // the row FRow is behind the walk from now on
                if (FDoneCount == 0) FDoneFirst = FRow;
                FDoneLeft[size_t(FDoneCount)] = FLeft[size_t(FPhase)];
                FDoneRight[size_t(FDoneCount)] = FRight[size_t(FPhase)];
                if (++FDoneCount == DoneCapacity) WriteDone();
                FPhase = (FPhase + 1) % LaneCount;
                FRow = First;
            } else {  // never, while the preconditions hold; restarting would stay exact
                assert(!"a segment out of the walk's row order");
                EndDash();
            }
        }
        if (!FActive) {
            FActive = true;
            FRow = First;
        }
        FLeft = Widened<true>(FLeft, int16_t(FSegLo - Offset - FOrigin), FPhase);
        FRight = Widened<false>(FRight, int16_t(FSegHi - Offset - FOrigin), FPhase);
    }

    void WriteRow(int16_t L, int16_t R, int64_t Row) const
    {
        if (L < R) FOut.Fill(Row, FOrigin + L, FOrigin + R);
    }

    // The rows behind the walk, consecutive from FDoneFirst on: the visible
    // ones among them are found once.
    void WriteDone()
    {
        const int64_t Count = FDoneCount;
        FDoneCount = 0;
        // Rows FDoneFirst + FDir * K with Top <= row < Bottom.
        const int64_t KLo = FDir > 0 ? FOut.Clip.Top - FDoneFirst : FDoneFirst - (FOut.Clip.Bottom - 1);
        const int64_t KHi = FDir > 0 ? FOut.Clip.Bottom - 1 - FDoneFirst : FDoneFirst - FOut.Clip.Top;
        const int64_t First = std::max<int64_t>(KLo, 0);
        const int64_t Last = std::min<int64_t>(KHi, Count - 1);
        for (int64_t K = First; K <= Last; ++K) {
            const int16_t L = FDoneLeft[size_t(K)];
            const int16_t R = FDoneRight[size_t(K)];
            if (L < R) FOut.FillRow(FOut.Row(FDoneFirst + FDir * K), FOrigin + L, FOrigin + R);
        }
    }

    // A gap or the surface's edge: the next stamped position may lie apart
    // from this dash on a shared row, so its rows are written now. Rows FRow
    // onwards are the last stamp's, Width of them.
    void EndDash()
    {
        WriteDone();
        for (int K = 0; K < Width; ++K) {
            const size_t Lane = size_t((FPhase + K) % LaneCount);
            WriteRow(FLeft[Lane], FRight[Lane], FRow + FDir * K);
        }
        FLeft.fill(Empty);
        FRight.fill(Clear);
        FActive = false;
    }

    const TRunWriter& FOut;
    const int FDir;
    TLineRows<Width> FRows;
    const int64_t FOrigin;  // column of offset 0; see numeric::MaxLaneColumns
    int64_t FXLo, FXHi, FYLo, FYHi;  // positions whose stamp reaches the clip rectangle
    int64_t FFirstRow;
    bool FActive = false;  // a dash has rows in the window
    int FPhase = 0;        // lane of row FRow
    int64_t FRow = 0;      // the first row, in walk order, of the dash's last stamp
    bool FHeld = false;    // a segment is held, not yet in the window
    int64_t FSegLo = 0, FSegHi = 0, FSegY = 0;
    int FDoneCount = 0;  // rows behind the walk, not yet written; written when DoneCapacity are
    int64_t FDoneFirst = 0;
    std::array<int16_t, DoneCapacity> FDoneLeft, FDoneRight;
    alignas(32) TWindow FLeft;
    alignas(32) TWindow FRight;
};

}  // namespace pendril
