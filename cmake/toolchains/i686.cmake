# SPDX-License-Identifier: MIT
# Cross build for 32-bit x86 Linux (g++-i686-linux-gnu, qemu-i386).
set(PENDRIL_CROSS_PROCESSOR i686)
set(PENDRIL_CROSS_TRIPLE i686-linux-gnu)
set(PENDRIL_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# SSE2 arithmetic: x87 code keeps excess precision and cannot conform, and the
# unit refuses to compile for it.
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
