// SPDX-License-Identifier: MIT
// The row runs of every pen width, compiled once each: the entries through
// which TAnyLineRuns hands on a walk's batches.
#include <new>
#include <type_traits>

#include "line_runs.h"

namespace pendril {

namespace {

template <int Width>
constexpr TAnyLineRuns::TCalls CallsOf{
    [](void* Runs, const TPositionBatch& B) { static_cast<TLineRuns<Width>*>(Runs)->VisitBatch(B); },
    [](void* Runs) { static_cast<TLineRuns<Width>*>(Runs)->Finish(); },
    [](void* Runs, const TPositionBatch& B) { static_cast<TLineRuns<Width>*>(Runs)->FinishWith(B); },
};

}  // namespace

TAnyLineRuns::TAnyLineRuns(int Width, const TRunWriter& Out, const std::array<uint16_t, 16>& Mask, int Dir)
{
    ForWidePen(Width, [&]<int W>() {
        static_assert(sizeof(TLineRuns<W>) <= sizeof(FRuns) && alignof(TLineRuns<W>) <= alignof(TWidest));
        static_assert(std::is_trivially_destructible_v<TLineRuns<W>>);  // never destroyed
        new (FRuns) TLineRuns<W>(Out, Mask, Dir);
        FCalls = &CallsOf<W>;
    });
}

}  // namespace pendril
