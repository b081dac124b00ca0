# SPDX-License-Identifier: MIT
# Cross build for big-endian 64-bit IBM Z Linux (g++-s390x-linux-gnu, qemu-s390x).
set(PENDRIL_CROSS_PROCESSOR s390x)
set(PENDRIL_CROSS_TRIPLE s390x-linux-gnu)
set(PENDRIL_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
