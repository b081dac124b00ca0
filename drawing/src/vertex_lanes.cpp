// SPDX-License-Identifier: MIT
// Whether the ear search's line tests take AVX2 lanes, decided once when the
// library loads.
#include "vertex_lanes.h"

namespace pendril {

#if defined(__SSE2__)
// False (the two-lane form) until the library's initialisers run.
bool WideVertexLanes = __builtin_cpu_supports("avx2");
#endif

}  // namespace pendril
