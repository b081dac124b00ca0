// SPDX-License-Identifier: MIT
#include "machine_report.h"

#include <cstdlib>
#include <ctime>

#include "../drawing/src/run_store.h"
#include "../drawing/src/vertex_lanes.h"
#include "cpu_info.h"
#ifdef PENDRIL_BENCH_CAIRO
#include <cairo.h>
#if __has_include(<pixman.h>)
#include <pixman.h>
#endif
#endif

namespace pendril::bench {

namespace {

// The vector extensions this code was compiled for (the unit and the
// benchmarks share the compiler flags).
std::string BuiltFor()
{
    std::string Set;
    // Puts a space before each name but the first, so the list has none at either end.
    const auto Add = [&Set](const char* Name) { (Set += Set.empty() ? "" : " ") += Name; };
#if defined(__SSE2__)
    Add("sse2");
#endif
#if defined(__SSE4_2__)
    Add("sse4.2");
#endif
#if defined(__AVX2__)
    Add("avx2");
#endif
#if defined(__AVX512F__)
    Add("avx512f");
#endif
#if defined(__ARM_NEON)
    Add("neon");
#endif
    return Set.empty() ? "no vector extensions" : Set;
}

std::string Compiler()
{
#if defined(__clang__)
    // Clang also defines __GNUC__, so it has to be tested for before GCC.
    return "clang++ " __clang_version__;
#elif defined(__GNUC__)
    return "g++ " __VERSION__;
#else
    return "unknown compiler";
#endif
}

std::string UtcNow()
{
    const std::time_t Now = std::time(nullptr);
    char Text[32] = "unknown date";
    // The default text stays if the time cannot be converted. The formatted text has 20 characters
    // for a four-digit year, which fits the buffer with its terminator.
    if (const std::tm* Utc = std::gmtime(&Now)) std::strftime(Text, sizeof Text, "%Y-%m-%d %H:%M UTC", Utc);
    return Text;
}

}  // namespace

std::string UnitVectors()
{
    std::string Forms = "built for " + BuiltFor() + "; chosen at run time: run stores and solid spans " +
                        store::FormName(store::Form);
#if defined(__SSE2__)
    // Only builds with SSE2 name the vertex lanes; WideVertexLanes then tells which of the two
    // forms is in use.
    Forms += std::string(", vertex lanes ") + (WideVertexLanes ? "avx2" : "sse2");
#endif
    return Forms;
}

std::string LiteralVectors() { return "plain loops, built for " + BuiltFor() + " (no vector code of its own)"; }

#ifdef PENDRIL_BENCH_CAIRO
std::string CairoVectors()
{
    // This version comes from the Cairo library at run time, while pixman's below is the one in
    // the header at build time.
    std::string Forms = std::string("cairo ") + cairo_version_string();
#ifdef PIXMAN_VERSION_STRING
    Forms += ", pixman " PIXMAN_VERSION_STRING;
#endif
    Forms += " (pixman: its own run-time choice)";
    // This variable makes pixman leave out the named implementations, which changes the timings,
    // so its value is reported whenever it is set.
    if (const char* Disabled = std::getenv("PIXMAN_DISABLE")) (Forms += ", PIXMAN_DISABLE=") += Disabled;
    return Forms;
}
#endif

void PrintMachine(std::FILE* Out, const std::vector<TEngineVectors>& Engines)
{
    // The temporary strings live until the end of the whole call, so their c_str pointers stay
    // valid while fprintf reads them.
    std::fprintf(Out, "- machine: %s\n", DescribeCpu(DetectCpu()).c_str());
    std::fprintf(Out, "- cores used: %s\n", DescribeCoresUsed().c_str());
    std::fprintf(Out, "- built: %s, for %s; run %s\n", Compiler().c_str(), BuiltFor().c_str(), UtcNow().c_str());
    for (const TEngineVectors& E : Engines)
        std::fprintf(Out, "- vectors, %s: %s\n", E.Engine.c_str(), E.Vectors.c_str());
}

}  // namespace pendril::bench
