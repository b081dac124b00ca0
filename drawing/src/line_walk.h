// SPDX-License-Identifier: MIT
// The stages of a line walk: a generator of the pixel positions of steps
// First .. Last, and what turns them into pixels. The walk picks one per line
// and runs the generator into it: a sink per position (one-pixel stores, pen
// stamps), or batches of stamped positions for the row runs (TLineRuns).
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

    // The stamped steps handed to Runs.VisitBatch a batch at a time, each
    // dash ended by Runs.Finish at the gap after it; batch and count are
    // locals, as in RunBatches.
    template <typename TRuns>
    void RunDashes(TRuns& Runs) const
    {
        float PX = X, PY = Y;
        const float SX = XS, SY = YS;
        const bool* const Pattern = Steps;
        const int Period = Length;
        int P = static_cast<int>(First % Period);
        TPositionBatch Batch;
        int Count = 0;
        bool Open = false;  // a dash has been handed on in part
        for (int64_t I = First, End = Last; I <= End; ++I) {
            PX = PX + SX;
            PY = PY + SY;
            if (Pattern[P]) {
                Batch.X[size_t(Count)] = numeric::PixelRoundNear(PX);
                Batch.Y[size_t(Count)] = numeric::PixelRoundNear(PY);
                if (++Count == TPositionBatch::Capacity) {
                    Batch.Count = Count;
                    Runs.VisitBatch(Batch);
                    Count = 0;
                    Open = true;
                }
            } else if (Count > 0 || Open) {
                Batch.Count = Count;
                Runs.VisitBatch(Batch);
                Runs.Finish();
                Count = 0;
                Open = false;
            }
            if (++P == Period) P = 0;
        }
        Batch.Count = Count;
        Runs.VisitBatch(Batch);
    }

    // Every step stamped, handed to Runs.VisitBatch a batch at a time. The
    // batch and its count are locals, so that the count stays in a register
    // (a sink's count, whose object the calls see, went through memory on
    // every step).
    template <typename TRuns>
    void RunBatches(TRuns& Runs) const
    {
        float PX = X, PY = Y;
        const float SX = XS, SY = YS;
        TPositionBatch Batch;
        for (int64_t I = First, End = Last; I <= End;) {
            const int Count = int(std::min<int64_t>(TPositionBatch::Capacity, End - I + 1));
            for (int K = 0; K < Count; ++K) {
                PX = PX + SX;
                PY = PY + SY;
                Batch.X[size_t(K)] = numeric::PixelRoundNear(PX);
                Batch.Y[size_t(K)] = numeric::PixelRoundNear(PY);
            }
            Batch.Count = Count;
            Runs.VisitBatch(Batch);
            I += Count;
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

// One pen stamp per stamped position, for clip rectangles too wide for the
// row runs' lanes.
struct TStampSink {
    TPendril& Surface;

    void operator()(int64_t X, int64_t Y, bool Stamped) const
    {
        if (Stamped)
            Surface.StampPen(int32_t(std::clamp<int64_t>(X, INT32_MIN, INT32_MAX)),
                             int32_t(std::clamp<int64_t>(Y, INT32_MIN, INT32_MAX)));
    }
};

}  // namespace pendril
