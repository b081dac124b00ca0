// SPDX-License-Identifier: MIT
#include "cpu_info.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
// Identifies the processor and puts what it finds into printable text. DetectCpu starts from a
// record of "unknown" and -1 values and lets one reader, chosen at compile time, overwrite what it
// can learn: cpuid on x86, /proc/cpuinfo elsewhere. DescribeCpu turns that record into one line
// and adds the core name derived from family and model. DescribeCoresUsed is independent of the
// record and asks for the CPUs allowed to the calling thread.
#define PENDRIL_CPUID 1
#include <cpuid.h>
#else
#define PENDRIL_CPUID 0
#endif

#if defined(__linux__)
#include <sched.h>
#endif

namespace pendril::bench {

namespace {

std::string Trimmed(const std::string& S)
{
    const size_t First = S.find_first_not_of(" \t");
    // A blank or empty string ends here, since substr would throw on a start of npos.
    if (First == std::string::npos) return {};
    return S.substr(First, S.find_last_not_of(" \t") - First + 1);
}

#if PENDRIL_CPUID
struct TRegs {
    unsigned A = 0, B = 0, C = 0, D = 0;
};

// Leaf (and sub-leaf) of cpuid; all zero where the CPU has no such leaf.
TRegs Cpuid(unsigned Leaf, unsigned Sub = 0)
{
    TRegs R;
    // The call fails when the leaf is above the highest one supported; zeros then make every
    // feature bit read as absent.
    if (!__get_cpuid_count(Leaf, Sub, &R.A, &R.B, &R.C, &R.D)) R = {};
    return R;
}

// The register states the operating system saves (XCR0).
uint64_t SavedStates()
{
    unsigned Lo = 0, Hi = 0;
    // The instruction is invalid unless the operating system has enabled it, so the caller must
    // check cpuid leaf 1, ECX bit 27 first.
    __asm__ volatile("xgetbv" : "=a"(Lo), "=d"(Hi) : "c"(0));
    return (uint64_t(Hi) << 32) | Lo;
}

bool Bit(unsigned Reg, int N) { return (Reg >> N) & 1u; }

std::string BrandString()
{
    // Leaf 0x80000000 returns the highest extended leaf; the brand string needs the three up to
    // 0x80000004.
    if (Cpuid(0x80000000).A < 0x80000004) return "unknown";
    // Three leaves of 16 bytes give 48 characters, and the last byte stays zero to end the string.
    char Text[49] = {};
    for (unsigned I = 0; I < 3; ++I) {
        const TRegs R = Cpuid(0x80000002 + I);
        const unsigned Words[4] = {R.A, R.B, R.C, R.D};
        std::memcpy(Text + 16 * I, Words, 16);
    }
    const std::string Brand = Trimmed(Text);
    return Brand.empty() ? "unknown" : Brand;
}

void ReadCpuid(TCpuInfo& Cpu)
{
    // Leaf 0 gives the highest basic leaf in EAX and the vendor's twelve letters in the order EBX,
    // EDX, ECX, hence the copies from B, D and C.
    const TRegs Vendor = Cpuid(0);
    char Name[13] = {};
    std::memcpy(Name, &Vendor.B, 4);
    std::memcpy(Name + 4, &Vendor.D, 4);
    std::memcpy(Name + 8, &Vendor.C, 4);
    if (Name[0]) Cpu.Vendor = Name;
    Cpu.Brand = BrandString();
    if (Vendor.A < 1) return;

    const TRegs Leaf1 = Cpuid(1);
    const TCpuSignature Signature = DecodeSignature(Leaf1.A);
    Cpu.Family = Signature.Family;
    Cpu.Model = Signature.Model;
    Cpu.Stepping = Signature.Stepping;
    Cpu.Hypervisor = Bit(Leaf1.C, 31);

    // SSE state (XCR0 bit 1) and AVX state (bit 2) for the 256-bit registers;
    // the opmask and both upper ZMM halves (bits 5 to 7) for AVX-512.
    const bool OsSaves = Bit(Leaf1.C, 27);
    const uint64_t States = OsSaves ? SavedStates() : 0;
    const bool YmmSaved = (States & 0x6) == 0x6;
    const bool ZmmSaved = YmmSaved && (States & 0xE0) == 0xE0;
    Cpu.Sse2 = Bit(Leaf1.D, 26);
    Cpu.Sse42 = Bit(Leaf1.C, 20);
    const TRegs Leaf7 = Vendor.A >= 7 ? Cpuid(7) : TRegs{};
    // AVX2 counts only with AVX itself (leaf 1, ECX bit 28) and with the saved 256-bit state.
    Cpu.Avx2 = YmmSaved && Bit(Leaf1.C, 28) && Bit(Leaf7.B, 5);
    Cpu.Avx512F = ZmmSaved && Bit(Leaf7.B, 16);
    // Both depend on Avx512F, so neither is reported when the ZMM state is not saved.
    Cpu.Avx512BW = Cpu.Avx512F && Bit(Leaf7.B, 30);
    Cpu.Avx512VL = Cpu.Avx512F && Bit(Leaf7.B, 31);
}

#else
// The first "model name" (or "Processor", "cpu model") of /proc/cpuinfo.
void ReadProcCpuinfo(TCpuInfo& Cpu)
{
    // If the file cannot be opened, the loop does not run and the brand stays "unknown".
    std::ifstream In("/proc/cpuinfo");
    for (std::string Line; std::getline(In, Line);) {
        const size_t Colon = Line.find(':');
        if (Colon == std::string::npos) continue;
        const std::string Key = Trimmed(Line.substr(0, Colon));
        if (Key == "model name" || Key == "Processor" || Key == "cpu model" || Key == "cpu") {
            const std::string Value = Trimmed(Line.substr(Colon + 1));
            if (!Value.empty()) Cpu.Brand = Value;
            // The first matching key ends the search even if its value is empty.
            return;
        }
    }
}
#endif

}  // namespace

TCpuSignature DecodeSignature(uint32_t Eax)
{
    // 0x00A00F11 has base family 15 and extended family 10, so family 25, model 1, stepping 1.
    // 0x000906EA has base family 6, extended model 9 and base model 14, so model 0x9E, stepping
    // 10.
    const int BaseFamily = int((Eax >> 8) & 0xF);
    const int BaseModel = int((Eax >> 4) & 0xF);
    const int Family = BaseFamily == 0xF ? BaseFamily + int((Eax >> 20) & 0xFF) : BaseFamily;
    const int Model = BaseFamily == 0x6 || BaseFamily == 0xF ? (int((Eax >> 16) & 0xF) << 4) + BaseModel : BaseModel;
    return {Family, Model, int(Eax & 0xF)};
}

std::string CoreName(const std::string& Vendor, int Family, int Model)
{
    if (Vendor != "AuthenticAMD") return {};
    if (Family == 0x17) return Model >= 0x30 ? "Zen 2" : "Zen or Zen+";
    if (Family == 0x19) {
        const bool Zen4 = (Model >= 0x10 && Model <= 0x1F) || (Model >= 0x60 && Model <= 0x7F) ||
                          (Model >= 0xA0 && Model <= 0xAF);
        return Zen4 ? "Zen 4" : "Zen 3";
    }
    // Models 0x50 to 0x5F and those from 0x80 up get no name, and DescribeCpu then leaves out the
    // parentheses.
    if (Family == 0x1A && (Model < 0x50 || (Model >= 0x60 && Model <= 0x7F))) return "Zen 5";
    return {};
}

TCpuInfo DetectCpu()
{
    TCpuInfo Cpu;
#if PENDRIL_CPUID
    ReadCpuid(Cpu);
#else
    ReadProcCpuinfo(Cpu);
#endif
    return Cpu;
}

std::string DescribeCpu(const TCpuInfo& Cpu)
{
    std::string Line = Cpu.Vendor;
    // A family of -1 means that no signature was read, so the numbers are left out.
    if (Cpu.Family >= 0) {
        Line += " family " + std::to_string(Cpu.Family) + " model " + std::to_string(Cpu.Model) + " stepping " +
                std::to_string(Cpu.Stepping);
        const std::string Core = CoreName(Cpu.Vendor, Cpu.Family, Cpu.Model);
        if (!Core.empty()) ((Line += " (") += Core) += ")";
    }
    Line += ", \"" + Cpu.Brand + "\"";
    if (Cpu.Hypervisor) Line += ", virtual machine";
#if PENDRIL_CPUID
    Line += ";";
    const std::pair<bool, const char*> Extensions[] = {{Cpu.Sse2, "sse2"},         {Cpu.Sse42, "sse4.2"},
                                                       {Cpu.Avx2, "avx2"},         {Cpu.Avx512F, "avx512f"},
                                                       {Cpu.Avx512BW, "avx512bw"}, {Cpu.Avx512VL, "avx512vl"}};
    for (const auto& [Has, Name] : Extensions)
        if (Has) (Line += " ") += Name;
    if (!Cpu.Avx512F) Line += " (no avx-512)";
#endif
    return Line;
}

std::string DescribeCoresUsed()
{
    // The result is 0 when the number is not known; the " of N" part is then dropped.
    const unsigned Online = std::thread::hardware_concurrency();
    std::string Of;
    if (Online) (Of = " of ") += std::to_string(Online);
#if defined(__linux__)
    cpu_set_t Set;
    CPU_ZERO(&Set);
    // Process id 0 stands for the calling thread. If the call fails, the text after this block is
    // used instead.
    if (sched_getaffinity(0, sizeof Set, &Set) == 0) {
        // The allowed CPUs as ranges, e.g. "0-3,8".
        std::string List;
        int Count = 0;
        for (int C = 0; C < CPU_SETSIZE; ++C) {
            if (!CPU_ISSET(C, &Set)) continue;
            ++Count;
            // Only the ends of a range are written. For CPUs 0 to 3 and 8, CPU 0 gives "0", 1 and
            // 2 are skipped, 3 adds "-3" and 8 adds ",8", with a count of 5.
            const bool AfterOne = C > 0 && CPU_ISSET(C - 1, &Set);
            const bool BeforeOne = C + 1 < CPU_SETSIZE && CPU_ISSET(C + 1, &Set);
            if (AfterOne && BeforeOne) continue;  // inside a range
            if (AfterOne)
                List += '-';
            else if (!List.empty())
                List += ',';
            List += std::to_string(C);
        }
        std::string Line = std::to_string(Count);
        ((Line += Of) += " (cpu ") += List;
        return Line += ')';
    }
#endif
    if (!Online) return "unknown";
    std::string Line = "all";
    return Line += Of;
}

}  // namespace pendril::bench
