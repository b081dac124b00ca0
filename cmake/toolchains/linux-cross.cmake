# SPDX-License-Identifier: MIT
# The common part of the cross builds for Linux with Debian's cross compilers
# (g++-TRIPLE); the programs run under qemu-user. The including file sets
# PENDRIL_CROSS_PROCESSOR, PENDRIL_CROSS_TRIPLE and PENDRIL_CROSS_QEMU.
# Libraries come from Debian's multiarch packages (for example
# libpng-dev:arm64) in /usr/lib/TRIPLE, or from a folder that
# scripts/install-deps.sh unpacked them into where multiarch cannot install
# them beside the host's (PENDRIL_CROSS_SYSROOT).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${PENDRIL_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${PENDRIL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${PENDRIL_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PENDRIL_CROSS_TRIPLE})

set(_pendril_unpacked /opt/pendril-cross/${PENDRIL_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${PENDRIL_CROSS_TRIPLE} /)
if(EXISTS ${_pendril_unpacked})
  list(PREPEND CMAKE_FIND_ROOT_PATH ${_pendril_unpacked})
  # The unpacked libraries' own dependencies (libpng needs zlib).
  set(_pendril_unpacked_libs ${_pendril_unpacked}/usr/lib/${PENDRIL_CROSS_TRIPLE}:${_pendril_unpacked}/lib/${PENDRIL_CROSS_TRIPLE})
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_pendril_unpacked_libs}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L: where qemu finds the target's dynamic loader. The C library must come
# from the same place: the host's cache would give the multiarch copy
# (libc6:ARCH) first, whose build may differ from the cross loader's, and a
# mismatched pair fails at start-up. So the cross C library leads
# LD_LIBRARY_PATH (qemu-user passes -E on to the program), then the unpacked
# libraries, then the multiarch ones by the usual search.
set(_pendril_run_libs /usr/${PENDRIL_CROSS_TRIPLE}/lib)
if(EXISTS ${_pendril_unpacked})
  string(APPEND _pendril_run_libs :${_pendril_unpacked_libs})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${PENDRIL_CROSS_QEMU} -L /usr/${PENDRIL_CROSS_TRIPLE} -E LD_LIBRARY_PATH=${_pendril_run_libs})
