// SPDX-License-Identifier: MIT
// The benchmarks' naming of the processor: family, model and stepping from
// cpuid's signature, and AMD's core generation, on signatures of real parts.
#include "cpu_info.h"

#include <gtest/gtest.h>

namespace pendril::bench {
namespace {

TEST(CpuInfoTest, SignaturesNameFamilyModelAndCore)
{
    struct TCase {
        const char* Part;
        const char* Vendor;
        uint32_t Eax;
        TCpuSignature Expected;
        const char* Core;
    };
    const TCase Cases[] = {
        {"EPYC 7003 (Milan)", "AuthenticAMD", 0x00A00F11, {25, 1, 1}, "Zen 3"},
        {"Ryzen 5000 (Vermeer)", "AuthenticAMD", 0x00A20F12, {25, 33, 2}, "Zen 3"},
        {"EPYC 9004 (Genoa)", "AuthenticAMD", 0x00A10F11, {25, 17, 1}, "Zen 4"},
        {"Ryzen 7000 (Raphael)", "AuthenticAMD", 0x00A60F12, {25, 97, 2}, "Zen 4"},
        {"EPYC 9005 (Turin)", "AuthenticAMD", 0x00B00F21, {26, 2, 1}, "Zen 5"},
        {"EPYC 7002 (Rome)", "AuthenticAMD", 0x00830F10, {23, 49, 0}, "Zen 2"},
        {"EPYC 7001 (Naples)", "AuthenticAMD", 0x00800F12, {23, 1, 2}, "Zen or Zen+"},
        {"Xeon Scalable (Skylake-SP)", "GenuineIntel", 0x00050654, {6, 85, 4}, ""},
        {"Core i7-8700 (Coffee Lake)", "GenuineIntel", 0x000906EA, {6, 158, 10}, ""},
        // Family 15 adds the extended family; the extended model counts too.
        {"Pentium 4 (Northwood)", "GenuineIntel", 0x00000F29, {15, 2, 9}, ""},
        // Below family 6 the extended model field is not part of the model.
        {"Pentium (P5), extended model bits set", "GenuineIntel", 0x00010543, {5, 4, 3}, ""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Part);
        const TCpuSignature S = DecodeSignature(C.Eax);
        EXPECT_EQ(S.Family, C.Expected.Family);
        EXPECT_EQ(S.Model, C.Expected.Model);
        EXPECT_EQ(S.Stepping, C.Expected.Stepping);
        EXPECT_EQ(CoreName(C.Vendor, S.Family, S.Model), C.Core);
    }
}

TEST(CpuInfoTest, DescriptionNamesWhatIsKnown)
{
    TCpuInfo Cpu;
    EXPECT_NE(DescribeCpu(Cpu).find("unknown, \"unknown\""), std::string::npos);
    Cpu.Vendor = "AuthenticAMD";
    Cpu.Brand = "AMD EPYC";
    Cpu.Family = 25;
    Cpu.Model = 1;
    Cpu.Stepping = 1;
    Cpu.Hypervisor = true;
    EXPECT_EQ(DescribeCpu(Cpu).rfind("AuthenticAMD family 25 model 1 stepping 1 (Zen 3), \"AMD EPYC\", virtual machine", 0),
              0u);
}

TEST(CpuInfoTest, ThisMachineIsDescribed)
{
    const TCpuInfo Cpu = DetectCpu();
#if defined(__x86_64__)
    EXPECT_NE(Cpu.Vendor, "unknown");
    EXPECT_GE(Cpu.Family, 6);
    EXPECT_TRUE(Cpu.Sse2);  // every x86-64
    EXPECT_EQ(Cpu.Avx2, bool(__builtin_cpu_supports("avx2")));
    EXPECT_EQ(Cpu.Avx512F, bool(__builtin_cpu_supports("avx512f")));
#endif
    EXPECT_FALSE(DescribeCoresUsed().empty());
}

}  // namespace
}  // namespace pendril::bench
