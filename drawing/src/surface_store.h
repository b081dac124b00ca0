// SPDX-License-Identifier: MIT
// The pixel interface a drawing stage receives from a surface: its rows, its
// clip rectangle and the value to store (run_writer.h), made in this one place.
#pragma once

#include <cstdint>

#include "pendril/pendril_unit.h"
#include "run_writer.h"

namespace pendril {

namespace detail {
// A surface's row cache: row 0 (null while there are no pixels; in a window
// where the plane's row 0 and column 0 would lie) and row 0's address minus
// row 1's in bytes (0 below two rows).
struct TRowCache {
    static uint32_t* Scan0(TPendril& Surface) { return Surface.FScan0; }
    static const uint32_t* Scan0(const TPendril& Surface) { return Surface.FScan0; }
    static int32_t ScanStride(const TPendril& Surface) { return Surface.FScanStride; }
};
}  // namespace detail

inline TRunWriter SurfaceStore(TPendril& Surface, uint32_t Value)
{
    return {detail::TRowCache::Scan0(Surface), detail::TRowCache::ScanStride(Surface), Surface.ClipRect(), Value};
}

}  // namespace pendril
