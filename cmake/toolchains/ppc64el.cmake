# SPDX-License-Identifier: MIT
# Cross build for 64-bit little-endian POWER Linux (g++-powerpc64le-linux-gnu, qemu-ppc64le).
set(PENDRIL_CROSS_PROCESSOR ppc64le)
set(PENDRIL_CROSS_TRIPLE powerpc64le-linux-gnu)
set(PENDRIL_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
