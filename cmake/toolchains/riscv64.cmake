# SPDX-License-Identifier: MIT
# Cross build for 64-bit RISC-V Linux (g++-riscv64-linux-gnu, qemu-riscv64).
set(PENDRIL_CROSS_PROCESSOR riscv64)
set(PENDRIL_CROSS_TRIPLE riscv64-linux-gnu)
set(PENDRIL_CROSS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
