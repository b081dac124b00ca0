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

#include "run_writer.h"

namespace pendril {

// Whether TLineRuns can serve a clip rectangle: its columns, with a pen's
// reach on either side, must fit the 16-bit lanes.
inline bool LineRunsFit(const TRect& Clip) { return int64_t(Clip.Right) - Clip.Left <= 65500; }

// Takes the walk's positions 1 .. N in order, for a pen of Width 2 to 15.
// Preconditions, which the walk meets for every position whose stamp reaches
// the surface (a walk whose extent fits 16 bits, after its exact start): both
// coordinates are monotone and move by at most one per position. Then two
// stamps of one dash always overlap or touch on every row they share, so a
// dash's pixels on a row form one interval: the window keeps each row's
// leftmost and rightmost column and writes a dash's rows when the dash ends
// or when the rows fall behind the walk.
//
// Rows are held in walk order: slot k is row Base + Dir * k, each dash
// starting at slot 0, where Dir is the
// direction in which y moves (down when it does not move). Walking up, slot
// k + r of a stamp is its pen row Width - 1 - r, which the disc's top-bottom
// symmetry makes the same run as pen row r. Columns are stored as 16-bit
// offsets from Origin, so that one stamp widens its rows with a few vector
// operations.
// The disc's row R for pen width W as columns Lo <= c < Hi: the pixel centres
// within W / 2 of the square's centre, (2c + 1 - W)^2 + (2R + 1 - W)^2 <= W^2
// in whole numbers. The same rule builds FPenMask.
constexpr std::array<int16_t, 2> DiscRow(int W, int R)
{
    int Lo = W, Hi = 0;
    for (int C = 0; C < W; ++C)
        if ((2 * C + 1 - W) * (2 * C + 1 - W) + (2 * R + 1 - W) * (2 * R + 1 - W) <= W * W) {
            Lo = std::min(Lo, C);
            Hi = C + 1;
        }
    return {int16_t(Lo), int16_t(Hi)};
}

template <int Width>
class TLineRuns {
public:
    TLineRuns(const TRunWriter& Out, [[maybe_unused]] const std::array<uint16_t, 16>& Mask, int Dir)
        : FOut(Out), FDir(Dir), FOrigin(int64_t(Out.Clip.Left) - 16 - INT16_MIN)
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
        FRight.fill(-Empty - 1);
    }

