# SPDX-License-Identifier: MIT
# Refuses, at configure time, a target on which the unit cannot give the same
# pixels as everywhere else: floating point evaluated with excess precision,
# as 32-bit x86 code does on the x87 unit. The unit's sources assert the same
# when they compile; this says what to do before anything is built.
# Checked with the flags the unit's sources get (pendril_exact_float), which
# override an including project's -ffast-math.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-ffp-contract=off -fno-fast-math")
check_cxx_source_compiles([=[
#include <cfloat>
#include <limits>
static_assert(FLT_EVAL_METHOD == 0);
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);
int main() { return 0; }
]=] PENDRIL_TARGET_ARITHMETIC_CONFORMS)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT PENDRIL_TARGET_ARITHMETIC_CONFORMS)
  message(FATAL_ERROR
    "Pendril: this target evaluates floating point with excess precision (FLT_EVAL_METHOD is not 0), "
    "so it cannot draw the same pixels as other platforms. On 32-bit x86 build with SSE2 arithmetic: "
    "-msse2 -mfpmath=sse (CMAKE_CXX_FLAGS).")
endif()
