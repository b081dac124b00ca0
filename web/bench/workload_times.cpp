// SPDX-License-Identifier: MIT
// The benchmark workloads drawn by the unit, timed without a benchmark
// library so that the same source runs natively and as WebAssembly under
// Node: web/bench/run.sh runs both builds in alternating rounds.
//
//   workload-times [FILTER]     one line per workload: "NAME NS-PER-PRIMITIVE PASSES"
// Each workload is drawn once untimed on a surface cleared to white, then in
// whole passes (never cleared in between) until at least MinSeconds have
// passed; the time is the mean over those passes.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "pendril/pendril_unit.h"
#include "unit_engine.h"
#include "workloads.h"

namespace {

constexpr double MinSeconds = 0.25;

double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

}  // namespace

int main(int Argc, char** Argv)
{
    using namespace pendril;
    const std::string_view Filter = Argc > 1 ? Argv[1] : "";
    for (const bench::TWorkload& W : bench::AllWorkloads()) {
        if (!Filter.empty() && W.Name.find(Filter) == std::string::npos) continue;
        TPendril S;
        bench::PrepareUnitSurface(S, W);
        const size_t Count = W.PrimitiveCount();
        for (size_t I = 0; I < Count; ++I) bench::DrawUnitPrimitive(S, W, I);
        size_t Passes = 0;
        const auto Start = std::chrono::steady_clock::now();
        double Elapsed = 0;
        do {
            for (size_t I = 0; I < Count; ++I) bench::DrawUnitPrimitive(S, W, I);
            ++Passes;
            Elapsed = SecondsSince(Start);
        } while (Elapsed < MinSeconds);
        std::printf("%s %.1f %zu\n", W.Name.c_str(), Elapsed * 1e9 / double(Passes * Count), Passes);
    }
    return 0;
}
