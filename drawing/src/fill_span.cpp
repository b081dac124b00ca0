// SPDX-License-Identifier: MIT
// FillSpan: one span of the fill, solid or hatched, for the layers above.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "hatch_spans.h"
#include "run_writer.h"
#include "pendril/pendril_unit.h"

namespace pendril {

// Both end columns are included and may come in either order: 7 and 3 store columns 3 to 7, five
// pixels.
void TPendril::FillSpan(int32_t X1, int32_t Y, int32_t X2)
{
    if (X1 > X2) std::swap(X1, X2);
    // Widened before adding 1, since X2 or Y may be the largest int32_t.
    GrowChanged(X1, Y, int64_t(X2) + 1, int64_t(Y) + 1);
    const TRunWriter Out{FScan0, FScanStride, FClipRect, FFillColor};
    if (!Out.RowVisible(Y)) return;
    const int64_t Left = std::max<int64_t>(X1, FClipRect.Left);
    const int64_t Right = std::min<int64_t>(int64_t(X2) + 1, FClipRect.Right);
    if (Left >= Right) return;
    if (FFillHatch == THatchFill::Solid) {
        Out.FillSpanRow(Out.Row(Y), Left, Right);
        return;
    }
    // The mask row is turned by the clipped Left, so clipping never shifts the pattern;
    // StoreMasked's unsigned count relies on the empty-span return above.
    const THatchSpans Hatch = THatchSpans::For(*this, Out);
    if (FHatchBackground)
        Hatch.FillClipped<true>(Out.Row(Y), Y, Left, Right);
    else
        Hatch.FillClipped<false>(Out.Row(Y), Y, Left, Right);
}

}  // namespace pendril
