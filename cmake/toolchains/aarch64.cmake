# SPDX-License-Identifier: MIT
# Cross build for 64-bit ARM Linux (g++-aarch64-linux-gnu, qemu-aarch64).
set(PENDRIL_CROSS_PROCESSOR aarch64)
set(PENDRIL_CROSS_TRIPLE aarch64-linux-gnu)
set(PENDRIL_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
