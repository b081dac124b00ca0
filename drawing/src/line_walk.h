// SPDX-License-Identifier: MIT
// The stages of a line walk: a generator of the pixel positions of steps
// First .. Last, and the sinks that turn them into pixels. The walk picks one
// sink per line (one-pixel stores or row runs) and runs the
// generator into it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "line_runs.h"
#include "numeric.h"
#include "pendril/pendril_unit.h"
#include "run_writer.h"

namespace pendril {

// Steps First .. Last of the single-precision walk. X, Y hold the position
// of step First - 1, XS, YS the increments; step k uses pattern step
// k mod Length of Steps.
struct TPositionWalk {
    float X, Y;
    float XS, YS;
    int64_t First, Last;
    const bool* Steps;
    int Length;

    // Calls Sink(PX, PY, Stamped) for each step in order; without gaps every
    // step is stamped and the pattern is not read.
    // The walk's values are copied to locals, which the sink's stores cannot
    // change, so that they stay in registers.
    template <bool WithGaps, typename TSink>
    void Run(TSink& Sink) const
    {
        float PX = X, PY = Y;
        const float SX = XS, SY = YS;
        const bool* const Pattern = Steps;
        const int Period = Length;
        int P = WithGaps ? static_cast<int>(First % Period) : 0;
        for (int64_t I = First, End = Last; I <= End; ++I) {
            // One single-precision addition rounds exactly as the sum formed
            // in double and then rounded to single.
            PX = PX + SX;
            PY = PY + SY;
            // Positions are finite and within 2^33 of the origin; those far
            // outside are skipped by the sinks.
            Sink(numeric::PixelRoundNear(PX), numeric::PixelRoundNear(PY), !WithGaps || Pattern[P]);
            if constexpr (WithGaps)
                if (++P == Period) P = 0;
        }
    }
};

// Pen width 1: the stamp is the pixel itself. The clip rectangle and the value
// are copies, which the pixel stores cannot change, so that they stay in
// registers.
struct TPixelSink {
    TRunWriter Out;

    void operator()(int64_t X, int64_t Y, bool Stamped) const
    {
        if (Stamped && Out.Clip.Top <= Y && Y < Out.Clip.Bottom && Out.Clip.Left <= X && X < Out.Clip.Right)
            Out.Row(Y)[X] = Out.Value;
    }
};

// Row runs of a pen of Width 2 to 15, position by position (a pattern with
// gaps).
template <int Width>
struct TRunSink {
    TLineRuns<Width>& Runs;

    void operator()(int64_t X, int64_t Y, bool Stamped) const { Runs.Visit(X, Y, Stamped); }
};

// Row runs without gaps: the positions gathered in batches, so that the
// walk's additions run with few interruptions and a batch whose ends reach
// the clip rectangle is stamped without checks. Finish hands on the last.
template <int Width>
struct TBatchedRunSink {
    TLineRuns<Width>& Runs;
    TPositionBatch Batch;

    void operator()(int64_t X, int64_t Y, bool)
    {
        if (Batch.Add(X, Y)) return;
        Runs.VisitBatch(Batch);
        Batch.Count = 0;
    }

    void Finish() { Runs.VisitBatch(Batch); }
};

}  // namespace pendril
