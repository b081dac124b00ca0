// SPDX-License-Identifier: MIT
// A line's stamps gathered into one run per row. Every stamp of a line stores
// the same value, so the line's pixels are the union of its stamps, written
// in any order; TLineRuns writes each row's union of a dash once instead of
// stamping overlapping pixels again and again.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

#include "line_rows.h"
#include "numeric.h"
#include "pen_disc.h"
#include "run_writer.h"

namespace pendril {

namespace detail {

template <typename F, int... Widths>
void ForWidePenOf(int Width, F& Body, std::integer_sequence<int, Widths...>)
{
    using TCall = void (*)(F&);
    static constexpr TCall Calls[] = {[](F& B) { B.template operator()<Widths + 2>(); }...};
    Calls[Width - 2](Body);
}

}  // namespace detail

// Calls Body.template operator()<Width>() for a run-time pen width 2 to 15,
// through a table: one indexed call instead of a test per narrower width.
template <typename F>
void ForWidePen(int Width, F&& Body)
{
    assert(Width >= 2 && Width <= numeric::MaxPenWidth);
    detail::ForWidePenOf(Width, Body, std::make_integer_sequence<int, numeric::MaxPenWidth - 1>{});
}

// Takes the walk's stamped positions in order, in batches, for a pen of
// Width 2 to 15, Dir being the direction in which y moves (down when it does
// not move); Finish ends each dash (consecutive stamped positions; a line
// without gaps is one). TLineRows writes every row of a dash's union once.
// A batch beyond the exact singles, where a step can move a coordinate by
// two and a row's union need not be one interval, is stamped position by
// position.
template <int Width>
class TLineRuns {
public:
    TLineRuns(const TRunWriter& Out, [[maybe_unused]] const std::array<uint16_t, 16>& Mask, int Dir)
        : FOut(Out), FRows(Out, Dir)
    {
        for (int R = 0; R < Width; ++R) {
            assert(DiscRow(Width, R)[0] == std::countr_zero(Mask[size_t(R)]));
            assert(DiscRow(Width, R)[1] == std::bit_width(Mask[size_t(R)]));
        }
    }

    // The next positions of the walk, none with a gap.
    void VisitBatch(const TPositionBatch& B)
    {
        if (TLineRows<Width>::Takes(B)) {
            FRows.VisitBatch(B);
            return;
        }
        FRows.Finish();
        for (size_t K = 0; K < size_t(B.Count); ++K) Stamp(B.X[K], B.Y[K]);
    }

    // The end of a dash, or of the line: the rows the last batch left open.
    void Finish() { FRows.Finish(); }

    void FinishWith(const TPositionBatch& B)
    {
        VisitBatch(B);
        Finish();
    }

private:
    static constexpr int Offset = (Width - 1) / 2;

    // One stamp, row by row, clipped.
    void Stamp(int64_t X, int64_t Y) const
    {
        for (int R = 0; R < Width; ++R) {
            const auto [Lo, Hi] = DiscRow(Width, R);
            FOut.Fill(Y - Offset + R, X - Offset + Lo, X - Offset + Hi);
        }
    }

    const TRunWriter& FOut;
    TLineRows<Width> FRows;
};

// TLineRuns for a pen width chosen at run time, 2 to 15: the walk's loops
// are compiled once for every width, and each batch costs one call through
// the width's entry (line_runs.cpp). Refers to Out, as TLineRuns does.
class TAnyLineRuns {
public:
    TAnyLineRuns(int Width, const TRunWriter& Out, const std::array<uint16_t, 16>& Mask, int Dir);
    TAnyLineRuns(const TAnyLineRuns&) = delete;
    TAnyLineRuns& operator=(const TAnyLineRuns&) = delete;

    void VisitBatch(const TPositionBatch& B) { FCalls->Visit(FRuns, B); }
    void Finish() { FCalls->Finish(FRuns); }
    void FinishWith(const TPositionBatch& B) { FCalls->FinishWith(FRuns, B); }

    struct TCalls {
        void (*Visit)(void*, const TPositionBatch&);
        void (*Finish)(void*);
        void (*FinishWith)(void*, const TPositionBatch&);
    };

private:
    using TWidest = TLineRuns<numeric::MaxPenWidth>;  // the largest: its rows hold the most slots
    const TCalls* FCalls = nullptr;
    alignas(TWidest) unsigned char FRuns[sizeof(TWidest)];
};

}  // namespace pendril
