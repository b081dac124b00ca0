// SPDX-License-Identifier: MIT
// The generator of a line walk's pixel positions, steps First .. Last: into
// a sink per position, or in batches of stamped positions (position_batch.h)
// for anything that takes VisitBatch and Finish.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "numeric.h"
#include "position_batch.h"

namespace pendril {

// Steps First .. Last of the single-precision walk. X, Y hold the position
// of step First - 1, XS, YS the increments; step k uses pattern step
// k mod Length of Steps. With Lead, RunBatches hands on step First - 1 as
// well, ahead of step First.
struct TPositionWalk {
    float X, Y;
    float XS, YS;
    int64_t First, Last;
    const bool* Steps;
    int Length;
    bool Lead = false;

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
    // dash ended at the gap after it by Runs.FinishWith, its last batch and
    // Finish in one call; batch and count are
    // locals, as in RunBatches. Both axes in single precision: counting the
    // longer one in integers measured slower here (docs/benchmarks.md).
    template <typename TRuns>
    void RunDashes(TRuns& Runs) const
    {
        {
            TSteps<-1> Walk(*this);
            const bool* const Pattern = Steps;
            const int Period = Length;
            int P = static_cast<int>(First % Period);
            TPositionBatch Batch;
            int Count = 0;
            bool Open = false;  // a dash has been handed on in part
            for (int64_t I = First, End = Last; I <= End; ++I) {
                const auto [PX, PY] = Walk.Next();
                if (Pattern[P]) {
                    Batch.X[size_t(Count)] = PX;
                    Batch.Y[size_t(Count)] = PY;
                    if (++Count == TPositionBatch::Capacity) {
                        Batch.Count = Count;
                        Runs.VisitBatch(Batch);
                        Count = 0;
                        Open = true;
                    }
                } else if (Count > 0 || Open) {
                    Batch.Count = Count;
                    Runs.FinishWith(Batch);
                    Count = 0;
                    Open = false;
                }
                if (++P == Period) P = 0;
            }
            Batch.Count = Count;
            Runs.VisitBatch(Batch);
        }
    }

    // Every step stamped (with Lead, step First - 1 first), handed to
    // Runs.VisitBatch a batch at a time. The batch and its count are locals,
    // so that the count stays in a register (a sink's count, whose object the
    // calls see, went through memory on every step). WholeAxis: the longer
    // axis counted in integers where it can be (OnWholeAxis).
    template <bool WholeAxis, typename TRuns>
    void RunBatches(TRuns& Runs) const
    {
        OnWholeAxis<WholeAxis>([&]<int Axis>() {
            TSteps<Axis> Walk(*this);
            TPositionBatch Batch;
            int Held = 0;  // positions already in the batch
            if (Lead) {
                Batch.X[0] = numeric::PixelRoundNear(X);
                Batch.Y[0] = numeric::PixelRoundNear(Y);
                Held = 1;
            }
            for (int64_t I = First, End = Last; I <= End;) {
                const int Count = int(std::min<int64_t>(TPositionBatch::Capacity - Held, End - I + 1));
                for (int K = Held; K < Held + Count; ++K) {
                    const auto [PX, PY] = Walk.Next();
                    Batch.X[size_t(K)] = PX;
                    Batch.Y[size_t(K)] = PY;
                }
                Batch.Count = Held + Count;
                Runs.VisitBatch(Batch);
                I += Count;
                Held = 0;
            }
        });
    }

    // The stamped steps into Runs, dash by dash where the pattern has Gaps,
    // the last dash ended.
    template <bool WholeAxis = true, typename TRuns>
    void RunInto(TRuns& Runs, bool Gaps) const
    {
        if (Gaps)
            RunDashes(Runs);
        else
            RunBatches<WholeAxis>(Runs);
        Runs.Finish();
    }

    // The axis whose steps are whole numbers of one from a whole start,
    // every position from step First - 1 to step Last within
    // ExactSingleWhole (0 for x, 1 for y); -1 when neither axis has them.
    int WholeAxis() const
    {
        const auto Whole = [this](float V, float S) {
            constexpr double Exact = double(numeric::ExactSingleWhole);
            const double End = double(V) + double(Last - First + 1) * double(S);
            return std::fabs(S) == 1.0f && V == std::trunc(V) && std::fabs(double(V)) <= Exact &&
                   std::fabs(End) <= Exact;
        };
        return Whole(X, XS) ? 0 : Whole(Y, YS) ? 1 : -1;
    }

private:
    // The walk from step First on, as pixels. On the longer axis (Axis 0
    // for x, 1 for y) the positions are the whole numbers M + k Dir while
    // they stay within ExactSingleWhole, so they are counted in integers:
    // the pixel rounding of a whole number is itself, or one more below zero.
    // Axis -1: both axes in single precision.
    template <int Axis>
    struct TSteps {
        float PX, PY;
        const float SX, SY;
        int64_t M;
        const int64_t Dir;

        explicit TSteps(const TPositionWalk& W)
            : PX(W.X),
              PY(W.Y),
              SX(W.XS),
              SY(W.YS),
              M(Axis == 1 ? int64_t(W.Y) : int64_t(W.X)),
              Dir((Axis == 1 ? W.YS : W.XS) > 0 ? 1 : -1)
        {
        }

        std::pair<int64_t, int64_t> Next()
        {
            if constexpr (Axis < 0) {
                PX = PX + SX;
                PY = PY + SY;
                return {numeric::PixelRoundNear(PX), numeric::PixelRoundNear(PY)};
            } else {
                M += Dir;
                const int64_t Whole = numeric::PixelOfWhole(M);
                if constexpr (Axis == 0) {
                    PY = PY + SY;
                    return {Whole, numeric::PixelRoundNear(PY)};
                } else {
                    PX = PX + SX;
                    return {numeric::PixelRoundNear(PX), Whole};
                }
            }
        }
    };

    // Body.template operator()<Axis>() with WholeAxis(), or -1 without
    // Allowed.
    template <bool Allowed, typename F>
    void OnWholeAxis(F&& Body) const
    {
        if constexpr (!Allowed)
            Body.template operator()<-1>();
        else if (const int Axis = WholeAxis(); Axis == 0)
            Body.template operator()<0>();
        else if (Axis == 1)
            Body.template operator()<1>();
        else
            Body.template operator()<-1>();
    }
};

}  // namespace pendril
