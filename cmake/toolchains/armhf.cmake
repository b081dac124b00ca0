# SPDX-License-Identifier: MIT
# Cross build for 32-bit ARM (hard-float) Linux (g++-arm-linux-gnueabihf, qemu-arm).
set(PENDRIL_CROSS_PROCESSOR arm)
set(PENDRIL_CROSS_TRIPLE arm-linux-gnueabihf)
set(PENDRIL_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