    // One position of the walk; Stamped: its pattern step is drawn.
    // Consecutive positions on one row, a column apart, are held as one
    // segment: their stamps' union on pen row r is the first position's left
    // end of r to the last one's right end, since neighbouring stamps touch.
    void Visit(int64_t X, int64_t Y, bool Stamped)
    {
        if (!Stamped || X < FXLo || X > FXHi || Y < FYLo || Y > FYHi) {
            if (FHeld) StampSegment();
            if (FUsed > 0) EndDash();
            return;
        }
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

    void Finish()
    {
        if (FHeld) StampSegment();
        if (FUsed > 0) EndDash();
    }

private:
    static constexpr int Offset = (Width - 1) / 2;
    static constexpr int LaneCount = Width <= 8 ? 8 : 16;  // whole vectors of 16-bit lanes
    static constexpr int16_t Empty = INT16_MAX;            // Left of a row with no run

    // Per lane: the pen row's columns, and for lanes beyond the pen a mask of
    // 0 and the idle values that then take the columns' place.
    struct TLanes {
        std::array<int16_t, LaneCount> Lo{}, Hi{}, Keep{}, LoIdle{}, HiIdle{};
    };
    static constexpr TLanes MakeLanes()
    {
        TLanes T;
        for (int R = 0; R < LaneCount; ++R) {
            const bool Pen = R < Width;
            T.Lo[size_t(R)] = Pen ? DiscRow(Width, R)[0] : int16_t(0);
            T.Hi[size_t(R)] = Pen ? DiscRow(Width, R)[1] : int16_t(0);
            T.Keep[size_t(R)] = Pen ? int16_t(-1) : int16_t(0);
            T.LoIdle[size_t(R)] = Pen ? int16_t(0) : Empty;
            T.HiIdle[size_t(R)] = Pen ? int16_t(0) : int16_t(-Empty - 1);
        }
        return T;
    }
    static constexpr TLanes Lanes = MakeLanes();
    static constexpr int64_t Capacity = 128;

    // The rows of one stamp whose left column is X0, widened: a fixed trip
    // count of whole vectors, lanes beyond the pen made idle (a left of Empty
    // and a right below every column change no row), so compilers turn it into
    // vector additions, masks, minima and maxima. It is kept out of line,
    // where the arrays are known not to overlap.
    static void WidenRows(int16_t* __restrict L, int16_t* __restrict R, int16_t X0, int16_t X1)
    {
        for (int I = 0; I < LaneCount; ++I) {
            L[I] = std::min(L[I], int16_t((int16_t(X0 + Lanes.Lo[I]) & Lanes.Keep[I]) | Lanes.LoIdle[I]));
            R[I] = std::max(R[I], int16_t((int16_t(X1 + Lanes.Hi[I]) & Lanes.Keep[I]) | Lanes.HiIdle[I]));
        }
    }

    // The held segment's stamps, columns FSegLo .. FSegHi on row FSegY, all
    // within the reach of the clip rectangle.
    void StampSegment()
    {
        FHeld = false;
        const int64_t First = FSegY + FFirstRow;  // the stamps' first row in walk order
        if (FUsed == 0) FBase = First;            // a dash starts at slot 0
        int64_t K = FDir * (First - FBase);
        if (K < 0) {  // out of order: not expected, but restarting stays exact
            EndDash();
            FBase = First;
            K = 0;
        }
        if (K + LaneCount > Capacity) {
            Slide(K);
            K = 0;
        }
        WidenRows(FLeft.data() + K, FRight.data() + K, int16_t(FSegLo - Offset - FOrigin),
                  int16_t(FSegHi - Offset - FOrigin));
        FUsed = K + Width;
    }

    void FlushAndClear(int64_t From, int64_t To)
    {
        for (int64_t K = From; K < To; ++K) {
            int16_t& L = FLeft[size_t(K)];
            int16_t& R = FRight[size_t(K)];
            if (L < R) FOut.Fill(FBase + FDir * K, FOrigin + L, FOrigin + R);
            L = Empty;
            R = -Empty - 1;
        }
    }

    // A gap or the surface's edge: the next stamped position may lie apart
    // from this dash on a shared row, so its rows are written now.
    void EndDash()
    {
        FlushAndClear(0, FUsed);
        FUsed = 0;
    }

    // Rows before slot Shift are behind the walk: written, and the window
    // moves on by Shift rows.
    void Slide(int64_t Shift)
    {
        const int64_t Keep = std::clamp<int64_t>(Shift, 0, Capacity);
        FlushAndClear(0, Keep);
        std::copy(FLeft.begin() + Keep, FLeft.end(), FLeft.begin());
        std::copy(FRight.begin() + Keep, FRight.end(), FRight.begin());
        std::fill(FLeft.end() - Keep, FLeft.end(), Empty);
        std::fill(FRight.end() - Keep, FRight.end(), int16_t(-Empty - 1));
        FBase += FDir * Shift;
        FUsed = std::max<int64_t>(0, FUsed - Keep);
    }

    const TRunWriter& FOut;
    const int FDir;
    const int64_t FOrigin;  // column of offset 0; offsets of reachable columns lie in -32767 .. 32763
    int64_t FXLo, FXHi, FYLo, FYHi;  // positions whose stamp reaches the clip rectangle
    int64_t FFirstRow;
    int64_t FBase = 0;
    int64_t FUsed = 0;  // slots 0 .. FUsed - 1 may hold runs; 0 between dashes
    bool FHeld = false;  // a segment is held, not yet in the slots
    int64_t FSegLo = 0, FSegHi = 0, FSegY = 0;
    alignas(64) std::array<int16_t, Capacity> FLeft;
    alignas(64) std::array<int16_t, Capacity> FRight;
};

}  // namespace pendril
