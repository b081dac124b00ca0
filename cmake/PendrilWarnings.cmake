# SPDX-License-Identifier: MIT
# pendril_warnings(target): the project's warning set on one target.
function(pendril_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# pendril_exact_float(target): the unit's numeric rules hold only without
# contracted multiply-adds and without fast-math, whatever the including
# project's flags say. These come after CMAKE_CXX_FLAGS, so they win.
function(pendril_exact_float target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()

# pendril_portable_int128(target): with PENDRIL_PORTABLE_INT128, the target's
# wide integer is the portable class even where the compiler has __int128.
function(pendril_portable_int128 target)
  if(PENDRIL_PORTABLE_INT128)
    target_compile_definitions(${target} PRIVATE PENDRIL_PORTABLE_INT128)
  endif()
endfunction()
