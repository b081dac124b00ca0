// SPDX-License-Identifier: MIT
// The pixel interface a drawing stage receives from a surface: its rows, its
// clip rectangle and the value to store (run_writer.h), made in this one place.
#pragma once

#include <cstdint>

#include "pendril/pendril_unit.h"
#include "run_writer.h"

namespace pendril {

inline TRunWriter SurfaceStore(TPendril& Surface, uint32_t Value)
{
    return {Surface.Scan0(), Surface.ScanStride(), Surface.ClipRect(), Value};
}

}  // namespace pendril
