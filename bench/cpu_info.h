// SPDX-License-Identifier: MIT
// The processor the benchmarks ran on, for the lines printed with every
// table: vendor, family, model and stepping, brand string, and the vector
// extensions that both the CPU and the operating system support. On x86 from
// cpuid (and xgetbv for the operating system's part); elsewhere the model
// name of /proc/cpuinfo where it has one, else "unknown".
#pragma once

#include <cstdint>
#include <string>

namespace pendril::bench {

struct TCpuInfo {
    std::string Vendor = "unknown";
    std::string Brand = "unknown";
    int Family = -1;  // with the extended family added, as the vendors number them
    int Model = -1;   // with the extended model added
    int Stepping = -1;
    bool Hypervisor = false;  // running in a virtual machine
    // Each usable: the CPU has it and the operating system saves its registers.
    bool Sse2 = false;
    bool Sse42 = false;
    bool Avx2 = false;
    bool Avx512F = false;
    bool Avx512BW = false;
    bool Avx512VL = false;
};

TCpuInfo DetectCpu();

struct TCpuSignature {
    int Family;
    int Model;
    int Stepping;
};

// Family, model and stepping from cpuid leaf 1's EAX: the extended family
// added where the base family is 15, the extended model above the base
// model where the base family is 6 or 15.
TCpuSignature DecodeSignature(uint32_t Eax);

// AMD's core generation (e.g. "Zen 3") where family and model tell it;
// empty for other vendors and families not known here.
std::string CoreName(const std::string& Vendor, int Family, int Model);

// One line, e.g. `AuthenticAMD family 25 model 1 stepping 1 (Zen 3), "AMD
// EPYC", virtual machine; sse2 sse4.2 avx2 (no avx-512)`.
std::string DescribeCpu(const TCpuInfo& Cpu);

// The CPUs this process may run on against those online, e.g. "1 of 15
// (cpu 5)": the cores a pinned run uses.
std::string DescribeCoresUsed();

}  // namespace pendril::bench
